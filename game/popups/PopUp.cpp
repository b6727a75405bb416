#include "game/popups/PopUp.h"

#include "game/popups/FinalAnimationState.h"
#include "game/popups/PopUpManager.h"

namespace VantrePopupManager {

void PopUp::Start() {
    if (!PopUpAnimator) return;
    engine::Ref<PopUp> self(this);
    for (FinalAnimationState* final : PopUpAnimator->GetBehaviours<FinalAnimationState>())
        final->FinalStateReached.AddListener([self] {
            if (self) self->OnEnd();
        });
}

void PopUp::Show() { SetShow(true); }

void PopUp::Hide() { SetShow(false); }

void PopUp::SetShow(bool show) {
    if (!PopUpAnimator) return;
    PopUpAnimator->SetBool(ShowParameter, show);
    // At once: a popup opened and closed again before its animator's next frame must still
    // play its closing, or it would never end.
    PopUpAnimator->Evaluate();
}

void PopUp::OnEnd() {
    PopUpClosed.Invoke();
    if (auto manager = PopUpManager::Instance()) {
        manager->Clean(this);
        return;
    }
    // Without a manager (it went first at shutdown) the popup still goes.
    Clean();
    world().Destroy(&gameObject());
}

void PopUpWithAction::Show(std::function<void()> p_Action) {
    Show();
    m_Action = std::move(p_Action);
}

}  // namespace VantrePopupManager

#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace VantrePopupManager {

// A modal popup, made from a template by PopUpManager. It shows and hides through the bool
// "Show" of its animator; when the closing animation has ended (the animator leaves the state
// carrying FinalAnimationState) the popup announces PopUpClosed and the manager destroys it.
class PopUp : public engine::Component {
public:
    static constexpr int ShowParameter = engine::Animator::StringToHash("Show");

    // Set by the template.
    engine::Ref<engine::Animator> PopUpAnimator;
    // Raised once when the popup has ended, just before it is destroyed.
    engine::Event<> PopUpClosed;

    virtual void Show();
    virtual void Hide();
    // Releases what the popup holds; called by the manager just before it destroys the popup.
    virtual void Clean() {}

protected:
    // Set-up: the end of the closing animation ends the popup. Derived popups run this first.
    void Start() override;
    virtual void OnEnd();

private:
    void SetShow(bool show);
};

// A popup that carries an action for its opener; the package itself never runs it.
class PopUpWithAction : public PopUp {
public:
    std::function<void()> m_Action;

    void Show() override { PopUp::Show(); }
    void Hide() override { PopUp::Hide(); }
    void Show(std::function<void()> p_Action);
};

}  // namespace VantrePopupManager

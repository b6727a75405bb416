#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/popups/DefaultPopup.h"
#include "game/popups/ParentLockPopup.h"
#include "game/popups/PopUp.h"

namespace VantrePopupManager {

// The one owner of modal popups. Every popup is a copy of a template made under CustomContent
// (a canvas drawn above every scene); PopUps lists the ones counted as open, oldest first.
// Opening closes what is open; queueing waits for the end of the last open popup's closing
// animation. The manager's object survives scene loads.
//
//   auto* popup = PopUpManager::Instance()->Open(someTemplate);
//   PopUpManager::Instance()->Queue(otherTemplate);      // opens when `popup` has ended
//   PopUpManager::Instance()->Close(popup);
class PopUpManager : public VantreStandardClasses::Singleton<PopUpManager> {
public:
    // Each time the manager shows a popup.
    engine::Event<> OnShow;
    // When Close leaves the list empty, and at the start of every CloseAll and CleanAll.
    engine::Event<> OnHide;
    engine::Prefab<DefaultPopup> DefaultPopupTemplate;
    // May build a MultiplicationParentLockPopup.
    engine::Prefab<ParentLockPopup> ParentLockPopupTemplate;
    engine::Ref<engine::GameObject> CustomContent;
    std::vector<engine::Ref<PopUp>> PopUps;

    // Closes whatever is open, then makes and shows a copy of the template. nullptr for an
    // empty template.
    template <typename T>
        requires std::derived_from<T, PopUp>
    T* Open(const engine::Prefab<T>& displayTemplate) {
        return OpenWith(displayTemplate, [](T&) {});
    }
    // As Open; the copy's m_Action holds `action` before it is shown.
    template <typename T>
        requires std::derived_from<T, PopUpWithAction>
    T* Open(const engine::Prefab<T>& displayTemplate, std::function<void()> action) {
        return OpenWith(displayTemplate, [&action](T& copy) { copy.m_Action = std::move(action); });
    }
    // Makes a copy now and shows it now when nothing is open; otherwise it waits, hidden and not
    // listed, for the end of the popup that is last in the list now.
    template <typename T>
        requires std::derived_from<T, PopUp>
    T* Queue(const engine::Prefab<T>& displayTemplate) {
        ForgetDestroyed();
        T* copy = Create(displayTemplate);
        if (!copy) return nullptr;
        if (PopUps.empty()) {
            LoadQueuedPopUp(copy);
            return copy;
        }
        engine::Ref<PopUpManager> self(this);
        engine::Ref<PopUp> queued(copy);
        PopUps.back()->PopUpClosed.AddListener([self, queued] {
            if (self && queued) self->LoadQueuedPopUp(queued.Get());
        });
        return copy;
    }

    // Opens DefaultPopupTemplate with this description.
    DefaultPopup* OpenDefault(const std::string& desc);
    // Opens ParentLockPopupTemplate with these call-backs; either may be empty.
    void OpenParentLock(std::function<void()> unlockSuccessful, std::function<void()> unlockFailed);

    // Hides the popup and unlists it; it is destroyed when its closing animation has ended.
    void Close(PopUp* popUp);
    void CloseAll();
    // Destroys every listed popup at once: no closing animation, no PopUpClosed. Popups waiting
    // behind them stay hidden.
    void CleanAll();
    // Releases and destroys one popup; the list is left as it is.
    void Clean(PopUp* popUp);

protected:
    void Awake() override;

private:
    template <typename T, typename Prepare>
    T* OpenWith(const engine::Prefab<T>& displayTemplate, Prepare prepare) {
        ForgetDestroyed();
        if (!PopUps.empty()) CloseAll();
        OnShow.Invoke();
        T* copy = Create(displayTemplate);
        if (!copy) return nullptr;
        prepare(*copy);
        copy->Show();
        PopUps.emplace_back(copy);
        return copy;
    }
    template <typename T>
    T* Create(const engine::Prefab<T>& displayTemplate) {
        T* copy = displayTemplate.Instantiate(world(), CustomContent.Get());
        if (!copy) world().log().Error("PopUpManager: the popup template is empty", &gameObject());
        return copy;
    }
    void LoadQueuedPopUp(PopUp* newPopUp);
    // A popup destroyed behind the manager's back no longer counts as open.
    void ForgetDestroyed();
};

}  // namespace VantrePopupManager

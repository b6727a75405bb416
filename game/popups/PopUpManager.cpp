/*
 * Opens, closes and destroys modal popups while keeping PopUps as the list of open ones. Closing
 * unlists a popup straight away but only starts its hiding; its own end later comes back through
 * Clean, which destroys it. OnShow and OnHide tell listeners when popups appear and go.
 */
#include "game/popups/PopUpManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace VantrePopupManager {

void PopUpManager::Awake() {
    gameObject().MarkPersistent();
    Singleton<PopUpManager>::Awake();
}

DefaultPopup* PopUpManager::OpenDefault(const std::string& desc) {
    DefaultPopup* popup = Open(DefaultPopupTemplate);
    if (popup) popup->SetDescription(desc);
    return popup;
}

void PopUpManager::OpenParentLock(std::function<void()> unlockSuccessful, std::function<void()> unlockFailed) {
    ParentLockPopup* popup = Open(ParentLockPopupTemplate);
    if (!popup) return;
    popup->OnUnlockSuccessful = std::move(unlockSuccessful);
    popup->OnUnlockFailed = std::move(unlockFailed);
}

void PopUpManager::LoadQueuedPopUp(PopUp* newPopUp) {
    OnShow.Invoke();
    newPopUp->Show();
    PopUps.emplace_back(newPopUp);
}

void PopUpManager::Close(PopUp* popUp) {
    if (!popUp || !popUp->IsAlive()) return;
    // Entries already destroyed would otherwise keep the list from becoming empty and hold back
    // OnHide.
    ForgetDestroyed();
    popUp->Hide();
    auto listed = std::find(PopUps.begin(), PopUps.end(), popUp);
    if (listed != PopUps.end()) PopUps.erase(listed);
    if (PopUps.empty()) OnHide.Invoke();
}

void PopUpManager::CloseAll() {
    OnHide.Invoke();
    std::vector<engine::Ref<PopUp>> closing;
    // The list is emptied before the first Hide, so code run by hiding sees no open popups and
    // cannot disturb this loop.
    closing.swap(PopUps);
    for (const auto& popUp : closing)
        if (popUp) popUp->Hide();
}

void PopUpManager::CleanAll() {
    OnHide.Invoke();
    std::vector<engine::Ref<PopUp>> cleaning;
    cleaning.swap(PopUps);
    for (const auto& popUp : cleaning) {
        if (!popUp) continue;
        popUp->Clean();
        world().DestroyImmediate(&popUp->gameObject());
    }
}

void PopUpManager::Clean(PopUp* popUp) {
    if (!popUp || !popUp->IsAlive()) return;
    popUp->Clean();
    world().Destroy(&popUp->gameObject());
}

void PopUpManager::ForgetDestroyed() {
    PopUps.erase(std::remove_if(PopUps.begin(), PopUps.end(), [](const engine::Ref<PopUp>& p) { return !p; }), PopUps.end());
}

}  // namespace VantrePopupManager

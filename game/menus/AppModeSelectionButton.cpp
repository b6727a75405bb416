#include "game/menus/AppModeSelectionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/telemetry/Analytics.h"

void AppModeSelectionButton::Awake() {
    if (auto button = GetComponent<engine::Button>())
        button->onClick.AddListener([self = engine::Ref<AppModeSelectionButton>(this)] {
            if (self) self->Navigate();
        });
}

void AppModeSelectionButton::Navigate() {
    // The scene change is only requested here; the event follows it in the same handler.
    if (auto gm = GameManager::instance.Get()) gm->LoadGameModeSelection(appMode);
    if (auto analytics = Analytics::Instance()) analytics->LogAppModeSelected(appMode);
}

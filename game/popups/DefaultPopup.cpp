/*
 * Fills the popup's texts and lets its okay button close it through the manager; a small example
 * component opens one at start.
 */
#include "game/popups/DefaultPopup.h"

#include "engine/core/World.h"
#include "game/popups/PopUpManager.h"

namespace VantrePopupManager {

void DefaultPopup::SetDescription(const std::string& desc) {
    if (Description) Description->SetText(desc);
}

void DefaultPopup::Start() {
    PopUp::Start();
    if (VersionText) {
        const engine::AppInfo& info = world().appInfo();
        // Used in Start only, so TextFor must be set before then. The version and system name are
        // added untranslated.
        auto shown = [this](const std::string& english) { return TextFor ? TextFor(english) : english; };
        VersionText->SetText(shown("App Version: ") + info.version + shown(" OS: ") + info.operatingSystem);
    }
    if (OkayButton) {
        engine::Ref<DefaultPopup> self(this);
        OkayButton->onClick.AddListener([self] {
            // Both may be gone by the time of the click.
            if (auto manager = PopUpManager::Instance(); manager && self) manager->Close(self.Get());
        });
    }
}

void ExamplePopupInteraction::Start() { PopUpManager::Instance()->OpenDefault("this is a default information popup."); }

}  // namespace VantrePopupManager

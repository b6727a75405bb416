/*
 * Ties one data sheet to a button. Init stores the sheet, fills the labels and subscribes to
 * language changes and to the push button's click; a click then hands the sheet to the chooser and
 * reports the choice to analytics.
 */
#include "game/menus/SubGamemodeSelectionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/localization/LocalizationManager.h"
#include "game/telemetry/Analytics.h"

void SubGamemodeSelectionButton::Init(const engine::Ref<DataSheet>& sheet, const engine::Ref<GameVarChooser>& chooser,
                                      engine::Color borderColor) {
    // Stored before UpdateLocalizations runs, which reads the title from it.
    dataSheet = sheet;
    std::string language;
    if (auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.AddListener(this, &SubGamemodeSelectionButton::UpdateLocalizations);
        language = manager->CurrentLanguage;
    }
    UpdateLocalizations(language);
    if (subGameCode) subGameCode->SetText(dataSheet ? dataSheet->groupCode : std::string());
    if (borderImage) borderImage->color = borderColor;
    Chooser = chooser;
    // Init is meant to run once per button: another call would add another click listener, and one
    // tap would choose twice.
    if (auto button = GetComponent<engine::Button>())
        button->onClick.AddListener([self = engine::Ref<SubGamemodeSelectionButton>(this)] {
            if (self) self->ChooseSubGame();
        });
}

void SubGamemodeSelectionButton::OnDestroy() {
    if (auto manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.RemoveListener(this, &SubGamemodeSelectionButton::UpdateLocalizations);
}

void SubGamemodeSelectionButton::UpdateLocalizations(std::string /*languageName*/) {
    // Kept as well as shown, so ChooseSubGame reports the title in the language the player saw.
    SubGameName = dataSheet ? dataSheet->GetSubGameName() : std::string();
    if (subGameTitle) subGameTitle->SetText(SubGameName);
}

void SubGamemodeSelectionButton::ChooseSubGame() {
    // A button without a sheet neither chooses nor reports.
    if (!dataSheet) return;
    // Copies: choosing requests the next scene, and this button goes with the old one.
    const std::string code = dataSheet->groupCode;
    const std::string name = SubGameName;
    if (Chooser) Chooser->ChooseSubGame(dataSheet, code);
    // Reported even when no chooser is set.
    if (auto analytics = Analytics::Instance()) analytics->LogSubGameSelected(code, name);
}

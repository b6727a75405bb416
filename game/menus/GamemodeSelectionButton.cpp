/*
 * Shows a game mode's name in the current language and, on a click, requests its sub-category
 * scene and then reports the choice. The name is written at creation and again on each language
 * change until destruction.
 */
#include "game/menus/GamemodeSelectionButton.h"

#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/telemetry/Analytics.h"

void GamemodeSelectionButton::Awake() {
    if (button)
        button->onClick.AddListener([self = engine::Ref<GamemodeSelectionButton>(this)] {
            // The handler holds a reference and tests it, so a click that arrives after this
            // component is gone does nothing.
            if (self) self->Navigate();
        });
    std::string language;
    if (auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.AddListener(this, &GamemodeSelectionButton::UpdateLocalizations);
        language = manager->CurrentLanguage;
    }
    UpdateLocalizations(language);
    if (buttonBorderImage) buttonBorderImage->color = buttonEnabledBorderColour;
}

void GamemodeSelectionButton::OnDestroy() {
    if (auto manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.RemoveListener(this, &GamemodeSelectionButton::UpdateLocalizations);
}

void GamemodeSelectionButton::UpdateLocalizations(std::string languageName) {
    // Without data an empty reference goes to the lookup, which logs a warning and returns "", so
    // the label is blanked.
    engine::Ref<LocalizedStringData> name = gameModeData ? gameModeData->LocalizedName : engine::Ref<LocalizedStringData>();
    std::string text = LocalizedStringManager::GetString(name, languageName);
    if (buttonText) buttonText->SetText(text);
}

void GamemodeSelectionButton::Navigate() {
    if (auto gm = GameManager::instance.Get()) gm->LoadSubCategoryScene(gameModeData);
    // The event reads GameMode from the data, so it is skipped when there is none.
    if (!gameModeData) return;
    if (auto analytics = Analytics::Instance()) analytics->LogGameModeSelected(gameModeData->GameMode);
}

/*
 * Fills the sub-game screen from the choice held in UseData. Init subscribes to language changes,
 * sets the title, then makes the buttons and hands each its sheet, the shared chooser and the
 * border colour. Later language changes come back here for the title alone, since the buttons
 * subscribe for themselves.
 */
#include "game/menus/SpawnSelectionButtons.h"

#include "engine/core/GameObject.h"
#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"

void SpawnSelectionButtons::Init() {
    std::string language;
    if (auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.AddListener(this, &SpawnSelectionButtons::UpdateLocalizations);
        language = manager->CurrentLanguage;
    }
    // Called directly for the first title, as the event reports later changes only.
    UpdateLocalizations(language);
    auto data = UseData::instance.Get();
    // Without a chosen game mode's sheets the screen keeps its title and offers no buttons.
    if (!data || !data->currentList) return;
    // A copy, so the loop does not depend on the shared list staying unchanged while buttons are
    // instantiated.
    const std::vector<engine::Ref<DataSheet>> sheets = data->currentList->List;
    const engine::Color border = data->currentList->PrimaryColour;
    engine::GameObject* parent = selectionButtonsParent ? &selectionButtonsParent->gameObject() : nullptr;
    for (const engine::Ref<DataSheet>& sheet : sheets) {
        SubGamemodeSelectionButton* button = selectionButtonTemplate.Instantiate(world(), parent);
        if (button) button->Init(sheet, chooser, border);
    }
}

void SpawnSelectionButtons::OnDestroy() {
    // The manager may already be gone at shutdown, hence the test.
    if (auto manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.RemoveListener(this, &SpawnSelectionButtons::UpdateLocalizations);
}

void SpawnSelectionButtons::UpdateLocalizations(std::string /*languageName*/) {
    auto manager = LocalizationManager::Instance();
    auto data = UseData::instance.Get();
    engine::Ref<LocalizedStringData> name;
    // Without an active game mode the name stays null and is still passed on for lookup.
    if (data && data->activeGameModeData) name = data->activeGameModeData->LocalizedName;
    std::string text = LocalizedStringManager::GetString(name, manager ? manager->CurrentLanguage : std::string());
    if (GamemodeTitle) GamemodeTitle->SetText(text);
}

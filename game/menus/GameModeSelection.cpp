/*
 * Takes the app mode from the session once, then uses it to pick the title and to show the
 * matching button group. The title is written at creation and again on each language change until
 * destruction.
 */
#include "game/menus/GameModeSelection.h"

#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"

void GameModeSelection::Awake() {
    // Has to precede the first title update, which depends on it.
    if (auto data = UseData::instance.Get()) appMode_ = data->activeAppMode;
    std::string language;
    if (auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.AddListener(this, &GameModeSelection::UpdateLocalizations);
        language = manager->CurrentLanguage;
    }
    UpdateLocalizations(language);
    if (PlayByTopicSelection) PlayByTopicSelection->SetActive(appMode_ == AppMode::PlayByTopic);
    if (PlayByLevelSelection) PlayByLevelSelection->SetActive(appMode_ == AppMode::PlayByLevel);
}

void GameModeSelection::OnDestroy() {
    if (auto manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.RemoveListener(this, &GameModeSelection::UpdateLocalizations);
}

void GameModeSelection::UpdateLocalizations(std::string /*languageName*/) {
    std::string title;
    // GetString is already up to date during the event, because the manager stores the new name
    // before it invokes its listeners.
    if (appMode_ == AppMode::PlayByLevel) title = PlayByLevel.GetString();
    else if (appMode_ == AppMode::PlayByTopic) title = PlayByTopic.GetString();
    if (AppModeTitle) AppModeTitle->SetText(title);
}

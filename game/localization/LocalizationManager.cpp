/*
 * Looks up translations by language name and holds the one current language that lookups and
 * listeners depend on. At creation the name comes from the preference store or the default and
 * goes through SetLanguage, which updates the field before it invokes the event, so a listener may
 * use either its argument or the manager. Saving is a separate step tied to disabling, destruction
 * and pausing; until one of these, a new choice lives only in memory.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
void Warn(const char* text) {
    if (auto world = engine::World::Current()) world->log().Warning(text);
}
}  // namespace

std::string FindTranslation(const std::vector<StringOption>& options, const std::string& language) {
    // Languages are matched by name, not by reference, so two assets that carry the same name
    // count as the same language.
    for (const auto& option : options)
        if (option.Language && option.Language->LanguageName == language) return option.Translation;
    if (auto world = engine::World::Current())
        // The list is named by its type, as its default text form does.
        world->log().Error("Unable to find localization for string std::vector<StringOption> for in " +
                           language);
    return "";
}

std::string LocalizedString::GetString() const {
    if (!Localizations) {
        Warn("No localized string passed");
        return "";
    }
    auto manager = LocalizationManager::Instance();
    return FindTranslation(*Localizations, manager ? manager->CurrentLanguage : std::string());
}

std::string LocalizedStringManager::GetString(const engine::Ref<LocalizedStringData>& localizedStringData,
                                              const std::string& _currentLanguage) {
    if (!localizedStringData) {
        Warn("No localized string passed");
        return "";
    }
    return FindTranslation(localizedStringData->Localizations, _currentLanguage);
}

void LocalizationManager::Awake() {
    Singleton<LocalizationManager>::Awake();
    gameObject().MarkPersistent();
    // The default joins the list before the load, whose check looks only there; otherwise starting
    // in an unlisted default would log the warning about an unknown name.
    if (DefaultLanguage && std::find(Languages.begin(), Languages.end(), DefaultLanguage) == Languages.end())
        Languages.push_back(DefaultLanguage);
    LoadCurrentLanguageOrDefault();
}

void LocalizationManager::LoadCurrentLanguageOrDefault() {
    auto& prefs = world().prefs();
    std::string name;
    if (prefs.HasKey(CurrentLanguagePreferenceKey)) name = prefs.GetString(CurrentLanguagePreferenceKey);
    else if (DefaultLanguage) name = DefaultLanguage->LanguageName;
    // A stored name that no language carries (a typo, an old code, a number) would leave every
    // text blank and no flag to choose another with: start in the default language instead. The
    // store keeps the old value until the next save of the language.
    const bool known = std::any_of(Languages.begin(), Languages.end(),
                                   [&](const engine::Ref<LanguageData>& l) { return l && l->LanguageName == name; });
    // With no default there is nothing to fall back on, so an unknown name stays current.
    if (!known && DefaultLanguage) {
        // The raw value is looked up so that one stored as an integer appears in the warning by
        // its digits: 3 is shown as "3".
        auto stored = prefs.values().find(CurrentLanguagePreferenceKey);
        std::string shown = name;
        if (stored != prefs.values().end())
            if (auto number = std::get_if<int>(&stored->second)) shown = std::to_string(*number);
        world().log().Warning("The stored language \"" + shown + "\" names no language; using " +
                              DefaultLanguage->LanguageName);
        name = DefaultLanguage->LanguageName;
    }
    CurrentLanguage = name;
    SetLanguage(name);
}

void LocalizationManager::SetLanguage(const std::string& language) {
    CurrentLanguage = language;
    OnLanguageChanged.Invoke(language);
}

void LocalizationManager::SaveCurrentLanguage() {
    world().prefs().SetString(CurrentLanguagePreferenceKey, CurrentLanguage);
    world().prefs().Save();
}

void LocalizationManager::OnDisable() { SaveCurrentLanguage(); }

void LocalizationManager::OnDestroy() {
    SaveCurrentLanguage();
    Singleton<LocalizationManager>::OnDestroy();
}

// Only going into the pause saves; the call on resuming changes nothing.
void LocalizationManager::OnApplicationPause(bool paused) {
    if (paused) SaveCurrentLanguage();
}

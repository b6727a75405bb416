#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/localization/LanguageData.h"
#include "game/localization/LocalizedString.h"

// The languages offered and the current one: restored from the preference store when created,
// saved when disabled, destroyed or when the app is paused, announced on every change.
class LocalizationManager : public VantreStandardClasses::Singleton<LocalizationManager> {
public:
    std::vector<engine::Ref<LanguageData>> Languages;
    engine::Ref<LanguageData> DefaultLanguage;
    std::string CurrentLanguage;
    std::string CurrentLanguagePreferenceKey = "CurrentLanguageKey";
    engine::Event<std::string> OnLanguageChanged;

    std::vector<engine::Ref<LanguageData>>& GetAllLanguages() { return Languages; }
    const std::string& GetCurrentLanguage() const { return CurrentLanguage; }
    // Not checked against Languages, and not saved here.
    void SetLanguage(const std::string& language);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SaveCurrentLanguage();
    void LoadCurrentLanguageOrDefault();
};

// The lookup for shared translation assets.
class LocalizedStringManager {
public:
    static std::string GetString(const engine::Ref<LocalizedStringData>& localizedStringData,
                                 const std::string& _currentLanguage);
};

// The first option for the language wins; options without a language are skipped. No match logs
// an error and gives "".
std::string FindTranslation(const std::vector<StringOption>& options, const std::string& language);

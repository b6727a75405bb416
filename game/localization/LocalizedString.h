#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/localization/LanguageData.h"

// One translation of a text.
struct StringOption {
    engine::Ref<LanguageData> Language;  // may be empty
    std::string Translation;
};

// A translatable text embedded by value in another record. `Localizations` may be absent.
struct LocalizedString {
    std::optional<std::vector<StringOption>> Localizations;

    // The translation for the current language (see LocalizationManager).
    std::string GetString() const;
};

// A translatable text as a shareable asset.
class LocalizedStringData : public engine::Object {
public:
    std::vector<StringOption> Localizations;
};

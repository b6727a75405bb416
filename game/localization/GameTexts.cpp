/*
 * Finds the text for a key in a language and fills arguments into it. LocalText takes the table
 * from the world, looks the key up and passes the result to TranslationOr, which falls back to the
 * caller's English; a missing table, key or translation all end there. FillIn is a separate step
 * for patterns with numbered places.
 */
#include "game/localization/GameTexts.h"

#include "engine/core/World.h"
#include "game/localization/LocalizationManager.h"

// The map's transparent comparison lets a string_view be looked up without building a string.
engine::Ref<LocalizedStringData> GameTexts::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? engine::Ref<LocalizedStringData>() : it->second;
}

std::string CurrentLanguageName() {
    auto manager = LocalizationManager::Instance();
    return manager && !manager->CurrentLanguage.empty() ? manager->CurrentLanguage : std::string("English");
}

std::string TranslationOr(const engine::Ref<LocalizedStringData>& text, const std::string& language,
                          std::string_view fallback) {
    // An empty translation counts as missing, so the search goes on and may end at the fallback.
    if (text)
        for (const auto& option : text->Localizations)
            if (option.Language && option.Language->LanguageName == language && !option.Translation.empty())
                return option.Translation;
    return std::string(fallback);
}

std::string LocalText(engine::World& world, std::string_view key, std::string_view english,
                      const std::string& language) {
    const GameTexts* table = world.Service<GameTexts>();
    return TranslationOr(table ? table->Find(key) : engine::Ref<LocalizedStringData>(), language, english);
}

std::string LocalText(engine::World& world, std::string_view key, std::string_view english) {
    return LocalText(world, key, english, CurrentLanguageName());
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One digit only: "{0} of {1}" with "3" and "10" gives "3 of 10", while "{12}" stays as
        // written, as does "{2}" with two arguments.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (n < arguments.size()) {
                out += *(arguments.begin() + n);
                // Together with the loop's own step this passes the closing brace. Inserted text
                // is not scanned, so braces inside an argument stay.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

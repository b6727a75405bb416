#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/localization/LocalizedString.h"

namespace engine {
class World;
}

// The texts the game composes as it runs (a sentence with numbers, a word prompt, a spoken
// form), by key, as a world service the app fills from content/strings. A world without the
// table, or a key or language the table lacks, reads as the English text the caller names, so
// the round still shows its English texts exactly as before.
class GameTexts {
public:
    void Set(const std::string& key, engine::Ref<LocalizedStringData> text) { texts_[key] = text; }
    engine::Ref<LocalizedStringData> Find(std::string_view key) const;

private:
    std::map<std::string, engine::Ref<LocalizedStringData>, std::less<>> texts_;
};

// The translation of `text` for `language`; `fallback` when it has none (and no error: the
// callers show their English text instead).
std::string TranslationOr(const engine::Ref<LocalizedStringData>& text, const std::string& language,
                          std::string_view fallback);

// The current language's name: the localization manager's, English when there is none.
std::string CurrentLanguageName();

// The text of `key` in `language`; `english` when the table has no translation for it.
std::string LocalText(engine::World& world, std::string_view key, std::string_view english,
                      const std::string& language);
// The same in the current language.
std::string LocalText(engine::World& world, std::string_view key, std::string_view english);

// `pattern` with each "{0}", "{1}"... replaced by its argument; other braces stay as they are, so
// a translation with a slip in it shows its text rather than failing.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> arguments);

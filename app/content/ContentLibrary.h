#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Ref.h"
#include "game/core/DataSheet.h"
#include "game/core/GameModeData.h"
#include "game/localization/LanguageData.h"
#include "game/localization/LocalizedString.h"

namespace engine {
class Log;
class SpriteLibrary;
}  // namespace engine

namespace app {

// Every data asset of the game, loaded once at start and referenced by the scenes:
// game modes and their sheets, languages and translations, sounds. Pictures live in the
// SpriteLibrary service. Loading validates as it goes: every field is checked for its type and
// value, and a bad file or record (a game mode, a sheet, a language, a text) is reported with
// the file, the JSON path and the reason, and left out; the rest still loads.
class ContentLibrary {
public:
    ContentLibrary(engine::Log& log, engine::SpriteLibrary* sprites) : log_(log), sprites_(sprites) {}

    // Loads content/gamemodes/*.json in file-name order. Returns the number of errors reported.
    int LoadGameModes(const std::filesystem::path& folder);
    // Loads one game-mode document; `source` names it in messages.
    int LoadGameMode(const nlohmann::json& doc, const std::string& source);
    // Starts synthesizing the sounds in the background; the first Sound() call collects them.
    void LoadSounds(const std::filesystem::path& folder);
    // content/languages.json: the languages in display order, their flags, the default one.
    void LoadLanguages(const std::filesystem::path& file);
    // content/strings/*.json: menu texts by key, each a list of translations.
    void LoadStrings(const std::filesystem::path& folder);

    const std::vector<engine::Ref<GameModeData>>& gameModes() const { return gameModeRefs_; }
    // The game modes the game-mode screen offers for an app mode, in file-name order.
    std::vector<engine::Ref<GameModeData>> GameModesOf(AppMode appMode) const;
    // How many game-mode buttons the game-mode screen has room for under an app mode; a mode
    // file beyond that could get no button, so it is a load error.
    static std::size_t ModeSlots(AppMode appMode) { return appMode == AppMode::PlayByTopic ? 8 : 4; }
    engine::Ref<DataSheet> SheetByCode(std::string_view groupCode) const;
    // The game mode whose list holds the sheet; empty when none does.
    engine::Ref<GameModeData> GameModeOfSheet(const engine::Ref<DataSheet>& sheet) const;
    engine::Ref<engine::AudioClip> Sound(std::string_view name);
    // The language of that name, made on first mention.
    engine::Ref<LanguageData> Language(const std::string& name);
    // The languages offered to the player: those of languages.json, in its order. A translation
    // into a language not listed there is kept but never offered.
    const std::vector<engine::Ref<LanguageData>>& languages() const { return languageRefs_; }
    engine::Ref<LanguageData> defaultLanguage() const { return defaultLanguage_; }
    // A menu text by key; an absent asset (and one error line) when there is none.
    engine::Ref<LocalizedStringData> String(std::string_view key);
    std::vector<std::string> StringKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : keyedStrings_) keys.push_back(key);
        return keys;
    }
    // The English text of a key, for places that show no translation.
    std::string English(std::string_view key);

    // How many cards a sheet of n entries shows in a round.
    static std::size_t CardsShownFor(std::size_t entries) { return entries > 9 ? 10 : 5; }

private:
    void Error(const std::string& text);

    engine::Log& log_;
    engine::SpriteLibrary* sprites_;
    std::vector<std::unique_ptr<GameModeData>> gameModes_;
    std::vector<engine::Ref<GameModeData>> gameModeRefs_;
    // Parallel to gameModes_: where each mode sits on the game-mode screen, and its file.
    std::vector<AppMode> modeAppModes_;
    std::vector<std::string> modeSources_;
    std::vector<std::unique_ptr<DataSheet>> sheets_;
    std::vector<std::unique_ptr<LocalizedStringData>> strings_;
    std::vector<std::unique_ptr<LanguageData>> languages_;
    std::vector<engine::Ref<LanguageData>> languageRefs_;
    std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> sounds_;
    std::unique_ptr<engine::PendingSounds> pendingSounds_;
    std::map<std::string, engine::Ref<LocalizedStringData>, std::less<>> keyedStrings_;
    engine::Ref<LanguageData> defaultLanguage_;
    int errors_ = 0;
};

}  // namespace app

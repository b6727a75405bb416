#pragma once

#include <filesystem>
#include <map>
#include <optional>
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

// Where and why a content text failed to parse.
struct ContentParseFault {
    std::size_t offset = 0;  // the byte the parser stopped at, from 0
    std::string what;
};
// Parses a content file's text into `doc`; the fault when it is not valid JSON.
std::optional<ContentParseFault> ParseContent(const std::string& text, nlohmann::json& doc);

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
    // Loads one file of a single sheet record, as a grown-up writes it (the sheet rules of a
    // game mode's List entry, and a code no other sheet has), into the "My sheets" mode.
    int LoadSheet(const nlohmann::json& doc, const std::string& source);
    // Reads every sheet file of a grown-up's folder (see MySheets.h for what is read), loads the
    // sound ones and makes the "My sheets" game mode of them when there is any. Load the strings
    // and game modes first: the mode takes its name from the one and checks codes against the
    // other. A bad file is skipped with its reasons logged as warnings.
    void LoadMySheets(const std::filesystem::path& folder);

    // One fault found while loading: the file, the JSON pointer of the value at fault ("/" for
    // the whole document) and what is wrong. For a file that does not parse, `offset` is the
    // byte at which the parser stopped.
    struct Problem {
        std::string file;
        std::string path;
        std::string what;
        std::optional<std::size_t> offset;
    };
    const std::vector<Problem>& problems() const { return problems_; }

    // What became of each file in the grown-up's sheets folder, in name order.
    struct SheetFile {
        std::string name;
        bool loaded = false;
        std::vector<std::string> reasons;
    };
    const std::vector<SheetFile>& mySheetFiles() const { return mySheetFiles_; }
    const std::filesystem::path& mySheetsFolder() const { return mySheetsFolder_; }
    // The mode made of them; absent when the folder gave no sheet.
    engine::Ref<GameModeData> mySheets() const { return mySheets_; }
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
    // Logs "file path note: what" and keeps the problem.
    void Report(const std::string& file, const std::string& path, const std::string& note, const std::string& what,
                std::optional<std::size_t> offset = std::nullopt);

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
    std::vector<Problem> problems_;
    std::vector<SheetFile> mySheetFiles_;
    std::filesystem::path mySheetsFolder_;
    std::vector<engine::Ref<DataSheet>> mySheetList_;
    engine::Ref<GameModeData> mySheets_;
    // A grown-up's own files are not the game's fault: their problems are warnings.
    bool readingOwnSheets_ = false;
    int errors_ = 0;
};

}  // namespace app

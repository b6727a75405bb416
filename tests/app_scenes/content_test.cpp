// The shipped content loads without a single complaint, and the loader refuses bad records; the
// game-mode screen offers exactly the modes the content holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include "app/App.h"
#include "tests/support/TypeSwap.h"
#include "app/content/ContentLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/core/GameManager.h"
#include "game/menus/GamemodeSelectionButton.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The order counts as well as the names: results of LanguagesOf are compared with this list
// element by element, so a text with the right languages in another order fails.
const std::vector<std::string> kLanguages{"English", "Français", "Español", "Deutsch", "Italiano", "Polski"};

// Gives the language names in stored order, so the caller can compare them with kLanguages. An
// entry without a language becomes "?", which makes that comparison fail with a readable message
// instead of dereferencing null, and an empty translation is reported here without stopping the
// walk.
std::vector<std::string> LanguagesOf(const std::vector<StringOption>& options) {
    std::vector<std::string> names;
    for (const auto& o : options) {
        EXPECT_FALSE(o.Translation.empty());
        names.push_back(o.Language ? o.Language->LanguageName : "?");
    }
    return names;
}

TEST(ShippedContent, LoadsCleanlyWithEveryTextInSixLanguages) {
    engine::World world;
    // Taken before ConfigureWorld, so that whatever loading the content logs is there to be
    // counted afterwards.
    auto& log = world.log().Captured();
    app::Options options;
    options.headless = true;
    // The process id keeps the profile folders of test runs going on at the same time apart.
    options.profile = (fs::temp_directory_path() / ("fs-content-test-" + std::to_string(::getpid()))).string();
    app::ConfigureWorld(world, options);
    app::ContentLibrary& content = app::Content(world);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    ASSERT_EQ(content.gameModes().size(), 10u);
    // Declared outside the loop over the modes, so a code used in two different modes is found as
    // well as one repeated within a single mode.
    std::set<std::string> codes;
    // Sheets are sorted by their number of answers: up to nine counts as fiveCard, ten or more as
    // tenCard.
    std::size_t fiveCard = 0, tenCard = 0;
    for (const auto& mode : content.gameModes()) {
        EXPECT_EQ(LanguagesOf(mode->LocalizedName->Localizations), kLanguages) << GameModeName(mode->GameMode);
        EXPECT_TRUE(mode->BackgroundSprite) << GameModeName(mode->GameMode);
        EXPECT_FALSE(mode->HelpScreenText.empty());
        EXPECT_FALSE(mode->List.empty());
        for (const auto& sheet : mode->List) {
            // insert() returns false in its second member when the code is already in the set, so
            // the second sheet with a code is the one named in the failure.
            EXPECT_TRUE(codes.insert(sheet->groupCode).second) << sheet->groupCode;
            // This has to stop the test, because the next check dereferences the optional.
            ASSERT_TRUE(sheet->LocalizedSubGameName.Localizations.has_value()) << sheet->groupCode;
            EXPECT_EQ(LanguagesOf(*sheet->LocalizedSubGameName.Localizations), kLanguages) << sheet->groupCode;
            for (const auto& q : sheet->questions) {
                // Question texts must not hold the plain keyboard signs '*' and '/'; a single one
                // anywhere in a sheet fails with that question as the message.
                EXPECT_EQ(q.find('*'), std::string::npos) << q;
                EXPECT_EQ(q.find('/'), std::string::npos) << q;
            }
            (sheet->answers.size() > 9 ? tenCard : fiveCard)++;
        }
    }
    EXPECT_GT(fiveCard, 0u);  // both panels are played by some sheet
    EXPECT_GT(tenCard, 0u);

    ASSERT_EQ(content.languages().size(), kLanguages.size());
    for (const auto& language : content.languages()) EXPECT_TRUE(language->Flag) << language->LanguageName;
    EXPECT_EQ(content.defaultLanguage()->LanguageName, "English");

    EXPECT_GE(content.StringKeys().size(), 30u);
    for (const std::string& key : content.StringKeys())
        EXPECT_EQ(LanguagesOf(content.String(key)->Localizations), kLanguages) << key;
    for (const char* sound : {"click", "right", "wrong", "multiplier_up", "multiplier_lost", "tick", "round_start",
                              "round_end", "sheet_chosen", "music_menu", "music_round"})
        EXPECT_TRUE(content.Sound(sound)) << sound;
    // Counted once more after the lookups of texts and sounds, so that an error logged during
    // those fails the test too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ContentValidation, BadSheetsAreReportedAndLeftOutTheRestLoads) {
    engine::World world;
    auto& log = world.log().Captured();
    // Built directly on the world's log rather than through ConfigureWorld, so the library starts
    // empty and holds just what this test loads into it.
    app::ContentLibrary content(world.log(), nullptr);
    // Builds a sheet from its code and two lists without checking them, so the lists may differ in
    // length or repeat an answer. The code doubles as the sub-game name.
    auto sheet = [](const std::string& code, std::vector<std::string> q, std::vector<std::string> a) {
        return json{{"groupCode", code}, {"subGameName", code}, {"questions", q}, {"answers", a}};
    };
    // One good sheet followed by five bad ones. LEN-01 has 6 questions for 5 answers, FEW-01
    // repeats "1" and so has 4 different answers, FEW-10 repeats "9" and has 9, and the second
    // OK-01 is sound apart from its code. These give one error each; the last sheet lacks code,
    // questions and answers and gives three, so 4 + 3 = 7. The colours, one with three numbers and
    // one with four, add none.
    json doc = {
        {"GameMode", "Halving"},
        {"AppMode", "PlayByTopic"},
        {"PrimaryColour", {0.5, 0.2, 0.8}},
        {"SecondaryColour", {0.9, 0.8, 1.0, 1.0}},
        {"List",
         {
             sheet("OK-01", {"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"}),
             sheet("LEN-01", {"a", "b", "c", "d", "e", "f"}, {"1", "2", "3", "4", "5"}),
             sheet("FEW-01", {"a", "b", "c", "d", "e"}, {"1", "1", "2", "3", "4"}),
             sheet("FEW-10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "9"}),
             sheet("OK-01", {"x", "y", "z", "w", "v"}, {"1", "2", "3", "4", "5"}),
             json{{"subGameName", "no code"}},
         }},
    };
    // Five sheets left out; the one without a code lacks its lists too.
    EXPECT_EQ(content.LoadGameMode(doc, "test.json"), 7);
    // Both sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(content.gameModes().size(), 1u);
    ASSERT_EQ(content.gameModes()[0]->List.size(), 1u);
    EXPECT_EQ(content.gameModes()[0]->List[0]->groupCode, "OK-01");
    // The number in the path is the sheet's place in the file's List counted from 0, so LEN-01,
    // the second sheet, is /List/1. Sheets left out still count.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json /List/1 (LEN-01): 6 questions but 5 answers"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(FEW-01): 4 different answers, but a round shows 5 cards"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(FEW-10): 9 different answers, but a round shows 10 cards"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(OK-01): the code is used by another sheet already"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json /List/5/groupCode: a text is needed here; the sheet is left out"));

    // The empty List brings no error of its own, so the count of 1 comes from the unknown name
    // alone.
    EXPECT_EQ(content.LoadGameMode(json{{"GameMode", "Juggling"}, {"AppMode", "PlayByTopic"}, {"PrimaryColour", {1, 0, 0}},
                                        {"SecondaryColour", {1, 1, 1}}, {"List", json::array()}},
                                   "odd.json"),
              1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "odd.json /GameMode: \"Juggling\" names no game mode"));
}

TEST(ContentValidation, AFileThatDoesNotParseIsLeftOutAndTheOthersLoad) {
    fs::path dir = fs::temp_directory_path() / ("fs-content-bad-" + std::to_string(::getpid()));
    // A folder left behind by an earlier run with the same process id could hold other files, and
    // LoadGameModes would read those too.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The text breaks off inside the List array. Each stream here is a temporary that is closed at
    // the end of its statement, so both files are complete on disk before LoadGameModes reads the
    // folder.
    std::ofstream(dir / "00_broken.json") << "{\"GameMode\": \"Addition\", \"List\": [";
    std::ofstream(dir / "01_fine.json") << R"({"GameMode": "Doubling", "AppMode": "PlayByTopic", "PrimaryColour": [1,0,0], "SecondaryColour": [1,1,1],
        "List": [{"groupCode": "DB-99", "questions": ["Double 1","Double 2","Double 3","Double 4","Double 5"],
                  "answers": ["2","4","6","8","10"]}]})";
    engine::World world;
    auto& log = world.log().Captured();
    app::ContentLibrary content(world.log(), nullptr);
    // The count covers the whole folder: one error for the broken file and none for the good one.
    EXPECT_EQ(content.LoadGameModes(dir), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "00_broken.json: not valid JSON"));
    ASSERT_EQ(content.gameModes().size(), 1u);
    EXPECT_TRUE(content.SheetByCode("DB-99"));
    fs::remove_all(dir);
}

// The sheet a node sits in ("/List/3/questions/0" is in sheet 3), or none for the mode's own fields.
std::optional<std::size_t> SheetOf(const json::json_pointer& at) {
    // The digits must end the path or be followed by a slash. "/List/3" is therefore sheet 3
    // itself, while "/List" and "/PrimaryColour/0" do not match and count as the mode's own.
    static const std::regex inSheet("^/List/([0-9]+)(/.*)?$");
    std::smatch m;
    const std::string path = at.to_string();
    if (!std::regex_match(path, m, inSheet)) return std::nullopt;
    return std::stoul(m[1]);
}

// An error line names the file and exactly that node: "file /List/2/questions/4: ..." or
// "file /List/2/questions/4 (DB-03): ...".
bool ReportedAt(const engine::CaptureLogSink& log, const std::string& file, const json::json_pointer& at) {
    // The pointer to the document's root turns into an empty string, and the loader writes that
    // node as "/".
    const std::string named = file + " " + (at.empty() ? "/" : at.to_string());
    for (const auto& e : log.entries) {
        // The character after the path has to be ':' or ' ', otherwise a search for "/List/1"
        // would be satisfied by an error at "/List/10" or "/List/1/answers". When the path ends
        // the line, indexing at the string's size yields the null character, which is neither.
        std::size_t pos = e.text.find(named);
        if (e.level == engine::LogLevel::Error && pos != std::string::npos &&
            (e.text[pos + named.size()] == ':' || e.text[pos + named.size()] == ' '))
            return true;
    }
    return false;
}

// A file that is absent or malformed makes json::parse throw, which fails the calling test at
// once.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Every node of a shipped mode file, in turn given each other JSON type: the loader must neither
// throw nor keep the record the node belongs to, and must name the file and the node's path.
TEST(ContentValidation, ANodeOfTheWrongTypeAnywhereInAModeFileIsReportedAtItsPath) {
    const json shipped = ReadJson(fs::path(app::ContentFolder(app::Options())) / "gamemodes" / "03_doubling.json");
    const std::string source = "03_doubling.json";
    engine::World world;
    auto& log = world.log().Captured();
    // The log is emptied and a new library made for each swap, so neither an error nor a sheet
    // from an earlier swap can satisfy the checks of this one. An ASSERT inside the lambda leaves
    // only the lambda; the walk then goes on with the next swap.
    std::size_t swaps = testsupport::ForEveryTypeSwap(shipped, [&](const json& doc, const json::json_pointer& at) {
        SCOPED_TRACE(at.to_string() + " := " + doc[at].dump());
        log.entries.clear();
        app::ContentLibrary content(world.log(), nullptr);
        int errors = -1;
        ASSERT_NO_THROW(errors = content.LoadGameMode(doc, source));
        // Only a minimum is asked for, as one swapped node may lead to more than one error;
        // ReportedAt checks that the node itself is among those named.
        EXPECT_GE(errors, 1);
        EXPECT_TRUE(ReportedAt(log, source, at)) << (log.entries.empty() ? "nothing logged" : log.entries.front().text);
        // A fault inside a sheet costs that sheet alone: after a swap at /List/2/questions/4 the
        // mode is there with one sheet fewer, and the third sheet's code finds nothing. The code
        // is read from the shipped document because the swap may have replaced it in doc.
        if (auto sheet = SheetOf(at)) {
            ASSERT_EQ(content.gameModes().size(), 1u);
            EXPECT_EQ(content.gameModes()[0]->List.size(), shipped["List"].size() - 1);
            EXPECT_FALSE(content.SheetByCode(shipped["List"][*sheet]["groupCode"].get<std::string>()));
        } else {
            // A swap at one of the mode's own fields, at List itself or at the root costs the
            // whole mode.
            EXPECT_TRUE(content.gameModes().empty());
        }
    });
    EXPECT_GT(swaps, 700u);  // the walk really went through the sheets
}

// The same for the language list and the menu texts: a bad language is not offered, a bad text
// is missing, and the rest loads.
TEST(ContentValidation, ANodeOfTheWrongTypeInTheLanguagesOrTextsIsReportedAtItsPath) {
    const fs::path shippedFolder = app::ContentFolder(app::Options());
    const fs::path dir = fs::temp_directory_path() / ("fs-content-swap-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "strings");
    engine::World world;
    auto& log = world.log().Captured();

    const json languages = ReadJson(shippedFolder / "languages.json");
    const std::size_t offered = languages["languages"].size();
    testsupport::ForEveryTypeSwap(languages, [&](const json& doc, const json::json_pointer& at) {
        SCOPED_TRACE(at.to_string() + " := " + doc[at].dump());
        // The same file is overwritten for each swap, and the temporary stream closes it before
        // LoadLanguages opens it.
        std::ofstream(dir / "languages.json") << doc.dump();
        log.entries.clear();
        app::ContentLibrary content(world.log(), nullptr);
        ASSERT_NO_THROW(content.LoadLanguages(dir / "languages.json"));
        EXPECT_TRUE(ReportedAt(log, (dir / "languages.json").string(), at)) << (log.entries.empty() ? "" : log.entries.front().text);
        const std::string path = at.to_string();
        // There are three outcomes. Anything below "/languages/" removes exactly one language, a
        // bad "/default" falls back to the first language loaded, and a swap of the root or of the
        // array itself leaves no language. The closing slash in the prefix keeps "/languages"
        // itself out of the first case.
        if (path.rfind("/languages/", 0) == 0) EXPECT_EQ(content.languages().size(), offered - 1);
        else if (path == "/default") EXPECT_EQ(content.defaultLanguage(), content.languages().front());
        else EXPECT_TRUE(content.languages().empty());
    });

    // Three texts are enough: each is read the same way.
    json strings;
    for (const char* key : {"title.play", "common.back", "settings.title"}) strings[key] = ReadJson(shippedFolder / "strings" / "ui.json")[key];
    testsupport::ForEveryTypeSwap(strings, [&](const json& doc, const json::json_pointer& at) {
        SCOPED_TRACE(at.to_string() + " := " + doc[at].dump());
        std::ofstream(dir / "strings" / "ui.json") << doc.dump();
        log.entries.clear();
        app::ContentLibrary content(world.log(), nullptr);
        ASSERT_NO_THROW(content.LoadStrings(dir / "strings"));
        // A root that is not an object is reported in words of its own, without a node path, so
        // ReportedAt cannot be used for it.
        if (at.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui.json does not hold an object"));
            return;
        }
        EXPECT_TRUE(ReportedAt(log, (dir / "strings" / "ui.json").string(), at)) << (log.entries.empty() ? "" : log.entries.front().text);
        // Three texts less the damaged one. The whole text goes, even if the swapped node is just
        // one part of it.
        EXPECT_EQ(content.StringKeys().size(), 2u);
    });
    fs::remove_all(dir);
}

// Builds the smallest mode that loads without error: one sheet of five questions with five
// different answers and no sub-game name. An empty appMode leaves the AppMode field out
// altogether, which is not the same to the loader as a field with an unknown name.
json Mode(const std::string& gameMode, const std::string& appMode, const std::string& code) {
    json mode = {{"GameMode", gameMode},
                 {"PrimaryColour", {0.5, 0.2, 0.8}},
                 {"SecondaryColour", {0.9, 0.8, 1.0}},
                 {"List", {{{"groupCode", code}, {"questions", {"a", "b", "c", "d", "e"}}, {"answers", {"1", "2", "3", "4", "5"}}}}}};
    if (!appMode.empty()) mode["AppMode"] = appMode;
    return mode;
}

TEST(ContentValidation, AModeTheGameModeScreenCannotPlaceIsALoadError) {
    struct Case {
        const char* name;
        json extra;  // loaded after Level1 by level and Addition by topic
        const char* error;
    };
    // The sheet X-01 is valid in each case, so the one error expected comes from the mode's own
    // fields. The number for AppMode is put in by a lambda called on the spot, since Mode() takes
    // only texts.
    const Case cases[] = {
        {"no app mode", Mode("Doubling", "", "X-01"), "extra.json /AppMode: a text is needed here"},
        {"unknown app mode", Mode("Doubling", "PlayByColour", "X-01"), "extra.json /AppMode: \"PlayByColour\" names no app mode"},
        {"app mode not a text", [] { json m = Mode("Doubling", "", "X-01"); m["AppMode"] = 1; return m; }(),
         "extra.json /AppMode: expected a text, found a number"},
        {"same game mode twice", Mode("Addition", "PlayByTopic", "X-01"),
         "extra.json /GameMode: \"Addition\" is the game mode of first.json already"},
    };
    // Each case has a world and library of its own, already holding Addition with sheet AD-99.
    // That makes the repeated game mode a clash, and shows that a refused file leaves the mode
    // loaded before it in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& log = world.log().Captured();
        app::ContentLibrary content(world.log(), nullptr);
        ASSERT_EQ(content.LoadGameMode(Mode("Addition", "PlayByTopic", "AD-99"), "first.json"), 0);
        EXPECT_EQ(content.LoadGameMode(c.extra, "extra.json"), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << log.entries.back().text;
        EXPECT_EQ(content.gameModes().size(), 1u);
        // The sheets of a refused mode must not be found by their code either.
        EXPECT_FALSE(content.SheetByCode("X-01"));
    }

    // The level group has room for four.
    engine::World world;
    auto& log = world.log().Captured();
    app::ContentLibrary content(world.log(), nullptr);
    const char* levels[] = {"Level1", "Level2", "Level3", "Level4"};
    // Four modes with different names and codes, L-00 to L-03, fill the group, each without error.
    // Halving is refused next although its name and its sheet are fine, purely because it is the
    // fifth.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(content.LoadGameMode(Mode(levels[i], "PlayByLevel", "L-0" + std::to_string(i)), levels[i]), 0);
    EXPECT_EQ(content.LoadGameMode(Mode("Halving", "PlayByLevel", "X-01"), "extra.json"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "extra.json /AppMode: the game-mode screen has room for 4 modes under PlayByLevel"));
    EXPECT_EQ(content.GameModesOf(AppMode::PlayByLevel).size(), 4u);
    // The refused mode is not moved over to the other group.
    EXPECT_TRUE(content.GameModesOf(AppMode::PlayByTopic).empty());
}

// The game-mode buttons shown for each app mode, in order, after a start with that content.
using Buttons = std::vector<std::string>;
std::pair<Buttons, Buttons> ModeButtons(const fs::path& contentFolder) {
    engine::World world;
    auto& log = world.log().Captured();
    app::Options options;
    options.headless = true;
    options.content = contentFolder.string();
    options.profile = (fs::temp_directory_path() / ("fs-content-modes-" + std::to_string(::getpid()))).string();
    app::ConfigureWorld(world, options);
    // The silent backend is put in before the first scene loads, so the start does not depend on a
    // sound device.
    engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
    world.LoadSceneNow(app::FirstScene());
    // Steps at most 120 frames, two seconds of game time, and stops as soon as the title scene is
    // active.
    for (int i = 0; i < 120 && world.scenes().activeSceneName() != "Title Scene"; ++i) world.Step(1.0f / 60.0f);
    // Collects from both groups, whichever app mode was asked for, so a group that wrongly stays
    // visible adds its names and breaks the comparison. Children without a GamemodeSelectionButton
    // are passed over. The single step after the request lets the scene change take place.
    auto shown = [&](AppMode appMode) {
        GameManager::instance.Get()->LoadGameModeSelection(appMode);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(world.scenes().activeSceneName(), "Gamemode");
        Buttons names;
        for (const char* group : {"Canvas/Page/PlayByTopicSelection", "Canvas/Page/PlayByLevelSelection"})
            if (engine::GameObject* g = world.Find(group); g && g->activeInHierarchy())
                for (std::size_t i = 0; i < g->childCount(); ++i)
                    if (g->GetChild(i)->GetComponent<GamemodeSelectionButton>()) names.push_back(g->GetChild(i)->name());
        return names;
    };
    // Braced initialisers are evaluated from left to right, so the topics are always shown first
    // and the levels are then loaded from the Gamemode scene in the same world.
    std::pair<Buttons, Buttons> buttons{shown(AppMode::PlayByTopic), shown(AppMode::PlayByLevel)};
    // A wrong content folder could still show some buttons, so errors logged during the start or
    // the scene changes fail the test as well.
    for (const auto& e : log.entries)
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
    fs::remove_all(options.profile);
    return buttons;
}

TEST(GameModeScreen, OffersTheContentsModesUnderTheirAppModeInFileOrder) {
    const fs::path shipped = app::ContentFolder(app::Options());
    auto [topics, levels] = ModeButtons(shipped);
    EXPECT_EQ(topics, (Buttons{"Addition", "Times_Tables", "Division_Facts", "Doubling", "Halving", "Number_Bonds"}));
    EXPECT_EQ(levels, (Buttons{"Level1", "Level2", "Level3", "Level4"}));

    // Halving moved to the levels in place of Level4, as a file of its own: no code knows of it.
    fs::path content = fs::temp_directory_path() / ("fs-content-moved-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(shipped, content, fs::copy_options::recursive);
    json halving = ReadJson(content / "gamemodes" / "04_halving.json");
    halving["AppMode"] = "PlayByLevel";
    fs::remove(content / "gamemodes" / "04_halving.json");
    // Level4 has to go because the level group takes four modes at most; with it still there
    // Halving would be refused. The new file's prefix 10_ sorts after those of the other levels,
    // which is why Halving is expected last.
    fs::remove(content / "gamemodes" / "09_level4.json");
    std::ofstream(content / "gamemodes" / "10_halving.json") << halving.dump();
    std::tie(topics, levels) = ModeButtons(content);
    EXPECT_EQ(topics, (Buttons{"Addition", "Times_Tables", "Division_Facts", "Doubling", "Number_Bonds"}));
    EXPECT_EQ(levels, (Buttons{"Level1", "Level2", "Level3", "Halving"}));
    fs::remove_all(content);
}

}  // namespace

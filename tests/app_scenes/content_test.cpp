// The shipped content loads without a single complaint, and the loader refuses bad records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<std::string> kLanguages{"English", "Français", "Español", "Deutsch", "Italiano", "Polski"};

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
    auto& log = world.log().Captured();
    app::Options options;
    options.headless = true;
    options.profile = (fs::temp_directory_path() / ("fs-content-test-" + std::to_string(::getpid()))).string();
    app::ConfigureWorld(world, options);
    app::ContentLibrary& content = app::Content(world);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    ASSERT_EQ(content.gameModes().size(), 10u);
    std::set<std::string> codes;
    std::size_t fiveCard = 0, tenCard = 0;
    for (const auto& mode : content.gameModes()) {
        EXPECT_EQ(LanguagesOf(mode->LocalizedName->Localizations), kLanguages) << GameModeName(mode->GameMode);
        EXPECT_TRUE(mode->BackgroundSprite) << GameModeName(mode->GameMode);
        EXPECT_FALSE(mode->HelpScreenText.empty());
        EXPECT_FALSE(mode->List.empty());
        for (const auto& sheet : mode->List) {
            EXPECT_TRUE(codes.insert(sheet->groupCode).second) << sheet->groupCode;
            ASSERT_TRUE(sheet->LocalizedSubGameName.Localizations.has_value()) << sheet->groupCode;
            EXPECT_EQ(LanguagesOf(*sheet->LocalizedSubGameName.Localizations), kLanguages) << sheet->groupCode;
            for (const auto& q : sheet->questions) {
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
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ContentValidation, BadSheetsAreReportedAndLeftOutTheRestLoads) {
    engine::World world;
    auto& log = world.log().Captured();
    app::ContentLibrary content(world.log(), nullptr);
    auto sheet = [](const std::string& code, std::vector<std::string> q, std::vector<std::string> a) {
        return json{{"groupCode", code}, {"subGameName", code}, {"questions", q}, {"answers", a}};
    };
    json doc = {
        {"GameMode", "Halving"},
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
    EXPECT_EQ(content.LoadGameMode(doc, "test.json"), 5);
    ASSERT_EQ(content.gameModes().size(), 1u);
    ASSERT_EQ(content.gameModes()[0]->List.size(), 1u);
    EXPECT_EQ(content.gameModes()[0]->List[0]->groupCode, "OK-01");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json /List/1 (LEN-01): 6 questions but 5 answers"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(FEW-01): 4 different answers, but a round shows 5 cards"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(FEW-10): 9 different answers, but a round shows 10 cards"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(OK-01): the code is used by another sheet already"));

    EXPECT_EQ(content.LoadGameMode(json{{"GameMode", "Juggling"}}, "odd.json"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "odd.json /GameMode: \"Juggling\" names no game mode"));
}

TEST(ContentValidation, AFileThatDoesNotParseIsLeftOutAndTheOthersLoad) {
    fs::path dir = fs::temp_directory_path() / ("fs-content-bad-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "00_broken.json") << "{\"GameMode\": \"Addition\", \"List\": [";
    std::ofstream(dir / "01_fine.json") << R"({"GameMode": "Doubling", "PrimaryColour": [1,0,0], "SecondaryColour": [1,1,1],
        "List": [{"groupCode": "DB-99", "questions": ["Double 1","Double 2","Double 3","Double 4","Double 5"],
                  "answers": ["2","4","6","8","10"]}]})";
    engine::World world;
    auto& log = world.log().Captured();
    app::ContentLibrary content(world.log(), nullptr);
    EXPECT_EQ(content.LoadGameModes(dir), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "00_broken.json: not valid JSON"));
    ASSERT_EQ(content.gameModes().size(), 1u);
    EXPECT_TRUE(content.SheetByCode("DB-99"));
    fs::remove_all(dir);
}

}  // namespace

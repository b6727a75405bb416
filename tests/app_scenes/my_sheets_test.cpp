// A grown-up's sheets folder: sound files become the "My sheets" mode, anything else is skipped
// with its reason, and nothing in the folder can make the game read outside it or stall.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A complete sheet with five questions and five different answers, enough for a round of 5 cards.
// The tests below swap its code by searching for the text MY-07, so that text must stay in it: if
// find came back with npos, replace would throw.
const char* kSevens = R"({"groupCode": "MY-07", "subGameName": "Sevens",
  "questions": ["1 × 7","2 × 7","3 × 7","4 × 7","5 × 7"], "answers": ["7","14","21","28","35"]})";

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line runs. A file that can't be opened gives no error here.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Gives null when the folder's listing has no such name. The loop binds by reference because the
// address of an element is returned, and the address of a loop copy would dangle.
const app::ContentLibrary::SheetFile* FileNamed(const app::ContentLibrary& content, const std::string& name) {
    for (const auto& f : content.mySheetFiles())
        if (f.name == name) return &f;
    return nullptr;
}

TEST(MySheets, SoundFilesMakeTheModeAndEveryOtherIsSkippedWithItsReason) {
    testsupport::TempFolder root;
    const fs::path sheets = root.path() / "sheets";
    fs::create_directories(sheets);
    const fs::path outside = root.path() / "outside.json";
    // A valid sheet, so the link to it is refused for where it leads and not for what it holds.
    Write(outside, kSevens);

    // The letter prefixes set the reading order: this file must take MY-07 before c_twice.json and
    // k_link_in.json ask for it.
    Write(sheets / "a_sevens.json", kSevens);
    Write(sheets / "b_mixed.json", R"({"groupCode": "MY-20", "questions": ["2 × 3","3 × 4","4 × 5","5 × 6","6 × 7"],
        "answers": ["6","12","20","30","42"]})");
    struct Case {
        const char* name;
        std::string text;  // empty: made below
        const char* reason;
    };
    // Each text is meant to fail for one reason. For example, the answers 1, 1, 2, 2, 3 hold only
    // 3 different values for 5 cards, and i_huge.json puts 307,200 spaces before valid JSON, where
    // leading blanks are allowed, so its size is what stops it.
    const Case cases[] = {
        {"c_twice.json", kSevens, "the code is used by another sheet already"},
        {"d_shipped_code.json", std::string(kSevens).replace(std::string(kSevens).find("MY-07"), 5, "TT-07"),
         "the code is used by another sheet already"},
        {"e_number.json", R"({"groupCode": "MY-30", "questions": ["1"], "answers": [1]})", "/answers/0: expected a text"},
        {"f_broken.json", "{\"groupCode\": ", "not valid JSON"},
        {"g_few_answers.json", R"({"groupCode": "MY-31", "questions": ["a","b","c","d","e"], "answers": ["1","1","2","2","3"]})",
         "3 different answers, but a round shows 5 cards"},
        {"h_list.json", "[]", "expected a sheet record (an object), found a list"},
        {"i_huge.json", std::string(300 * 1024, ' ') + kSevens, "a sheet file may have at most"},
    };
    for (const Case& c : cases) Write(sheets / c.name, c.text);
    fs::create_symlink(outside, sheets / "j_link_out.json");
    // A relative link target is resolved from the link's own folder, so this leads to
    // sheets/a_sevens.json.
    fs::create_symlink("a_sevens.json", sheets / "k_link_in.json");
    fs::create_directories(sheets / "l_folder.json");
    // Opening a pipe to read normally blocks until something writes to it. The loader has to check
    // the file type first, or this test would hang.
    ASSERT_EQ(::mkfifo((sheets / "m_pipe.json").c_str(), 0600), 0);
    Write(sheets / "notes.txt", "not a sheet");

    engine::World world;
    auto& log = world.log().Captured();
    app::Options options;
    options.headless = true;
    // The sheets folder is found under the profile folder, so no other option points to it.
    options.profile = root.path().string();
    app::ConfigureWorld(world, options);
    const app::ContentLibrary& content = app::Content(world);

    // Skipped files are the grown-up's to mend, not faults of the game.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const Case& c : cases) {
        const auto* f = FileNamed(content, c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_FALSE(f->loaded) << c.name;
        ASSERT_FALSE(f->reasons.empty()) << c.name;
        // Only a part of the reason is compared, which leaves the exact size limit out of the
        // test.
        EXPECT_NE(f->reasons.front().find(c.reason), std::string::npos) << c.name << ": " << f->reasons.front();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.name)) << c.name;
    }
    const std::pair<const char*, const char*> refused[] = {
        {"j_link_out.json", "a link to a file outside the folder"},
        {"l_folder.json", "a folder, not a file"},
        {"m_pipe.json", "not a regular file"},
        // A link inside the folder is read, and its sheet's code is then taken.
        {"k_link_in.json", "the code is used by another sheet already"},
    };
    for (const auto& [name, reason] : refused) {
        const auto* f = FileNamed(content, name);
        ASSERT_TRUE(f && !f->reasons.empty()) << name;
        EXPECT_NE(f->reasons.front().find(reason), std::string::npos) << name << ": " << f->reasons.front();
    }
    // A name without .json is not even listed, unlike the refused files above.
    EXPECT_FALSE(FileNamed(content, "notes.txt"));

    ASSERT_TRUE(content.mySheets());
    EXPECT_EQ(content.mySheets()->GameMode, GameMode::My_Sheets);
    ASSERT_EQ(content.mySheets()->List.size(), 2u);
    EXPECT_EQ(content.mySheets()->List[0]->groupCode, "MY-07");
    EXPECT_EQ(content.mySheets()->List[1]->groupCode, "MY-20");
    EXPECT_TRUE(FileNamed(content, "a_sevens.json")->loaded);
    // The mode's name comes in every language, and its tile is the last of the topics.
    EXPECT_EQ(content.mySheets()->LocalizedName->Localizations.size(), 6u);
    const auto topics = content.GameModesOf(AppMode::PlayByTopic);
    ASSERT_FALSE(topics.empty());
    EXPECT_EQ(topics.back(), content.mySheets());
    EXPECT_EQ(content.GameModeOfSheet(content.SheetByCode("MY-20")), content.mySheets());
}

TEST(MySheets, AFolderBeyondTheFileCapReadsTheFirstOnesOnly) {
    testsupport::TempFolder root;
    const fs::path sheets = root.path() / "sheets";
    fs::create_directories(sheets);
    // Codes run from MY-00 to MY-51, all different, so the cap alone can turn a file away: 52
    // files, 50 sheets, 2 refused.
    for (int i = 0; i < 52; ++i) {
        char name[32], code[8];
        std::snprintf(name, sizeof name, "s%02d.json", i);
        std::snprintf(code, sizeof code, "MY-%02d", i);
        std::string text = kSevens;
        Write(sheets / name, text.replace(text.find("MY-07"), 5, code));
    }
    engine::World world;
    app::ContentLibrary content(world.log(), nullptr);
    content.LoadMySheets(sheets);
    ASSERT_TRUE(content.mySheets());
    EXPECT_EQ(content.mySheets()->List.size(), 50u);
    ASSERT_EQ(content.mySheetFiles().size(), 52u);
    // Files past the cap still get an entry with a reason, so the last one listed is a refused
    // one.
    EXPECT_NE(content.mySheetFiles().back().reasons.front().find("more than 50 sheet files"), std::string::npos);
}

TEST(MySheets, NoFolderOrAnEmptyOneMakesNoMode) {
    testsupport::TempFolder root;
    engine::World world;
    app::ContentLibrary content(world.log(), nullptr);
    content.LoadMySheets(root.path() / "absent");
    EXPECT_FALSE(content.mySheets());
    // The root exists but holds nothing, which must end the same way as the missing folder before
    // it.
    content.LoadMySheets(root.path());
    EXPECT_FALSE(content.mySheets());
    EXPECT_TRUE(content.mySheetFiles().empty());
}

TEST(MySheets, AGameModeFileCannotClaimTheModeOfOwnSheets) {
    engine::World world;
    auto& log = world.log().Captured();
    app::ContentLibrary content(world.log(), nullptr);
    auto doc = nlohmann::json::parse(R"({"GameMode": "My_Sheets", "AppMode": "PlayByTopic", "PrimaryColour": [1,0,0],
        "SecondaryColour": [1,1,1], "List": []})");
    // The error names the file and the path of the offending field, and the refused mode must not
    // stay in the list.
    EXPECT_EQ(content.LoadGameMode(doc, "mine.json"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mine.json /GameMode"));
    EXPECT_TRUE(content.gameModes().empty());
}

}  // namespace

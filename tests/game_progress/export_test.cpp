// The teachers' export: RFC 4180 fields safe to open in a spreadsheet, the two files, and the
// exit codes for an unknown profile and a file that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Export.h"
#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

// A formula mark counts only as the first character, so "=1+2" gets an apostrophe while "a=b"
// stays as it is. Quoting is a separate step that wraps the result: the HYPERLINK case has its
// apostrophe inside the outer quotes and its inner quotes doubled. A leading tab calls for the
// apostrophe but not for quotes.
TEST(Csv, FieldsAreQuotedAndFormulasDefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"6 × 7", "6 × 7"},
        {"", ""},
        {"Ann, Jo", "\"Ann, Jo\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+2", "'=1+2"},
        {"+44", "'+44"},
        {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(app::CsvField(text), field) << text;
    // The quotes around "b,c" keep its comma from splitting the field, and the record ends in CR
    // LF whatever the platform.
    EXPECT_EQ(app::CsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

// The suffix goes before the last extension only, so "my.class.csv" keeps its first dot, and a
// name without an extension gets the suffix at its end.
TEST(Csv, TheFactsFileSitsBesideTheAnswersFile) {
    EXPECT_EQ(app::FactsFileFor("out/class.csv"), fs::path("out/class-facts.csv"));
    EXPECT_EQ(app::FactsFileFor("class"), fs::path("class-facts"));
    EXPECT_EQ(app::FactsFileFor("my.class.csv"), fs::path("my.class-facts.csv"));
}

// Binary mode keeps each CR LF as written, so the comparisons see the exact bytes. A file that
// cannot be opened reads as no text, which then fails the comparison.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Export : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart, and
    // clearing the folder first drops what a stopped run left behind.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("factsprint_export_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        // Names a teacher might type, made the way the profile screen stores them.
        const std::int64_t first = store->CurrentProfile();
        // This second connection opens the file read-write without creating it, so the store must
        // have made the database and its first profile before this point.
        SQLite::Database db((dir / engine::kProgressFileName).string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE profiles SET name = 'Ann, \"Jo\"' WHERE id = " + std::to_string(first));
        db.exec("INSERT INTO profiles (name, created_ms) VALUES ('=Sam', 0)");
        // SQLite keeps the last inserted row id per connection, so it has to be asked of the one
        // that did the insert.
        const std::int64_t second = db.getLastInsertRowid();
        Play(first, 2, "TT-07", "6 × 7", "42", {{"41", 2400}, {"42", 900}});
        Play(second, 5, "AD-10", "9 + 10", "19", {{"19", 4000}});
    }
    // The store closes its database before the folder is removed, and the error code overload
    // keeps a failed removal from throwing.
    void TearDown() override {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A round started at `minute` past 2026-01-01 00:00 UTC, a tap each second.
    void Play(std::int64_t profile, int minute, const std::string& sheet, const std::string& prompt,
              const std::string& answer, const std::vector<std::pair<std::string, int>>& taps) {
        const std::int64_t started = 1767225600000LL + minute * 60000LL;
        const std::int64_t round = store->BeginRound({profile, sheet, 1, false, 10, started});
        int order = 0;
        for (const auto& [tapped, ms] : taps) {
            ++order;
            // The last value is the game time in seconds, which the export adds to the round's
            // start: the first tap of the round at minute 2 comes out as 00:02:01.
            store->RecordAttempt({round, order, prompt, answer, tapped, tapped == answer, ms, double(order)});
        }
    }

    engine::Log log;
    fs::path dir;
    std::unique_ptr<engine::ProgressStore> store;
};

// Ann's two taps become two lines in the answers file but one in the facts file, with a mean of
// (2400 + 900) / 2 = 1650 ms. Sam's single right answer took 4000 ms, too slow to count as quick,
// so his fact enters box 1 and is due at the moment he answered.
TEST_F(Export, WritesEveryAnswerAndOneLinePerFact) {
    const fs::path file = dir / "class.csv";
    ASSERT_EQ(app::ExportProgress(*store, {"csv", "", file.string()}), 0);
    EXPECT_EQ(Read(file),
              "profile,time_utc,sheet,mode,prompt,right_answer,tapped,correct,ms\r\n"
              "\"Ann, \"\"Jo\"\"\",2026-01-01 00:02:01,TT-07,Times_Tables,6 × 7,42,41,0,2400\r\n"
              "\"Ann, \"\"Jo\"\"\",2026-01-01 00:02:02,TT-07,Times_Tables,6 × 7,42,42,1,900\r\n"
              "'=Sam,2026-01-01 00:05:01,AD-10,Times_Tables,9 + 10,19,19,1,4000\r\n");
    // A wrong answer, then a quick right one: box 2, due a day after it.
    EXPECT_EQ(Read(app::FactsFileFor(file)),
              "profile,mode,prompt,right_answer,answers,right,wrong,mean_ms,box,due_utc,secure,last_answer_utc\r\n"
              "\"Ann, \"\"Jo\"\"\",Times_Tables,6 × 7,42,2,1,1,1650,2,2026-01-02 00:02:02,0,2026-01-01 00:02:02\r\n"
              "'=Sam,Times_Tables,9 + 10,19,1,1,0,4000,1,2026-01-01 00:05:01,0,2026-01-01 00:05:01\r\n");
}

TEST_F(Export, OneProfileByNameAndTheFailures) {
    const fs::path file = dir / "sam.csv";
    ASSERT_EQ(app::ExportProgress(*store, {"csv", "=Sam", file.string()}), 0);
    const std::string answers = Read(file);
    // The profile is chosen by its stored name, "=Sam", but the file holds the defused form with
    // the apostrophe.
    EXPECT_NE(answers.find("'=Sam"), std::string::npos);
    EXPECT_EQ(answers.find("Ann"), std::string::npos);

    // An unknown name must be noticed before the output is opened, or an empty none.csv would be
    // left behind.
    EXPECT_EQ(app::ExportProgress(*store, {"csv", "Nobody", (dir / "none.csv").string()}), 2);
    EXPECT_FALSE(fs::exists(dir / "none.csv"));
    // The export does not create the parent folder; it gives up with 5 and leaves the disk as it
    // was.
    EXPECT_EQ(app::ExportProgress(*store, {"csv", "", (dir / "missing" / "x.csv").string()}), 5);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace

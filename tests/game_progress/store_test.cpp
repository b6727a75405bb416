// The progress store on its file: schema versions, damaged files, folders it cannot write and two
// copies of the game on one database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/Leitner.h"
#include "engine/services/ProgressStore.h"
#include "game/progress/FactSchedule.h"

namespace {

namespace fs = std::filesystem;
using engine::AttemptRecord;
using engine::ProgressStore;
using engine::RoundOutcome;
using engine::RoundStart;

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("factsprint_progress_" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / engine::kProgressFileName;
        log.ClearSinks();
        log.Captured();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove(dir.parent_path(), ec);
    }

    std::unique_ptr<ProgressStore> Open() { return engine::OpenProgressStore(file, log); }

    std::size_t Warnings() { return log.Captured().Count(engine::LogLevel::Warning); }

    int UserVersion() {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return db.execAndGet("PRAGMA user_version").getInt();
    }

    std::vector<fs::path> Aside() {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("progress.sqlite3.corrupt-", 0) == 0) found.push_back(e.path());
        return found;
    }

    // A round of the given taps (true: right) on store s; the texts tell the taps apart.
    static std::int64_t PlayRound(ProgressStore& s, const std::string& code, const std::vector<bool>& taps) {
        RoundStart start{s.CurrentProfile(), code, 1, false, static_cast<double>(taps.size()), 1000};
        std::int64_t round = s.BeginRound(start);
        AttemptRecord a;
        a.round = round;
        int right = 0, wrong = 0;
        for (bool correct : taps) {
            ++a.order;
            a.prompt = code + " prompt " + std::to_string(a.order);
            a.rightAnswer = "7";
            a.tapped = correct ? "7" : "8";
            a.correct = correct;
            a.responseMs = 100 * a.order;
            a.gameTime = a.order;
            (correct ? right : wrong)++;
            a.right = right;
            a.wrong = wrong;
            a.score = right;
            a.atMs = 1000 + a.order;
            s.RecordAttempt(a);
        }
        return round;
    }

    engine::Log log;
    fs::path dir, file;
};

void ExpectWorks(ProgressStore& s) {
    ASSERT_TRUE(s.recording());
    std::int64_t profile = s.CurrentProfile();
    ASSERT_NE(profile, 0);
    std::size_t before = s.Rounds(profile).size();
    std::int64_t round = s.BeginRound({profile, "TT-02", 1, true, 60, 5});
    AttemptRecord a;
    a.round = round;
    a.order = 1;
    a.prompt = "2 × 3";
    a.rightAnswer = "6";
    a.tapped = "6";
    a.correct = true;
    s.RecordAttempt(a);
    EXPECT_EQ(s.Rounds(profile).size(), before + 1);
    EXPECT_EQ(s.Attempts(round).size(), 1u);
}

TEST_F(Store, AMissingOrEmptyFileGetsTheWholeSchemaAndOneFirstRunProfile) {
    for (bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty file" : "no file");
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (emptyFile) std::ofstream(file).flush();
        {
            auto s = Open();
            ASSERT_TRUE(s->recording());
            std::int64_t first = s->CurrentProfile();
            EXPECT_EQ(s->CurrentProfile(), first);
            auto profiles = s->Profiles();
            ASSERT_EQ(profiles.size(), 1u);
            EXPECT_EQ(profiles[0].name, "Player 1");
            ExpectWorks(*s);
        }
        EXPECT_EQ(UserVersion(), 4);
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
        EXPECT_EQ(Warnings(), 0u);
    }
}

// The first schema as the first version of the game wrote it, with a round in it.
TEST_F(Store, AVersionOneDatabaseIsMigratedAndKeepsItsRounds) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE profiles (id INTEGER PRIMARY KEY, name TEXT NOT NULL, picture TEXT NOT NULL DEFAULT '',"
            " created_ms INTEGER NOT NULL, last_played_ms INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE rounds (id INTEGER PRIMARY KEY, profile INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,"
            " sheet_code TEXT NOT NULL, game_mode INTEGER NOT NULL, timed INTEGER NOT NULL, setting REAL NOT NULL,"
            " started_ms INTEGER NOT NULL, ended_ms INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0,"
            " right_count INTEGER NOT NULL DEFAULT 0, wrong_count INTEGER NOT NULL DEFAULT 0,"
            " completed INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE attempts (round INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE, ord INTEGER NOT NULL,"
            " prompt TEXT NOT NULL, right_answer TEXT NOT NULL, tapped TEXT NOT NULL, correct INTEGER NOT NULL,"
            " response_ms INTEGER NOT NULL, game_time REAL NOT NULL, PRIMARY KEY (round, ord)) WITHOUT ROWID;"
            "INSERT INTO profiles VALUES (1, 'Sam', 'fox', 10, 20);"
            "INSERT INTO rounds VALUES (1, 1, 'TT-07', 1, 0, 10, 20, 30, 4, 2, 1, 1);"
            "INSERT INTO attempts VALUES (1, 1, '7 × 3', '21', '24', 0, 900, 0.9);"
            "INSERT INTO attempts VALUES (1, 2, '7 × 3', '21', '21', 1, 1500, 1.5);"
            "PRAGMA user_version = 1;");
    }
    auto s = Open();
    ASSERT_TRUE(s->recording());
    EXPECT_EQ(UserVersion(), 4);
    EXPECT_EQ(s->CurrentProfile(), 1);
    auto rounds = s->Rounds(1);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].sheetCode, "TT-07");
    EXPECT_EQ(rounds[0].outcome, RoundOutcome::Completed);
    auto attempts = s->Attempts(1);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].tapped, "24");
    EXPECT_EQ(attempts[1].responseMs, 1500);
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'attempts_by_prompt'").getInt(), 1);
    // The answers given before count in the facts' figures and the day's.
    auto facts = s->FactTotals(1);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].prompt, "7 × 3");
    EXPECT_EQ(facts[0].answers, 2);
    EXPECT_EQ(facts[0].right, 1);
    EXPECT_EQ(facts[0].lastSeenMs, 20 + 1500);
    EXPECT_EQ(facts[0].medianMs, 1250);
    ASSERT_EQ(facts[0].recent.size(), 2u);
    EXPECT_FALSE(facts[0].recent[0].first);
    EXPECT_TRUE(facts[0].recent[1].first);
    auto days = s->PracticeDays(1, 0);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].answers, 2);
    EXPECT_EQ(days[0].totalMs, 2400);
    // Wrong, then quick and right: box 2, due a day after the second answer.
    auto due = s->DueFacts(1, 1LL << 50);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].box, 2);
    EXPECT_EQ(due[0].rightAnswer, "21");
    EXPECT_EQ(due[0].dueMs, 20 + 1500 + engine::LeitnerBoxes::kDayMs);
    ExpectWorks(*s);
}

// A version 3 file (the totals without the boxes) gets every fact's box from the answers it
// holds, the same as replaying them gives, and the boxes then go on from there.
TEST_F(Store, AVersionThreeDatabaseGetsItsFactsBoxesFromTheAnswersRecorded) {
    // Answers over a few facts and two players, with wrong, slow and quick right ones; the
    // second player's answers share the first's prompts.
    auto answer = [](ProgressStore& s, std::int64_t profile, int rounds) {
        for (int r = 0; r < rounds; ++r) {
            AttemptRecord a;
            a.round = s.BeginRound({profile, "TT-07", 1, false, 10, 1000 + r * engine::LeitnerBoxes::kDayMs});
            for (int i = 0; i < 9; ++i) {
                a.order = i + 1;
                a.prompt = std::to_string((i * 7 + r) % 5) + " × 7";
                a.rightAnswer = std::to_string((i * 7 + r) % 5 * 7);
                a.correct = (i + r + profile) % 4 != 0;
                a.tapped = a.correct ? a.rightAnswer : "1";
                a.responseMs = (i * 3 + r) % 5 == 0 ? 4000 : 900;
                a.gameTime = 2.5 * a.order;
                s.RecordAttempt(a);
            }
        }
    };
    std::vector<engine::ScheduledFact> live;
    std::int64_t first = 0, second = 0;
    {
        auto s = Open();
        first = s->CurrentProfile();
        second = s->AddProfile("Kim", "owl");
        answer(*s, first, 6);
        answer(*s, second, 4);
        live = s->DueFacts(first, 1LL << 50);
    }
    {
        // Back to how version 3 left it.
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX fact_totals_due;"
                "ALTER TABLE fact_totals DROP COLUMN box;"
                "ALTER TABLE fact_totals DROP COLUMN due_ms;"
                "ALTER TABLE fact_totals DROP COLUMN right_answer;"
                "PRAGMA user_version = 3;");
    }
    auto s = Open();
    ASSERT_TRUE(s->recording());
    EXPECT_EQ(UserVersion(), 4);
    for (std::int64_t profile : {first, second}) {
        SCOPED_TRACE(profile);
        FactSchedule replay;
        s->ForEachAttempt(profile, [&replay](const engine::FactAttempt& a) { replay.Add(a); });
        auto migrated = s->DueFacts(profile, 1LL << 50);
        ASSERT_EQ(migrated.size(), replay.Due(1LL << 50).size());
        ASSERT_FALSE(migrated.empty());
        for (const auto& f : migrated) {
            const FactState* state = replay.Find({f.gameMode, f.prompt});
            ASSERT_NE(state, nullptr) << f.prompt;
            EXPECT_EQ(f.box, state->box) << f.prompt;
            EXPECT_EQ(f.dueMs, state->dueMs) << f.prompt;
            EXPECT_EQ(f.rightAnswer, state->rightAnswer) << f.prompt;
        }
        // Not every fact is due at the time of the last answers.
        EXPECT_EQ(s->DueFactCount(profile, 1000), static_cast<int>(replay.Due(1000).size()));
    }
    auto again = s->DueFacts(first, 1LL << 50);
    ASSERT_EQ(again.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(again[i].prompt, live[i].prompt);
        EXPECT_EQ(again[i].box, live[i].box);
        EXPECT_EQ(again[i].dueMs, live[i].dueMs);
    }
    // Recording goes on from the migrated box: a wrong answer sends it back to box 1.
    const auto& fact = again.back();
    AttemptRecord a;
    a.round = s->BeginRound({first, "TT-07", 1, false, 10, 1LL << 40});
    a.order = 1;
    a.prompt = fact.prompt;
    a.rightAnswer = fact.rightAnswer;
    a.tapped = "1";
    a.gameTime = 1;
    s->RecordAttempt(a);
    for (const auto& f : s->DueFacts(first, 1LL << 50))
        if (f.prompt == fact.prompt) {
            EXPECT_EQ(f.box, 1);
            EXPECT_EQ(f.dueMs, (1LL << 40) + 1000);
        }
}

// A file from a later version of the game is left as it is: it is not damaged, only newer.
TEST_F(Store, ANewerSchemaIsLeftAloneAndRecordingIsOff) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE future (x); PRAGMA user_version = 99;");
    }
    auto s = Open();
    EXPECT_FALSE(s->recording());
    EXPECT_EQ(s->CurrentProfile(), 0);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(UserVersion(), 99);
}

TEST_F(Store, ADamagedFileIsMovedAsideAndAFreshOneStarts) {
    const std::string header("SQLite format 3\0", 16);
    const std::pair<const char*, std::string> cases[] = {
        {"text", "this is not a database at all, only some words in a file\n"},
        {"a header and noise", header + std::string(4096, '\x5a')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Captured().entries.clear();
        std::ofstream(file, std::ios::binary) << bytes;
        std::ofstream(file.string() + "-wal", std::ios::binary) << "stale journal";

        auto s = Open();
        ExpectWorks(*s);
        // SQLite may drop a journal it cannot use itself; whatever is kept, the database is.
        fs::path kept;
        for (const fs::path& p : Aside())
            if (p.string().find("-wal") == std::string::npos) kept = p;
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(log.Captured().entries[0].text.find("kept it as"), std::string::npos) << log.Captured().entries[0].text;
    }
}

// Damage beyond the first page passes the check at open and shows only when a write reaches it:
// that run stops recording, and the next one keeps the file aside and starts afresh.
TEST_F(Store, DamageFoundDuringPlayIsKeptAsideAtTheNextStart) {
    {
        auto s = Open();
        PlayRound(*s, "TT-02", std::vector<bool>(50, true));
    }
    const auto size = fs::file_size(file);
    ASSERT_GT(size, 4096u * 3);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);  // everything after the first page, where the schema is
        f << std::string(size - 4096, '\x5a');
    }
    {
        auto s = Open();
        ASSERT_TRUE(s->recording());
        EXPECT_EQ(s->BeginRound({1, "TT-02", 1, true, 60, 5}), 0);
        EXPECT_FALSE(s->recording());
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(log.Captured().entries[0].text.find("next start"), std::string::npos) << log.Captured().entries[0].text;
        EXPECT_TRUE(Aside().empty());
    }
    auto s = Open();
    ExpectWorks(*s);
    EXPECT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Warnings(), 2u);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

TEST_F(Store, AFolderThatCannotBeMadeTurnsRecordingOffWithOneWarning) {
    // A folder cannot be made inside a plain file, whoever runs the test.
    std::ofstream(dir / "file") << "not a folder";
    file = dir / "file" / "data" / engine::kProgressFileName;
    auto s = Open();
    EXPECT_FALSE(s->recording());
    EXPECT_EQ(s->CurrentProfile(), 0);
    EXPECT_EQ(s->BeginRound({1, "TT-02", 1, true, 60, 5}), 0);
    s->RecordAttempt({});
    s->EndRound(1, RoundOutcome::Completed, 1, 1, 0, 6);
    EXPECT_TRUE(s->Profiles().empty());
    EXPECT_EQ(Warnings(), 1u);
}

// A write that fails during play (here: the table is gone under the store) ends recording once;
// later writes are skipped without another line.
TEST_F(Store, AFailedWriteTurnsRecordingOffOnce) {
    auto s = Open();
    std::int64_t round = PlayRound(*s, "TT-02", {true});
    {
        SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
        other.exec("DROP TABLE attempts");
    }
    AttemptRecord a;
    a.round = round;
    a.order = 2;
    for (int i = 0; i < 3; ++i) s->RecordAttempt(a);
    s->EndRound(round, RoundOutcome::Completed, 1, 1, 0, 9);
    EXPECT_FALSE(s->recording());
    EXPECT_EQ(Warnings(), 1u);
}

// Two running copies: both write, each reads what the other wrote, neither migrates twice.
TEST_F(Store, TwoStoresOnOneFileShareIt) {
    auto a = Open();
    auto b = Open();
    ASSERT_TRUE(a->recording());
    ASSERT_TRUE(b->recording());
    EXPECT_EQ(a->CurrentProfile(), b->CurrentProfile());
    std::int64_t ra = PlayRound(*a, "AA", {true, false});
    std::int64_t rb = PlayRound(*b, "BB", {false, true, true});
    a->EndRound(ra, RoundOutcome::Completed, 1, 1, 1, 50);
    EXPECT_EQ(b->Attempts(ra).size(), 2u);
    EXPECT_EQ(a->Attempts(rb).size(), 3u);
    auto rounds = b->Rounds(b->CurrentProfile());
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].outcome, RoundOutcome::Completed);
    EXPECT_EQ(rounds[1].outcome, RoundOutcome::Abandoned);
    EXPECT_EQ(rounds[1].right, 2);
    EXPECT_EQ(rounds[1].wrong, 1);
    for (const auto& e : log.Captured().entries) ADD_FAILURE() << e.text;
}

// While another copy holds the write lock, a tap waits for it instead of failing.
TEST_F(Store, AWriteWaitsForAnotherCopysLock) {
    auto s = Open();
    std::int64_t round = PlayRound(*s, "TT-02", {true});
    SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.exec("COMMIT");
    });
    AttemptRecord a;
    a.round = round;
    a.order = 2;
    a.prompt = "2 × 4";
    s->RecordAttempt(a);
    release.join();
    EXPECT_TRUE(s->recording());
    EXPECT_EQ(s->Attempts(round).size(), 2u);
}

TEST(MemoryStore, RecordsWithoutAFile) {
    engine::Log log;
    auto s = engine::OpenMemoryProgressStore(log);
    ExpectWorks(*s);
}

}  // namespace

// The browser's progress store, a journal of lines read back at the next start: after a reopen
// it answers every question exactly as the SQLite store does for the same play, and a damaged or
// cut-off journal keeps what reads and goes on recording.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "StoreKinds.h"
#include "engine/services/JournalProgressStore.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgressStore;

// Everything a store answers about its players, as one text to compare.
std::string Dump(ProgressStore& s) {
    std::ostringstream out;
    for (const auto& p : s.Profiles()) {
        out << "player " << p.id << " " << p.name << " " << p.picture << " " << p.lastPlayedMs << "\n";
        for (const auto& r : s.Rounds(p.id)) {
            out << " round " << r.id << " " << r.sheetCode << " " << r.gameMode << " " << r.timed << " " << r.setting
                << " " << r.startedMs << " " << r.endedMs << " " << r.score << "/" << r.right << "/" << r.wrong << " "
                << static_cast<int>(r.outcome) << "\n";
            for (const auto& a : s.Attempts(r.id))
                out << "  tap " << a.order << " [" << a.prompt << "] [" << a.rightAnswer << "] [" << a.tapped << "] "
                    << a.correct << " " << a.responseMs << " " << a.gameTime << "\n";
            s.ForEachAttemptOfFactsIn(r.id, [&](const engine::FactAttempt& a) {
                out << "  same fact " << a.round << "." << a.order << "\n";
            });
        }
        s.ForEachAttempt(p.id, [&](const engine::FactAttempt& a) {
            out << " answer " << a.round << "." << a.order << " " << a.sheetCode << " " << a.gameMode << " [" << a.prompt
                << "] " << a.atMs << "\n";
        });
        for (const auto& f : s.FactTotals(p.id)) {
            out << " fact " << f.gameMode << " [" << f.prompt << "] " << f.answers << " " << f.right << " " << f.lastSeenMs
                << " " << f.medianMs;
            for (const auto& [correct, ms] : f.recent) out << " " << correct << ":" << ms;
            out << "\n";
        }
        for (const auto& f : s.DueFacts(p.id, 1LL << 50))
            out << " due " << f.gameMode << " [" << f.prompt << "] " << f.rightAnswer << " " << f.box << " " << f.lastMs
                << " " << f.dueMs << "\n";
        out << " due now " << s.DueFactCount(p.id, 5 * engine::kMsPerDay) << "\n";
        for (const auto& d : s.PracticeDays(p.id, 0))
            out << " day " << d.day << " " << d.answers << " " << d.right << " " << d.totalMs << "\n";
    }
    return out.str();
}

// A few days of play by three players, one renamed, one repictured and one deleted, with texts
// a journal line must carry (tabs, line ends, backslashes) and a round left unfinished.
void Play(ProgressStore& s, int from, int rounds) {
    const std::int64_t ana = s.CurrentProfile();
    std::int64_t ben = 0;
    if (from == 0) {
        ben = s.AddProfile("Ben\tthe\\second", "animals/frog");
        const std::int64_t cy = s.AddProfile("Cy", "animals/owl");
        s.RenameProfile(ana, "Ana\nMaria");
        s.SetProfilePicture(ana, "animals/cat");
        engine::AttemptRecord gone;
        gone.round = s.BeginRound({cy, "TT-03", 1, false, 5, 10});
        gone.order = 1;
        gone.prompt = "3 × 3";
        s.RecordAttempt(gone);
        s.DeleteProfile(cy);
    } else {
        ben = s.Profiles().back().id;
    }
    for (int r = from; r < from + rounds; ++r) {
        const std::int64_t who = r % 3 == 0 ? ben : ana;
        const int mode = r % 4 == 0 ? 7 : 1;
        engine::AttemptRecord a;
        a.round = s.BeginRound({who, r % 2 ? "TT-07" : "LV-02", mode, r % 2 == 0, 60.25, r * engine::kMsPerDay / 2 + 123});
        for (int i = 1; i <= 6; ++i) {
            a.order = i;
            a.prompt = std::to_string((r + i) % 4) + " × 7" + (i == 6 ? "\t\\n" : "");
            a.rightAnswer = std::to_string((r + i) % 4 * 7);
            a.correct = (r * 5 + i) % 3 != 0;
            a.tapped = a.correct ? a.rightAnswer : "9\r9";
            a.responseMs = ((r + i) % 5) * 1100 + 7;
            a.gameTime = i * 1.3337;
            a.score = a.right = i;
            a.wrong = 0;
            a.atMs = 1000 + i;
            s.RecordAttempt(a);
        }
        if (r % 5 != 4) s.EndRound(a.round, engine::RoundOutcome::Completed, 6, 4, 2, 99 + r);
    }
}

class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        log.ClearSinks();
        log.Captured();
    }
    fs::path file() const { return folder.path() / engine::kProgressJournalName; }
    std::unique_ptr<ProgressStore> Open() { return engine::OpenJournalProgressStore(file(), log); }
    std::size_t Warnings() { return log.Captured().Count(engine::LogLevel::Warning); }
    std::string Read() {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void Write(const std::string& text) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << text; }

    storekinds::Folder folder;
    engine::Log log;
};

TEST_F(Journal, AfterAReopenItAnswersAsTheSqliteStoreDoes) {
    auto sqlite = engine::OpenMemoryProgressStore(log);
    Play(*sqlite, 0, 12);
    {
        auto journal = Open();
        Play(*journal, 0, 12);
        EXPECT_EQ(Dump(*journal), Dump(*sqlite));
    }
    auto journal = Open();
    EXPECT_EQ(Dump(*journal), Dump(*sqlite));
    // And it goes on from there: the next ids, the boxes of the facts played before.
    Play(*sqlite, 12, 5);
    Play(*journal, 12, 5);
    journal.reset();
    journal = Open();
    const std::string expected = Dump(*sqlite);
    EXPECT_EQ(Dump(*journal), expected);
    EXPECT_NE(expected.find("due 1"), std::string::npos);
    EXPECT_EQ(Warnings(), 0u);
}

std::size_t RoundsIn(ProgressStore& s) {
    std::size_t rounds = 0;
    for (const auto& p : s.Profiles()) rounds += s.Rounds(p.id).size();
    return rounds;
}

TEST_F(Journal, ADamagedJournalKeepsWhatReadsWarnsOnceAndRecordsOn) {
    std::string firstRounds;  // the store with its first three rounds
    {
        auto s = Open();
        Play(*s, 0, 3);
    }
    const std::string full = Read();
    {
        auto s = Open();
        firstRounds = Dump(*s);
        ASSERT_EQ(RoundsIn(*s), 3u);
    }
    // The last line ends the third round.
    const std::size_t lastStart = full.rfind('\n', full.size() - 2) + 1;
    ASSERT_EQ(full[lastStart], 'E');
    std::string flipped = full;
    flipped[lastStart + 2] ^= 0x01;
    struct Case {
        const char* name;
        std::string text;
        std::size_t roundsKept;
    };
    const Case cases[] = {
        {"cut off in its last line", full.substr(0, full.size() - 7), 3},
        {"a byte changed in the last line", flipped, 3},
        {"noise after the last line", full + "\x01\xff garbage\n\x02", 3},
        {"not a journal at all", std::string("\x89PNG\r\n\x1a\n\x00\x00 IHDR", 15), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        log.Captured().entries.clear();
        {
            auto s = Open();
            ASSERT_TRUE(s->recording());
            EXPECT_EQ(Warnings(), 1u);
            EXPECT_EQ(RoundsIn(*s), c.roundsKept);
            if (c.text.size() > full.size()) {
                EXPECT_EQ(Dump(*s), firstRounds);
            }
            Play(*s, c.roundsKept == 0 ? 0 : 3, 1);
        }
        // What was recorded after the damage reads back whole, with no further warning.
        log.Captured().entries.clear();
        auto s = Open();
        EXPECT_EQ(Warnings(), 0u);
        EXPECT_TRUE(s->recording());
        EXPECT_EQ(RoundsIn(*s), c.roundsKept + 1);
    }
}

// Lines that stop counting: the first player renamed back and forth, and players added, given a
// round and deleted with it.
void Churn(ProgressStore& s, int times) {
    const std::int64_t ana = s.Profiles().front().id;
    for (int i = 0; i < times; ++i) {
        s.RenameProfile(ana, i % 2 ? "Ana" : "Ana\nMaria");
        const std::int64_t dee = s.AddProfile("Dee", "animals/fox");
        engine::AttemptRecord a;
        a.round = s.BeginRound({dee, "TT-02", 1, false, 5, 7});
        a.order = 1;
        a.prompt = "2 × 2";
        s.RecordAttempt(a);
        s.DeleteProfile(dee);
    }
}

// A round whose second tap is recorded before its first, on one fact: the fact's latest answers
// and box follow the order the taps were recorded in, not their numbers.
void LateTap(ProgressStore& s) {
    engine::AttemptRecord a;
    a.round = s.BeginRound({s.Profiles().front().id, "TT-05", 1, false, 5, 3 * engine::kMsPerDay});
    a.prompt = "5 × 5";
    a.rightAnswer = "25";
    for (int order : {2, 1}) {
        a.order = order;
        a.correct = order == 2;
        a.tapped = a.correct ? "25" : "24";
        a.responseMs = order == 2 ? 900 : 4000;
        a.gameTime = order;
        s.RecordAttempt(a);
    }
    s.EndRound(a.round, engine::RoundOutcome::Completed, 1, 1, 1, 5);
}

std::size_t LinesOfKind(const std::string& journal, char kind) {
    std::size_t n = journal.rfind(std::string(1, kind) + "\t", 0) == 0 ? 1 : 0;
    for (std::size_t at = journal.find(std::string("\n") + kind + "\t"); at != std::string::npos;
         at = journal.find(std::string("\n") + kind + "\t", at + 1))
        ++n;
    return n;
}

TEST_F(Journal, RewrittenSmallerItAnswersAsBeforeAndNumbersOnAlike) {
    auto sqlite = engine::OpenMemoryProgressStore(log);
    auto journal = Open();
    for (ProgressStore* s : {sqlite.get(), journal.get()}) {
        Play(*s, 0, 6);
        LateTap(*s);
        Churn(*s, 40);
        Play(*s, 6, 3);
    }
    EXPECT_EQ(Dump(*journal), Dump(*sqlite));
    // The dead lines went: most of the 40 deleted players and renames are no longer there.
    const std::string text = Read();
    EXPECT_LT(LinesOfKind(text, 'X'), 20u);
    EXPECT_LT(LinesOfKind(text, 'N'), 20u);
    journal.reset();
    journal = Open();
    EXPECT_EQ(Dump(*journal), Dump(*sqlite));
    // The next ids follow from the rewritten journal as from the database.
    for (ProgressStore* s : {sqlite.get(), journal.get()}) {
        s->AddProfile("Eve", "animals/bee");
        Play(*s, 9, 2);
    }
    journal.reset();
    journal = Open();
    EXPECT_EQ(Dump(*journal), Dump(*sqlite));
    EXPECT_FALSE(fs::exists(file().string() + ".new"));
    EXPECT_EQ(Warnings(), 0u);
}

// A copy of the store in a child process, killed at random while it churns (so the journal is
// rewritten every few rounds) and plays: the journal reads back whole, with every round the
// child reported.
TEST_F(Journal, AKillWhileItIsRewrittenLeavesAWholeJournal) {
    std::mt19937 random(99);
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE(kill);
        std::error_code ec;
        fs::remove(file(), ec);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto s = Open();
            const std::int64_t keep = s->CurrentProfile();
            for (int rounds = 1;; ++rounds) {
                Churn(*s, 3);
                engine::AttemptRecord a;
                a.round = s->BeginRound({keep, "TT-07", 1, false, 5, rounds});
                for (a.order = 1; a.order <= 5; ++a.order) {
                    a.prompt = std::to_string(a.order) + " × 7";
                    s->RecordAttempt(a);
                }
                s->EndRound(a.round, engine::RoundOutcome::Completed, 5, 5, 0, rounds);
                if (!s->recording() || ::write(fds[1], &rounds, sizeof rounds) != sizeof rounds) ::_exit(2);
            }
        }
        ::close(fds[1]);
        const int wanted = std::uniform_int_distribution<int>(1, 60)(random);
        int last = 0, rounds = 0;
        while (last < wanted && ::read(fds[0], &rounds, sizeof rounds) == sizeof rounds) last = rounds;
        ::kill(child, SIGKILL);
        while (::read(fds[0], &rounds, sizeof rounds) == sizeof rounds) last = rounds;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the recording child stopped by itself";

        log.Captured().entries.clear();
        auto s = Open();
        EXPECT_EQ(Warnings(), 0u);
        const auto played = s->Rounds(s->Profiles().front().id);
        const int ended = static_cast<int>(std::count_if(played.begin(), played.end(), [](const engine::RoundRow& r) {
            return r.outcome == engine::RoundOutcome::Completed;
        }));
        EXPECT_GE(ended, last);
        EXPECT_LE(ended, last + 1);
        for (const auto& r : played) {
            if (r.outcome == engine::RoundOutcome::Completed) {
                EXPECT_EQ(s->Attempts(r.id).size(), 5u);
            }
        }
    }
}

TEST_F(Journal, AFolderThatCannotBeWrittenTurnsRecordingOff) {
    fs::create_directories(file());  // a folder where the journal should be
    auto s = Open();
    EXPECT_FALSE(s->recording());
    EXPECT_EQ(s->CurrentProfile(), 0);
    EXPECT_EQ(Warnings(), 1u);
}

}  // namespace

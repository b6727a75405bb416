// Copies of the game as separate processes on one file: killed at any moment, the file stays
// sound and keeps every tap recorded before the kill; running side by side, neither fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;

// Records taps for ever and reports each one on the pipe once RecordAttempt has returned.
[[noreturn]] void RecordUntilKilled(const fs::path& file, int report) {
    engine::Log log;
    auto store = engine::OpenProgressStore(file, log);
    std::int64_t round = store->BeginRound({store->CurrentProfile(), "TT-07", 1, false, 1000, 1});
    engine::AttemptRecord a{round, 0, "7 × 8", "56", "54"};
    for (;;) {
        ++a.order;
        a.correct = a.order % 3 != 0;
        store->RecordAttempt(a);
        if (!store->recording() || ::write(report, &a.order, sizeof a.order) != sizeof a.order) ::_exit(2);
    }
}

TEST(Crash, EveryTapRecordedBeforeAKillIsKept) {
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / engine::kProgressFileName;
    std::mt19937 random(12345);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RecordUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        // Wait for a random number of taps (1 to 200), then kill without warning.
        const int wanted = std::uniform_int_distribution<int>(1, 200)(random);
        int last = 0, order = 0;
        while (last < wanted && ::read(fds[0], &order, sizeof order) == sizeof order) last = order;
        ::kill(child, SIGKILL);
        // Taps reported after the kill was decided were recorded too; the pipe holds them.
        while (::read(fds[0], &order, sizeof order) == sizeof order) last = order;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the recording child stopped by itself";
        ASSERT_GE(last, wanted);

        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        SQLite::Statement q(db, "SELECT count(*), coalesce(max(ord), 0), min(completed) FROM attempts JOIN rounds ON rounds.id = round WHERE round = (SELECT max(id) FROM rounds)");
        ASSERT_TRUE(q.executeStep());
        const int count = q.getColumn(0).getInt(), highest = q.getColumn(1).getInt();
        // Every reported tap is there, in an unbroken sequence; at most the one in flight more.
        EXPECT_EQ(count, highest);
        EXPECT_GE(highest, last);
        EXPECT_LE(highest, last + 1);
        EXPECT_EQ(q.getColumn(2).getInt(), 0);  // abandoned
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Two processes record at full speed into one file at once: each waits for the other's lock, and
// neither turns recording off.
TEST(TwoProcesses, RecordSideBySide) {
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_two_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / engine::kProgressFileName;
    constexpr int kTaps = 300;
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log log;
            auto store = engine::OpenProgressStore(file, log);
            std::int64_t round = store->BeginRound({store->CurrentProfile(), "TT-07", 1, false, kTaps, 1});
            engine::AttemptRecord a{round, 0, "7 × 8", "56", "56"};
            for (int i = 0; i < kTaps; ++i) {
                ++a.order;
                store->RecordAttempt(a);
            }
            store->EndRound(round, engine::RoundOutcome::Completed, kTaps, kTaps, 0, 2);
            ::_exit(store->recording() ? 0 : 3);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy stopped recording";
    }
    engine::Log log;
    auto store = engine::OpenProgressStore(file, log);
    EXPECT_EQ(store->Profiles().size(), 1u);
    auto rounds = store->Rounds(store->CurrentProfile());
    ASSERT_EQ(rounds.size(), 2u);
    for (const auto& r : rounds) {
        EXPECT_EQ(r.outcome, engine::RoundOutcome::Completed);
        EXPECT_EQ(store->Attempts(r.id).size(), static_cast<std::size_t>(kTaps));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

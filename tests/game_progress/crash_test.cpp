// Copies of the game as separate processes on one file: killed at any moment, the file stays
// sound and keeps every tap recorded before the kill; running side by side, neither fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;

// Records taps for ever and reports how many once RecordAttempt has returned. With a
// `roundLength` each round ends after that many taps (and the log is copied into the file in
// the background while the next one plays); without, one round goes on.
[[noreturn]] void RecordUntilKilled(const fs::path& file, int report, int roundLength = 0) {
    engine::Log log;
    auto store = engine::OpenProgressStore(file, log);
    std::int64_t round = store->BeginRound({store->CurrentProfile(), "TT-07", 1, false, 1000, 1});
    engine::AttemptRecord a{round, 0, "7 × 8", "56", "54"};
    for (int taps = 1;; ++taps) {
        ++a.order;
        a.correct = a.order % 3 != 0;
        store->RecordAttempt(a);
        if (!store->recording() || ::write(report, &taps, sizeof taps) != sizeof taps) ::_exit(2);
        if (roundLength > 0 && a.order == roundLength) {
            store->EndRound(a.round, engine::RoundOutcome::Completed, a.order, a.order, 0, 2);
            a.round = store->BeginRound({store->CurrentProfile(), "TT-07", 1, false, 1000, 1});
            a.order = 0;
        }
    }
}

// Forks a recording child, kills it after a random number of taps and returns how many it
// reported (every one of them recorded before the kill).
int KillWhileRecording(const fs::path& file, std::mt19937& random, int roundLength) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(fds[0]);
        RecordUntilKilled(file, fds[1], roundLength);
    }
    ::close(fds[1]);
    // Wait for a random number of taps (1 to 200), then kill without warning.
    const int wanted = std::uniform_int_distribution<int>(1, 200)(random);
    int last = 0, taps = 0;
    while (last < wanted && ::read(fds[0], &taps, sizeof taps) == sizeof taps) last = taps;
    ::kill(child, SIGKILL);
    // Taps reported after the kill was decided were recorded too; the pipe holds them.
    while (::read(fds[0], &taps, sizeof taps) == sizeof taps) last = taps;
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
        ADD_FAILURE() << "the recording child stopped by itself";
        return -1;
    }
    EXPECT_GE(last, wanted);
    return last;
}

TEST(Crash, EveryTapRecordedBeforeAKillIsKept) {
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / engine::kProgressFileName;
    std::mt19937 random(12345);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const int last = KillWhileRecording(file, random, 0);
        ASSERT_GT(last, 0);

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

// Rounds of ten taps: each round's end sets the copy of the log into the file going on the
// store's own thread, so kills land before, during and after those copies.
TEST(Crash, AKillWhileTheLogIsCopiedKeepsEveryTap) {
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_copy_" + std::to_string(::getpid()));
    std::mt19937 random(678);
    for (int kill = 0; kill < 10; ++kill) {
        SCOPED_TRACE(kill);
        fs::remove_all(dir);
        const fs::path file = dir / engine::kProgressFileName;
        const int last = KillWhileRecording(file, random, 10);
        ASSERT_GT(last, 0);
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        const int kept = db.execAndGet("SELECT count(*) FROM attempts").getInt();
        EXPECT_GE(kept, last);
        EXPECT_LE(kept, last + 1);
        // Every round before the last one ended, with all ten taps (the round of the tap in
        // flight may have ended too).
        const int ended = db.execAndGet("SELECT count(*) FROM rounds WHERE completed = 1").getInt();
        EXPECT_GE(ended, (last - 1) / 10);
        EXPECT_LE(ended, (last + 1) / 10);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM rounds r WHERE completed = 1 AND"
                                " (SELECT count(*) FROM attempts WHERE round = r.id) <> 10").getInt(), 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The log is copied into the database file after a round ends, without a further call: the file
// alone, without its log, soon holds the round.
TEST(Checkpoint, ARoundsEndReachesTheFileItself) {
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_checkpoint_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / engine::kProgressFileName, copy = dir / "copy.sqlite3";
    engine::Log log;
    auto store = engine::OpenProgressStore(file, log);
    const std::int64_t round = store->BeginRound({store->CurrentProfile(), "TT-07", 1, false, 20, 1});
    engine::AttemptRecord a{round, 0, "7 × 8", "56", "56"};
    for (int i = 0; i < 20; ++i) {
        ++a.order;
        store->RecordAttempt(a);
    }
    store->EndRound(round, engine::RoundOutcome::Completed, 20, 20, 0, 2);
    // Until the first copy the file has no tables, and one taken in the middle of a copy may
    // not read: both count as not there yet.
    auto inFileAlone = [&] {
        std::error_code ec;
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(copy.string() + suffix, ec);
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) return -1;
        try {
            SQLite::Database db(copy.string(), SQLite::OPEN_READWRITE);
            return db.execAndGet("SELECT count(*) FROM rounds WHERE completed = 1").getInt();
        } catch (const std::exception&) {
            return -1;
        }
    };
    int ended = inFileAlone();
    for (int wait = 0; wait < 1000 && ended != 1; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = inFileAlone();
    }
    EXPECT_EQ(ended, 1);
    store.reset();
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
            // Why a copy stopped recording, should it.
            log.AddSink(std::make_shared<engine::ConsoleLogSink>());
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

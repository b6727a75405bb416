// Opening the facts map: a player with 100,000 answers (and a second player beside it) on a WAL
// file; timed is everything the screen asks of the store and does with it before it draws: the
// figures of the player's facts and days, and the week's rounds. The budget is 30 ms. Beside it,
// reading every answer of the player, which is what the figures the store keeps spare the map.
//
// Recording one tap in the progress store: the time of RecordAttempt on a file in WAL mode with
// synchronous=NORMAL (as the game keeps it), and on an in-memory database for the floor. Each
// call is timed on its own; reported are the median and the 99th percentile in microseconds,
// the tail being what a frame with a tap may feel. Only the taps are timed, not the round ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"
#include "game/progress/FactSchedule.h"
#include "game/progress/FactsMap.h"

namespace {

constexpr int kTapsPerRound = 200;

void Record(benchmark::State& state, engine::ProgressStore& store) {
    std::int64_t round = store.BeginRound({store.CurrentProfile(), "TT-07", 1, false, 1000, 1});
    engine::AttemptRecord a{round, 0, "7 × 8", "56", "54"};
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        // Rounds of a long session's length: the store checkpoints as each one ends.
        if (a.order == kTapsPerRound) {
            store.EndRound(a.round, engine::RoundOutcome::Completed, a.right, a.right, a.wrong, 2);
            a.round = store.BeginRound({store.CurrentProfile(), "TT-07", 1, false, 1000, 1});
            a.order = a.right = a.wrong = 0;
        }
        ++a.order;
        a.correct = (a.order % 4) != 0;
        a.responseMs = 1200;
        a.gameTime = a.order * 1.2;
        a.right += a.correct;
        a.wrong += !a.correct;
        auto t0 = std::chrono::steady_clock::now();
        store.RecordAttempt(a);
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (!store.recording()) state.SkipWithError("recording turned off");
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        // The slowest tap: the store checkpoints when a round ends, never on a tap.
        state.counters["max_us"] = micros.back();
    }
}

void BM_RecordAttemptWal(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("factsprint_progress_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log log;
    {
        auto store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        Record(state, *store);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_RecordAttemptWal)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RecordAttemptMemory(benchmark::State& state) {
    engine::Log log;
    auto store = engine::OpenMemoryProgressStore(log);
    Record(state, *store);
}
BENCHMARK(BM_RecordAttemptMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Answers of a player who plays the times tables and divisions: rounds of 40 over a year.
void Fill(engine::ProgressStore& store, std::int64_t profile, int answers, std::int64_t nowMs) {
    constexpr int kPerRound = 40;
    const int rounds = answers / kPerRound;
    engine::AttemptRecord a;
    for (int r = 0; r < rounds; ++r) {
        const int mode = 1 + r % 2;
        const std::int64_t started = nowMs - static_cast<std::int64_t>(rounds - r) * 3'600'000LL * 2;
        a.round = store.BeginRound({profile, mode == 1 ? "TT-16" : "DV-16", mode, false, kPerRound, started});
        a.order = 0;
        for (int i = 0; i < kPerRound; ++i) {
            const int x = 1 + (r * 7 + i) % 12, y = 1 + (r * 5 + i * 3) % 12;
            ++a.order;
            a.prompt = mode == 1 ? std::to_string(x) + " × " + std::to_string(y)
                                 : std::to_string(x * y) + " ÷ " + std::to_string(y);
            a.rightAnswer = std::to_string(mode == 1 ? x * y : x);
            a.correct = (r + i) % 5 != 0;
            a.tapped = a.correct ? a.rightAnswer : "0";
            a.responseMs = 800 + (r * 31 + i * 17) % 4000;
            a.gameTime = a.order * 2.0;
            store.RecordAttempt(a);
        }
        store.EndRound(a.round, engine::RoundOutcome::Completed, 0, 0, 0, started + 90'000);
    }
}

void BM_OpenFactsMap(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("factsprint_facts_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log log;
    {
        auto store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        const std::int64_t now = 1'800'000'000'000LL;
        const std::int64_t player = store->CurrentProfile();
        const std::int64_t other = store->AddProfile("Other", "animals/owl");
        Fill(*store, other, 20'000, now);
        Fill(*store, player, static_cast<int>(state.range(0)), now);
        // Read as the next start finds the file: its log copied in when the store closed.
        store.reset();
        store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        std::size_t facts = 0;
        for (auto _ : state) {
            progress::FactsMap map = progress::BuildFactsMap(*store, player, now);
            progress::WeekSummary week = progress::SummariseWeek(store->Rounds(player), now);
            facts = map.facts.size();
            benchmark::DoNotOptimize(week);
        }
        state.counters["facts"] = static_cast<double>(facts);
        if (!store->recording()) state.SkipWithError("recording turned off");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenFactsMap)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every answer of the same player read and dropped.
void BM_ReadAnswers(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("factsprint_answers_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log log;
    {
        auto store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        const std::int64_t player = store->CurrentProfile();
        Fill(*store, player, static_cast<int>(state.range(0)), 1'800'000'000'000LL);
        store.reset();
        store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        for (auto _ : state) {
            std::int64_t n = 0;
            store->ForEachAttempt(player, [&n](const engine::FactAttempt& a) { n += a.responseMs; });
            benchmark::DoNotOptimize(n);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ReadAnswers)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A player's answers over 300 facts, a fifth of them wrong and some slow.
void FillPractice(engine::ProgressStore& store, std::int64_t profile, int answers) {
    engine::AttemptRecord a;
    for (int i = 0; i < answers; ++i) {
        if (i % kTapsPerRound == 0) {
            if (a.round) store.EndRound(a.round, engine::RoundOutcome::Completed, 0, 0, 0, 2);
            a.round = store.BeginRound({profile, "TT-07", 1, false, 1000, 1000LL * i});
            a.order = 0;
        }
        ++a.order;
        a.prompt = std::to_string(i % 300) + " × 7";
        a.rightAnswer = std::to_string(i % 300 * 7);
        a.correct = i % 5 != 0;
        a.tapped = a.correct ? a.rightAnswer : "1";
        a.responseMs = 800 + (i % 7) * 500;
        a.gameTime = a.order;
        store.RecordAttempt(a);
    }
}

// The app-mode screen's badge, the number of facts due. Arg 0: the answers recorded, over 300
// facts; arg 1: 0 replays every answer into the practice boxes (as the screen did before the
// store kept the boxes), 1 asks the store's running totals.
void BM_DueFacts(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("factsprint_due_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log log;
    {
        auto store = engine::OpenProgressStore(dir / engine::kProgressFileName, log);
        const std::int64_t profile = store->CurrentProfile();
        FillPractice(*store, profile, static_cast<int>(state.range(0)));
        const bool totals = state.range(1) != 0;
        std::size_t due = 0;
        for (auto _ : state) {
            if (totals) {
                due = static_cast<std::size_t>(store->DueFactCount(profile, 1LL << 50));
            } else {
                FactSchedule schedule;
                store->ForEachAttempt(profile, [&schedule](const engine::FactAttempt& a) { schedule.Add(a); });
                due = schedule.Due(1LL << 50).size();
            }
            benchmark::DoNotOptimize(due);
        }
        state.counters["due"] = static_cast<double>(due);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DueFacts)->ArgsProduct({{1000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

// A round's end on the game's WAL file, for a player with 20,000 answers: the call the end
// screen waits for. Each iteration plays a round of Arg(0) taps (not timed) and times EndRound
// alone; reported are its median and slowest in milliseconds and the log's size as the round
// ends (each tap is a commit, so a round of 200 leaves megabytes in the log). Start a copy of
// the game's soak run or another disk-heavy job beside it to see the times under load.
void BM_EndRoundWal(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("factsprint_endround_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / engine::kProgressFileName;
    engine::Log log;
    {
        // The history recorded without a pause (no child plays like that) and closed, which
        // copies the log into the file: the timed rounds start as a session does.
        auto store = engine::OpenProgressStore(file, log);
        const std::int64_t player = store->CurrentProfile();
        Fill(*store, player, 20'000, 1'800'000'000'000LL);
        store.reset();
        store = engine::OpenProgressStore(file, log);
        const int taps = static_cast<int>(state.range(0));
        std::vector<double> millis;
        double walKb = 0;
        engine::AttemptRecord a;
        for (auto _ : state) {
            a.round = store->BeginRound({player, "TT-16", 1, false, 1000, 1'800'000'000'000LL});
            for (a.order = 1; a.order <= taps; ++a.order) {
                a.prompt = std::to_string(1 + a.order % 12) + " × 7";
                a.rightAnswer = std::to_string((1 + a.order % 12) * 7);
                a.correct = a.order % 4 != 0;
                a.responseMs = 900 + a.order % 7 * 300;
                a.gameTime = a.order * 1.5;
                store->RecordAttempt(a);
            }
            std::error_code ec;
            walKb = std::max(walKb, static_cast<double>(fs::file_size(file.string() + "-wal", ec)) / 1024);
            auto t0 = std::chrono::steady_clock::now();
            store->EndRound(a.round, engine::RoundOutcome::Completed, taps, taps, 0, 2);
            auto t1 = std::chrono::steady_clock::now();
            millis.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            // The end screen, before the next round begins: the moment the store copies its
            // log into the file.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        if (!store->recording()) state.SkipWithError("recording turned off");
        std::sort(millis.begin(), millis.end());
        if (!millis.empty()) {
            state.counters["median_ms"] = millis[millis.size() / 2];
            state.counters["max_ms"] = millis.back();
        }
        state.counters["wal_kb"] = walKb;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_EndRoundWal)->Arg(40)->Arg(200)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Recording one tap in the progress store: the time of RecordAttempt on a file in WAL mode with
// synchronous=NORMAL (as the game keeps it), and on an in-memory database for the floor. Each
// call is timed on its own; reported are the median and the 99th percentile in microseconds,
// the tail being what a frame with a tap may feel. Only the taps are timed, not the round ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"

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

}  // namespace

BENCHMARK_MAIN();

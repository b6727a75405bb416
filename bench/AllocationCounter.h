#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/core/World.h"

// Counts heap allocations made through the global operator new in this program.
// Link AllocationCounter.cpp (the fs_bench_alloc library) into the benchmark binary.
namespace bench {

std::size_t AllocationCount();

// Steps the world once per benchmark iteration at 60 frames a second and reports the heap
// allocations per frame as the "allocs_per_frame" counter.
inline void MeasureSteadyFrames(benchmark::State& state, engine::World& world) {
    std::size_t frames = 0;
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    const std::size_t allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench

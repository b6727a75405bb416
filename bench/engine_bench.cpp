// A world of 1,000 objects, each with a component that updates every frame, and 100 routines
// waiting on WaitSeconds: the cost of one steady-state frame and its heap allocations.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += world().time().deltaTime() * 90.0f; }
};

struct Pulser : engine::Component {
    int pulses = 0;
    engine::Routine Pulse(float seconds) {
        while (true) {
            co_await engine::WaitSeconds(seconds);
            ++pulses;
        }
    }
};

void BuildWorld(engine::World& world) {
    engine::World::BuildScope scope(world);
    engine::GameObject* root = world.CreateObject("Root");
    for (int i = 0; i < 1000; ++i) world.CreateObject("Spinner", root)->AddComponent<Spinner>();
    world.CreateObject("Pulsers", root);
}

void StartPulsers(engine::World& world) {
    auto holder = world.Find("Root/Pulsers");
    for (int i = 0; i < 100; ++i) {
        auto p = world.CreateObject("Pulser", holder)->AddComponent<Pulser>();
        p->StartRoutine(p->Pulse(0.05f + 0.01f * (i % 10)));
    }
}

void BM_SteadyFrame(benchmark::State& state) {
    engine::World world;
    BuildWorld(world);
    StartPulsers(world);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // past every first-frame cost

    bench::MeasureSteadyFrames(state, world);
    state.counters["components"] = static_cast<double>(world.componentCount());
    state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Steps a world in a loop with no display until the world, a signal or the frame limit ends it.
 */
#include "backends/headless/HeadlessRunner.h"

#include <atomic>
#include <csignal>

#include "engine/core/World.h"

namespace backends {

namespace {
std::atomic<bool> stopRequested{false};
extern "C" void OnStopSignal(int) { stopRequested.store(true); }
}  // namespace

bool StopRequested() { return stopRequested.load(); }

void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

std::uint64_t RunHeadless(engine::World& world, float stepSeconds, std::uint64_t frameLimit) {
    std::uint64_t frames = 0;
    // All three conditions are tested before a step, so a world already asking to quit runs zero
    // frames, and a signal lets the current step finish.
    while (!world.quitRequested() && !StopRequested() && (frameLimit == 0 || frames < frameLimit)) {
        world.Step(stepSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace backends

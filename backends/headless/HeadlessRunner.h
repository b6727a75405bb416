#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace backends {

// Runs the world with no window and no sound at a fixed time step, until the game asks to quit,
// a stop signal arrives, or the frame limit (0: none) is reached. Returns the frames run.
std::uint64_t RunHeadless(engine::World& world, float stepSeconds, std::uint64_t frameLimit);

// Set by SIGINT / SIGTERM; front-ends poll it and quit cleanly.
bool StopRequested();
void InstallStopHandlers();

}  // namespace backends

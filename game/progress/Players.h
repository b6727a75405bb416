#pragma once

// Who plays: the player chosen on "Who's playing?" is kept in the preferences, so the next run
// records to the same one. The round settings stay the device's, whoever plays.

#include <cstdint>

namespace engine {
class World;
}

namespace progress {

inline constexpr const char* kPlayerKey = "Player";

// The player chosen last, while it exists, else the store's own (the one played last, or a
// first-run "Player 1"). 0 when recording is off or there is no store.
std::int64_t CurrentPlayer(engine::World& world);

// Makes `id` the player from now on, in the store and in the saved preferences.
void ChoosePlayer(engine::World& world, std::int64_t id);

}  // namespace progress

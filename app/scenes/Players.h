#pragma once

// The players: "Who's playing?" after the title's Play when more than one child plays on this
// device, making a new player (a name and a picture), and the grown-ups' care of them (rename,
// delete, the facts map), which is reached only through the grown-ups' lock.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// The animal pictures a player can have, by sprite name.
const std::vector<std::string>& PlayerPictures();

// The title's Play: "Who's playing?" when there is more than one player, else on to the modes.
void PlayFromTitle(engine::World& world);

// The grown-ups' list of players.
void OpenPlayersManager(engine::World& world);

// "Players" ("Who's playing?") and "Progress" (one player's facts map).
void RegisterPlayerScenes(engine::World& world);

// Opens the facts map of a player.
void ShowProgress(engine::World& world, std::int64_t profile);
// The player the facts map shows.
std::int64_t ShownProfile(engine::World& world);

}  // namespace app

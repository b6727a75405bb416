#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

// The scene to open first for these options; reports on standard error and gives nothing when
// the options name a scene or a sheet that does not exist.
std::optional<std::string> FirstSceneFor(engine::World& world, const Options& options);

// Steps that follow the first scene's build (such as going straight into a sheet's round).
void AfterFirstScene(engine::World& world, const Options& options);

}  // namespace app

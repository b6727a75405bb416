#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

// Where preferences and data live for these options.
std::filesystem::path ConfigFolder(const Options& options);
std::filesystem::path DataFolder(const Options& options);

// Sets up a world the way the game runs: services, preference file, scenes.
void ConfigureWorld(engine::World& world, const Options& options);

// The scene the app opens with.
const char* FirstScene();

}  // namespace app

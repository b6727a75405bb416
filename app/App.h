#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class ContentLibrary;

// Where preferences, data and content live for these options.
std::filesystem::path ConfigFolder(const Options& options);
std::filesystem::path DataFolder(const Options& options);
std::filesystem::path ContentFolder(const Options& options);

// Sets up a world the way the game runs: log, random source, preferences, clients, UI and
// layout, pictures, text measurement, the content library and the scenes. Sound is set up by
// the front-end (silent when headless).
void ConfigureWorld(engine::World& world, const Options& options);

// The world's content library (set up by ConfigureWorld).
ContentLibrary& Content(engine::World& world);

// The scene the app opens with.
const char* FirstScene();

}  // namespace app

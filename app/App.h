#pragma once

#include <filesystem>
#include <optional>
#include <string>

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

// The feedback service's base address for this run: --feedback-url, then the environment
// variable FACTSPRINT_FEEDBACK_URL, then the address built in (the CMake cache variable
// FACTSPRINT_FEEDBACK_URL, empty unless set). Empty: feedback is not set up.
std::string FeedbackAddress(const Options& options);

// The address ConfigureWorld chose, kept as a world service for the scene that creates the
// feedback manager.
struct FeedbackSetting {
    std::string address;
};
const std::string& FeedbackAddress(const engine::World& world);

// Sets up a world the way the game runs: log, random source, preferences, clients, UI and
// layout, pictures, text measurement, the content library and the scenes. Sound is set up by
// the front-end (silent when headless).
void ConfigureWorld(engine::World& world, const Options& options);

// The platform's share of ConfigureWorld: preferences, analytics, progress store, HTTP client,
// clipboard, text entry and text measurement. One definition per platform (desktop, browser).
void InstallPlatformServices(engine::World& world, const Options& options);

// The world's content library (set up by ConfigureWorld).
ContentLibrary& Content(engine::World& world);

// The copy of layout file `name` (without ".json") the program was built with, if it has one.
std::optional<std::string> BuiltInLayout(const std::string& name);

// The scene the app opens with.
const char* FirstScene();

}  // namespace app

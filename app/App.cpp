#include "app/App.h"

#include <cstdlib>

#include "app/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/prefs/FilePreferenceStore.h"

namespace app {

namespace fs = std::filesystem;

static fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "factsprint";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback / "factsprint";
    return fs::current_path() / "factsprint";
}

fs::path ConfigFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : fs::path(options.profile);
}

fs::path DataFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : fs::path(options.profile);
}

void ConfigureWorld(engine::World& world, const Options& options) {
    world.log().AddSink(std::make_shared<engine::ConsoleLogSink>());
    if (options.seed) world.SetRandom(std::make_unique<engine::DefaultRandom>(*options.seed));
    world.SetPrefs(std::make_unique<engine::FilePreferenceStore>(ConfigFolder(options) / "prefs.json", world.log()));
    RegisterScenes(world);
}

const char* FirstScene() { return "Start"; }

}  // namespace app

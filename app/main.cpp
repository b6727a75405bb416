#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "app/CommandLine.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseCommandLine(argc, argv, options)) return *exitCode;

    engine::World world;
    app::ConfigureWorld(world, options);

    if (options.listScenes) {
        for (int i = 0; i < world.scenes().sceneCount(); ++i) std::printf("%d %s\n", i, world.scenes().NameOf(i).c_str());
        return 0;
    }

    const std::string first = options.scene.empty() ? app::FirstScene() : options.scene;
    if (!world.scenes().Has(first)) {
        std::fprintf(stderr, "factsprint: there is no scene called \"%s\" (--list-scenes shows them)\n", first.c_str());
        return 2;
    }

    if (!options.headless) {
        if (!HasDisplay()) {
            std::fprintf(stderr,
                         "factsprint: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "run it headless with: factsprint --headless\n");
            return 3;
        }
        std::fprintf(stderr, "factsprint: the window front-end is not built yet; running headless\n");
    }

    backends::InstallStopHandlers();
    world.LoadSceneNow(first);
    backends::RunHeadless(world, 1.0f / 60.0f, options.frames);
    world.Shutdown();
    // A clean quit keeps the preferences.
    world.prefs().Save();
    return 0;
}

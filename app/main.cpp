#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Launch.h"
#include "app/automation/AutomationDriver.h"
#include "app/content/ContentCommand.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Speech.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

std::string TakeScreenshot(engine::World& world, const std::string& path) {
    try {
        backends::Screenshot(world, path);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "content") return app::RunContentCommand(argc - 1, argv + 1);
#ifdef __GLIBC__
    // Pictures, glyph runs and sound buffers come and go with the screens, in blocks of tens of
    // kilobytes to megabytes. Mapped on their own, they go back to the system when freed; glibc's
    // default would raise this bound as they are freed and keep them in a heap that only grows.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    app::Options options;
    if (auto exitCode = app::ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.exportRequest) return app::RunExport(options, *options.exportRequest);

    if (!options.headless && !options.listScenes && !HasDisplay()) {
        std::fprintf(stderr,
                     "factsprint: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run it without a window with: factsprint --headless\n");
        return 3;
    }

    engine::World world;
    // Attached before start-up, so the driver's "log" answers with start-up's lines too.
    std::shared_ptr<engine::RecentLogSink> automationLog;
    if (options.automation) {
        automationLog = app::AutomationDriver::MakeLog();
        world.log().AddSink(automationLog);
    }
    app::ConfigureWorld(world, options);

    if (options.listScenes) {
        for (int i = 0; i < world.scenes().sceneCount(); ++i) std::printf("%d %s\n", i, world.scenes().NameOf(i).c_str());
        return 0;
    }
    auto first = app::FirstSceneFor(world, options);
    if (!first) return 2;

    backends::InstallStopHandlers();
    std::unique_ptr<backends::SdlFrontEnd> window;
    engine::DeferredAudioBackend* deferredAudio = nullptr;  // owned by the world's audio
    // Sound starts silent; a window opens its audio device on a worker thread once its first
    // frame is on screen, since opening it can take longer than everything else before that
    // frame. What plays meanwhile is kept and started when the device is open.
    engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
    // No voice until a window has its first frame on screen: setting espeak-ng up takes a few
    // milliseconds. A headless run keeps none, so it reads nothing.
    engine::Speech::Install(world, std::make_unique<engine::NullSynthesizer>());
    if (!options.headless) {
        backends::WindowOptions w;
        w.width = options.width;
        w.height = options.height;
        w.softwareRenderer = options.software;
        w.safeLeft = options.safeArea[0];
        w.safeTop = options.safeArea[1];
        w.safeRight = options.safeArea[2];
        w.safeBottom = options.safeArea[3];
        w.dpi = options.dpi;
        w.frameLimit = options.frames;
        // The start-up scenes pass in a frame or two: the title is the first frame shown.
        w.quietScenes = {"Boot", "Start"};
        try {
            window = std::make_unique<backends::SdlFrontEnd>(world, w);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "factsprint: %s\n", e.what());
            return 4;
        }
        auto audio = backends::CreateDeferredSdlAudioBackend(world.log(), &world.mainThread(), false);
        deferredAudio = audio.get();
        engine::AudioSystem::Install(world, std::move(audio));
    }

    world.LoadSceneNow(*first);
    if (window) {
        // Until the first frame is on screen (the start-up scenes present none).
        for (int frame = 0; frame < 8 && window->framesPresented() == 0; ++frame) window->FixedFrame(1.0f / 60.0f);
        deferredAudio->Open();
        engine::Speech::Install(world, engine::MakeEspeakSynthesizer(world.log()));
    }
    app::AfterFirstScene(world, options);

    int status = 0;
    // The end of every run: the last frame's picture if asked for, a clean shut-down, and the
    // final save. Returns why that save failed, empty when it worked.
    bool finished = false;
    auto finish = [&]() -> std::string {
        if (finished) return {};
        finished = true;
        if (!options.screenshot.empty()) {
            std::string error = TakeScreenshot(world, options.screenshot);
            if (!error.empty()) {
                std::fprintf(stderr, "factsprint: %s\n", error.c_str());
                status = 5;
            }
        }
        world.Shutdown();
        window.reset();
        // A clean quit keeps the preferences.
        return world.prefs().Save() ? std::string() : world.prefs().saveError();
    };

    if (options.automation) {
        app::AutomationDriver::Hooks hooks;
        hooks.screenshot = [&world](const std::string& path) { return TakeScreenshot(world, path); };
        if (window) {
            hooks.frame = [&window](float dt) { window->FixedFrame(dt); };
            hooks.resize = [&window](int w, int h) { window->Resize(w, h); };
        }
        // "quit" answers once the final save has been tried, so the answer can tell.
        hooks.quit = finish;
        app::AutomationDriver driver(world, std::move(hooks), automationLog);
        driver.Run(std::cin, std::cout);
    } else if (window) {
        window->Run();
    } else {
        backends::RunHeadless(world, 1.0f / 60.0f, options.frames);
    }
    finish();
    return status;
}

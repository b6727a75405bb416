#pragma once

#include <time.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace bench {

// CPU time of the calling thread: what a frame costs, whatever else the machine runs.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The real app in-process, headless and silent, on a profile folder of its own under the temp
// folder: started from its first scene and run until the title shows.
class HeadlessApp {
public:
    explicit HeadlessApp(const std::string& profileName) {
        profile_ = std::filesystem::temp_directory_path() / profileName;
        std::filesystem::create_directories(profile_);
        app::Options options;
        options.headless = true;
        options.seed = 7;
        options.profile = profile_.string();
        app::ConfigureWorld(world, options);
        world.log().ClearSinks();
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow(app::FirstScene());
        for (int i = 0; i < 600 && world.scenes().activeSceneName() != "Title Scene"; ++i) world.Step(1.0f / 60.0f);
        if (world.scenes().activeSceneName() != "Title Scene") throw std::runtime_error("the title never showed");
    }
    ~HeadlessApp() {
        world.Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(profile_, ec);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::World world;

private:
    std::filesystem::path profile_;
};

}  // namespace bench

// The game under node with no page: the automation protocol over standard input and output,
// at a fixed time step, for comparing the browser build's behaviour with the desktop's.
//   node factsprint-automation.js [--seed N] [--sheet CODE] [--size WxH] [--content DIR]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "app/App.h"
#include "app/Launch.h"
#include "app/automation/AutomationDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

template <class T>
bool Number(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    options.headless = true;
    options.automation = true;
    options.profile = "/tmp/factsprint-node";
    // The build's copy of the content, whose sounds are baked.
    options.content = FS_WEB_CONTENT;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i], value = argv[i + 1];
        std::uint32_t seed = 0;
        if (flag == "--seed" && Number(value, seed)) {
            options.seed = seed;
        } else if (flag == "--sheet") {
            options.sheet = std::string(value);
        } else if (flag == "--content") {
            options.content = std::string(value);
        } else if (flag == "--size") {
            const auto x = value.find('x');
            if (x == std::string_view::npos || !Number(value.substr(0, x), options.width) ||
                !Number(value.substr(x + 1), options.height)) {
                std::fprintf(stderr, "factsprint: --size wants WxH\n");
                return 1;
            }
        } else {
            std::fprintf(stderr, "factsprint: unknown option %s\n", argv[i]);
            return 1;
        }
    }
    engine::World world;
    auto log = app::AutomationDriver::MakeLog();
    world.log().AddSink(log);
    app::ConfigureWorld(world, options);
    engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
    auto first = app::FirstSceneFor(world, options);
    if (!first) return 2;
    world.LoadSceneNow(*first);
    app::AfterFirstScene(world, options);
    app::AutomationDriver driver(world, {}, log);
    driver.Run(std::cin, std::cout);
    world.Shutdown();
    return 0;
}

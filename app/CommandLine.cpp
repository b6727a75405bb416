#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/platform/AppInfo.h"

namespace app {

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"Fact Sprint: a maths-facts practice game", "factsprint"};
    cli.set_version_flag("--version", engine::AppInfo::Current().version);
    cli.add_flag("--headless", options.headless, "Run with no window and no sound, at a fixed time step");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)");
    std::uint32_t seed = 0;
    auto seedOpt = cli.add_option("--seed", seed, "Fix the random source");
    cli.add_option("--profile", options.profile, "Keep preferences and data in this folder");
    cli.add_option("--scene", options.scene, "Start in this scene");
    cli.add_flag("--list-scenes", options.listScenes, "Print the scene names and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) options.seed = seed;
    return std::nullopt;
}

}  // namespace app

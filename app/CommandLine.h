#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::uint64_t frames = 0;         // 0: run until quit
    std::optional<std::uint32_t> seed;
    std::string profile;              // one folder for preferences and data
    std::string scene;                // first scene instead of the usual one
    bool listScenes = false;
};

// Parses the command line. Returns the exit code when the program should stop at once
// (--help, --version, a bad option).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace app

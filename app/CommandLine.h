#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Export.h"

namespace app {

struct Options {
    bool headless = false;
    bool automation = false;
    bool dev = false;
    bool software = false;
    bool reduceMotion = false;  // decorative motion off for this run
    std::uint64_t frames = 0;  // 0: run until quit
    std::optional<std::uint32_t> seed;
    std::string profile;     // one folder for preferences and data
    std::string scene;       // first scene instead of the usual one
    std::string sheet;       // start straight into the round of this sheet
    std::string screenshot;  // PNG of the last frame, written on exit
    std::string content;     // content folder
    int width = 1280;
    int height = 720;
    std::array<float, 4> safeArea{0, 0, 0, 0};  // left, top, right, bottom insets in pixels
    float dpi = 0;                               // pixel density to report; 0: the display's own
    bool listScenes = false;
    std::optional<std::string> feedbackUrl;  // the feedback service's base address; given empty: none
    std::string feedbackCa;                  // a CA bundle to trust for it instead of the system's
    std::optional<ExportRequest> exportRequest;  // `factsprint export ...`: export, then stop
};

// Parses the command line. Returns the exit code when the program should stop at once
// (--help, --version, a bad option).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace app

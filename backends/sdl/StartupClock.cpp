/*
 * Measures start-up by taking the process's start tick from /proc and subtracting it from the
 * clock that counts since boot, then writes the figure to standard error. The two reporting
 * functions write whenever they are called. The environment variable is read only by
 * FirstFrameReportWanted, so a caller has to ask it first.
 */
#include "backends/sdl/StartupClock.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace backends {

namespace {

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

}  // namespace

double MillisecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name (field 2) is in parentheses and may hold spaces; the start time is
    // field 22, the 20th after the closing parenthesis.
    auto close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    // Skips fields 3 to 21, which leaves field 22 as the next one read.
    for (int i = 0; i < 19 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1.0;
    long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The start time counts from boot, suspend included.
    if (perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    // With 100 ticks a second, a start tick of 5000 is 50 s after boot; read at 50.25 s, that
    // gives 250 ms.
    return (Seconds(now) - static_cast<double>(ticks) / static_cast<double>(perSecond)) * 1000.0;
}

bool FirstFrameReportWanted() {
    const char* v = std::getenv("FACTSPRINT_REPORT_FIRST_FRAME");
    return v && std::strcmp(v, "1") == 0;
}

namespace {

// A start time that could not be read is still reported, as -1 ms, beside the wall clock.
void Report(const std::string& what) {
    double ms = MillisecondsSinceProcessStart();
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::fprintf(stderr, "first %s presented after %.0f ms (clock %.6f)\n", what.c_str(), ms, Seconds(wall));
    std::fflush(stderr);
}

}  // namespace

void ReportFirstFramePresented() { Report("frame"); }

void ReportFirstPaintedFramePresented(const char* scene) {
    // A null or empty scene drops the "of" part.
    Report(scene && *scene ? std::string("painted frame of ") + scene : std::string("painted frame"));
}

}  // namespace backends

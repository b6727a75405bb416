/*
 * Builds the version and operating system strings once, from a compile-time macro, uname and
 * /etc/os-release, and hands out copies of that result.
 */
#include "engine/platform/AppInfo.h"

#include <sys/utsname.h>

#include <fstream>

#ifndef FACTSPRINT_VERSION
#define FACTSPRINT_VERSION "0.0.0"
#endif

namespace engine {

static std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // The key and its equals sign take 12 characters; what follows may still be in quotes,
            // which the next line strips.
            std::string v = line.substr(12);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    // Without the file or the line the name is empty, and Read leaves out the brackets.
    return {};
}

AppInfo AppInfo::Current() {
    // Read once per process: every World asks, and the answer does not change.
    static const AppInfo current = Read();
    return current;
}

AppInfo AppInfo::Read() {
    AppInfo info;
    info.version = FACTSPRINT_VERSION;
    utsname u{};
    if (uname(&u) == 0)
        info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    else
        info.operatingSystem = "Unknown";
    std::string distro = DistributionName();
    if (!distro.empty()) info.operatingSystem += " (" + distro + ")";
    return info;
}

}  // namespace engine

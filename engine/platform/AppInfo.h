#pragma once

#include <string>

namespace engine {

struct AppInfo {
    std::string version;          // the project version, "0.1.0"
    std::string operatingSystem;  // "Linux 6.1.0 x86_64 (Debian GNU/Linux 12 (bookworm))"
    // A development run (--dev): events are logged, not recorded.
    bool developmentBuild = false;

    // The running program's values.
    static AppInfo Current();

private:
    static AppInfo Read();
};

}  // namespace engine

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

struct Options;

// A device to look like, for screenshots and manual checks: its screen in pixels, the insets of
// its safe area from the left, top, right and bottom edges, and its pixel density.
struct DeviceProfile {
    std::string_view name;
    int width;
    int height;
    float left, top, right, bottom;
    float dpi;
};

std::span<const DeviceProfile> DeviceProfiles();
// nullptr when no profile has the name.
const DeviceProfile* FindDeviceProfile(std::string_view name);
// The window size, safe-area insets and pixel density of the profile.
void ApplyDeviceProfile(const DeviceProfile& device, Options& options);
// One line per profile, for --list-devices.
std::string DescribeDeviceProfiles();

}  // namespace app

#include "app/DeviceProfiles.h"

#include <array>
#include <fmt/format.h>

#include "app/CommandLine.h"

namespace app {

namespace {

// A phone with a notch (its status bar and home indicator taken out at the top and bottom; held
// on its side, a quarter turn anticlockwise, they are at the left and right), a large tablet
// (status bar and home indicator in both orientations), a small laptop and a 4K monitor.
constexpr std::array kProfiles{
    DeviceProfile{"phone-portrait", 1170, 2532, 0, 141, 0, 102, 460},
    DeviceProfile{"phone-landscape", 2532, 1170, 141, 0, 102, 0, 460},
    DeviceProfile{"tablet-landscape", 2732, 2048, 0, 48, 0, 40, 264},
    DeviceProfile{"tablet-portrait", 2048, 2732, 0, 48, 0, 40, 264},
    DeviceProfile{"laptop", 1366, 768, 0, 0, 0, 0, 112},
    DeviceProfile{"desktop-4k", 3840, 2160, 0, 0, 0, 0, 163},
};

}  // namespace

std::span<const DeviceProfile> DeviceProfiles() { return kProfiles; }

const DeviceProfile* FindDeviceProfile(std::string_view name) {
    for (const auto& profile : kProfiles)
        if (profile.name == name) return &profile;
    return nullptr;
}

void ApplyDeviceProfile(const DeviceProfile& device, Options& options) {
    options.width = device.width;
    options.height = device.height;
    options.safeArea = {device.left, device.top, device.right, device.bottom};
    options.dpi = device.dpi;
}

std::string DescribeDeviceProfiles() {
    std::string text;
    for (const auto& p : kProfiles)
        text += fmt::format("{:<17} {:>4} x {:<4}  safe-area insets L,T,R,B {},{},{},{}  {} dpi\n", p.name, p.width, p.height,
                            p.left, p.top, p.right, p.bottom, p.dpi);
    return text;
}

}  // namespace app

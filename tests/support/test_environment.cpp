// Linked into every test program.
#include <cstdlib>

// Run straight from a shell, the tests still need no display or sound device.
namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} dummyDrivers;
}  // namespace

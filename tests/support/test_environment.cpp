// Linked into every test program (and into the game itself in sanitizer builds).
#include <cstdlib>

// Run straight from a shell, the tests still need no display or sound device.
namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
#ifndef FACTSPRINT_KEEP_DRIVERS
DummyDrivers dummyDrivers;
#endif
}  // namespace

// fontconfig keeps its font cache for the life of the process and never frees it at exit;
// leak checking stays on for everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "backends/sdl/SdlInput.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace backends {

class SdlRenderer;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Fact Sprint";
    bool softwareRenderer = false;  // skip the accelerated renderer
    bool vsync = true;
    bool fullScreen = false;  // start in exclusive full screen (also when the screen asks)
    // Safe-area insets in pixels from the left, top, right and bottom edges, as a device
    // with a notch would report them.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    float dpi = 0;  // the pixel density to report; 0: the display's own
    std::uint64_t frameLimit = 0;  // 0: until the game quits
    engine::Color background = engine::Color::Hex(0xFFF4E0);  // shown when nothing draws a frame
};

// "1280x720" (or "1280X720"); nothing for anything else or a side under 1.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// The desktop front-end: a resizable SDL window and its renderer. While it exists the world
// has an SdlRenderer drawing into the window as its Renderer service, TtfFontMetrics as its
// FontMetrics, and SDL's clipboard and text entry as its Clipboard and TextInput; the
// screen follows the window's pixel size and its full-screen requests switch the window.
// It must not outlive the world; it takes those services back when it goes.
class SdlFrontEnd {
public:
    // Starts SDL video and events and opens the window. Throws std::runtime_error with SDL's
    // reason when no window or renderer can be made.
    SdlFrontEnd(engine::World& world, const WindowOptions& options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // One frame: platform events into the input queue, World::Step with the real time since the
    // last frame (at most 0.1 s), then present. False once the game asked to quit.
    bool Frame();
    // The same with a fixed time step (automation drives frames this way).
    bool FixedFrame(float seconds);
    // Asks the window for a new client size; the screen follows.
    void Resize(int width, int height);
    // Frames until the game quits, the stop signal arrives or the frame limit is reached.
    std::uint64_t Run();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool software() const { return software_; }

private:
    void PollEvents();
    void SyncSize();
    void SyncOrientation();
    void ApplyMode(int mode);

    engine::World& world_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlRenderer* drawer_ = nullptr;  // owned by the world as its Renderer service
    SdlInput input_;
    bool software_ = false;
    bool vsync_ = false;
    bool reportFirstFrame_ = false;  // FACTSPRINT_REPORT_FIRST_FRAME=1: for bench/startup_time.sh
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frames_ = 0;
};

// Opens the window, runs until the game quits and closes it. Returns the frames run.
std::uint64_t RunWindowed(engine::World& world, const WindowOptions& options);

// Gives the world TtfFontMetrics as its FontMetrics service (also for runs with no window,
// so text is laid out exactly as a screenshot draws it).
void InstallFontMetrics(engine::World& world);

}  // namespace backends

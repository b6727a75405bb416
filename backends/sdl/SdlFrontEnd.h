#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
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
    // Scenes passed through on the way to the first real screen: while one of them is shown
    // and for at most `quietSeconds` from the window's opening, its frames are neither drawn
    // nor presented, so the first frame on screen is the screen that follows (empty frames
    // before it are not presented either). A scene still shown after that is drawn as usual.
    std::vector<std::string> quietScenes;
    double quietSeconds = 0.5;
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
    // last frame (at most 0.1 s beyond the time it chose to sleep), then present when anything
    // visible changed, and wait: for the display where vsync is measured to be in force, else
    // until the next frame is due at the display's rate. When frames have shown nothing new and
    // the world has nothing due, it sleeps until input or the world's next scheduled moment
    // (not in a run to a frame limit, which keeps the display's pace). False once the game
    // asked to quit.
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
    // Frames put on the window so far (a frame that changes nothing presents nothing).
    std::uint64_t framesPresented() const;
    // Whether presenting is taken to wait for the display: the renderer says so and the rate
    // measured since agrees (never for the software renderer).
    bool vsyncInForce() const { return trustVsync_; }
    // The display's frame period in seconds.
    double framePeriod() const { return period_; }
    // Idle sleeps so far: the loop waited for input or the world's next due time.
    std::uint64_t idleSleeps() const { return idleSleeps_; }

private:
    void PollEvents();
    void SyncSize();
    void SyncOrientation();
    void ApplyMode(int mode);
    void WatchVsync(std::uint64_t now);
    void SleepUntilDue(std::uint64_t frameStart);
    void Idle(double seconds, std::uint64_t frameStart);

    engine::World& world_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlRenderer* drawer_ = nullptr;  // owned by the world as its Renderer service
    SdlInput input_;
    bool software_ = false;
    bool trustVsync_ = false;
    double period_ = 1.0 / 60.0;
    int vsyncRun_ = 0;  // frames presented one after another while vsync is trusted
    std::uint64_t vsyncRunStart_ = 0;
    std::uint64_t nextDue_ = 0;  // performance counter at which the next paced frame may start
    double slept_ = 0.0;  // seconds the last idle wait lasted: game time, not a stall
    int quietFrames_ = 0;  // frames in a row whose list did not change and that had no events
    std::uint64_t idleSleeps_ = 0;
    bool sawEvents_ = false;  // platform events in this frame
    Uint32 wakeEvent_ = 0;  // pushed when work is posted to the main thread from elsewhere
    bool reportFirstFrame_ = false;  // FACTSPRINT_REPORT_FIRST_FRAME=1: for bench/startup_time.sh
    bool reportedFirst_ = false;
    std::uint64_t openedAt_ = 0;  // SDL's counter when the window was made
    std::string drawnScene_;  // the scene of the last frame; the renderer is told of a new one
    std::string reportedScene_;  // the last scene whose first painted present was reported
    // FACTSPRINT_REPORT_PRESENTS=S, for bench/idle_cpu.sh: the frames presented from S seconds
    // after the window opened until it closes, written to standard error at the close.
    std::uint64_t countPresentsFrom_ = 0;  // performance counter; 0: not asked
    std::uint64_t presentsCounted_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frames_ = 0;
};

// Opens the window, runs until the game quits and closes it. Returns the frames run.
std::uint64_t RunWindowed(engine::World& world, const WindowOptions& options);

// Gives the world TtfFontMetrics as its FontMetrics service (also for runs with no window,
// so text is laid out exactly as a screenshot draws it).
void InstallFontMetrics(engine::World& world);

}  // namespace backends

#include "backends/sdl/SdlFrontEnd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <stdexcept>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/FontSet.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlTextEntry.h"
#include "backends/sdl/StartupClock.h"
#include "backends/sdl/TtfFontMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Input.h"

namespace backends {

namespace {

constexpr float maxFrameSeconds = 0.1f;
// Frames in a row that must show nothing new before the loop sleeps: a change made in a routine
// often shows only through an Update of the frame after.
constexpr int settleFrames = 3;
// The longest idle sleep: a bound on how late a stop signal is seen, and on any schedule the
// world cannot see (work done in an Update that watches the clock).
constexpr double maxIdleSeconds = 0.5;
// Vsync is trusted while frames presented one after another keep to the display's rate.
constexpr int vsyncSampleFrames = 30;
constexpr double vsyncTolerance = 1.05;  // a refresh rate reported in whole hertz is rounded
constexpr Uint32 videoSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

engine::ScreenOrientation FromSdl(SDL_DisplayOrientation o) {
    // SDL's landscape has the right side up: the device turned a quarter anticlockwise from
    // portrait, which the game calls landscape left.
    switch (o) {
        case SDL_ORIENTATION_PORTRAIT: return engine::ScreenOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return engine::ScreenOrientation::PortraitUpsideDown;
        case SDL_ORIENTATION_LANDSCAPE: return engine::ScreenOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return engine::ScreenOrientation::LandscapeRight;
        default: return engine::ScreenOrientation::Unknown;
    }
}

engine::InputQueue& InputOf(engine::World& world) {
    if (auto queue = world.Service<engine::InputQueue>()) return *queue;
    return *world.SetService(std::make_unique<engine::InputQueue>());
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto parse = [](std::string_view s, int& v) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size();
    };
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h) || w < 1 || h < 1) return std::nullopt;
    return std::make_pair(w, h);
}

void InstallFontMetrics(engine::World& world) {
    world.SetService<engine::FontMetrics>(std::make_unique<TtfFontMetrics>(FontSet::Shared()));
}

SdlFrontEnd::SdlFrontEnd(engine::World& world, const WindowOptions& options) : world_(world), options_(options) {
    if (SDL_InitSubSystem(videoSystems) != 0) throw std::runtime_error(std::string("SDL video failed to start: ") + SDL_GetError());

    // Nine-slice edges and tiles stretch textures; everything else is drawn at its own size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Compositions longer than a short event holds come whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Hidden until the first frame is drawn into it: a window mapped early shows black (or
    // whatever lay beneath) while the first scene is built.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                               std::max(1, options.height), flags);
    if (!window_) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(videoSystems);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    if (!options.softwareRenderer) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
        if (!renderer_) world.log().Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!renderer_) {
        // A window surface in plain memory: much quicker to the first frame than an
        // accelerated framebuffer under a software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(videoSystems);
        throw std::runtime_error("cannot create a renderer: " + reason);
    }
    reportFirstFrame_ = FirstFrameReportWanted();
    SDL_RendererInfo info;
    // SDL's software renderer may report vsync, but it has no display to wait for.
    trustVsync_ = !software_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 20 && mode.refresh_rate <= 500)
        period_ = 1.0 / mode.refresh_rate;
    if (const char* after = std::getenv("FACTSPRINT_REPORT_PRESENTS")) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        countPresentsFrom_ = SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(std::max(0.0, std::atof(after)) * frequency);
    }
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
        const Uint32 type = wakeEvent_;
        world.mainThread().OnPost([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }

    auto fonts = FontSet::Shared();
    if (!fonts->mainIsAndika()) world.log().Warning("font Andika not found; text uses " + fonts->mainFile());
    auto drawer = std::make_unique<SdlRenderer>(renderer_, fonts, &world);
    drawer->SetPresent(true);
    // Every pixel costs in software: a frame where only the clock or a card moved redraws and
    // presents only those.
    drawer->SetPartialRedraw(software_);
    openedAt_ = SDL_GetPerformanceCounter();
    // Nor is the first frame of the screen after them while it is still empty (its canvas is
    // made in the frame it loads).
    drawer->SetHold([this](bool empty) {
        if (drawer_->framesPresented() > 0 || options_.quietScenes.empty()) return false;
        const double open = static_cast<double>(SDL_GetPerformanceCounter() - openedAt_) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        if (open >= options_.quietSeconds) return false;
        const auto& quiet = options_.quietScenes;
        return empty || std::find(quiet.begin(), quiet.end(), world_.scenes().activeSceneName()) != quiet.end();
    });
    // Shown just before its first frame is presented (SDL waits for the window to be mapped),
    // so the first thing on screen is that frame.
    drawer->SetBeforeFirstPresent([this] { SDL_ShowWindow(window_); });
    drawer_ = drawer.get();
    world.SetService<engine::Renderer>(std::move(drawer));
    // Text measured with these fonts already (the app installs them before any scene) keeps
    // its measurements.
    if (!dynamic_cast<TtfFontMetrics*>(world.Service<engine::FontMetrics>())) InstallFontMetrics(world);
    InputOf(world);
    world.SetService<engine::Clipboard>(std::make_unique<SdlClipboard>());
    world.SetService<engine::TextInput>(std::make_unique<SdlTextInput>(window_, renderer_));
    // SDL starts with text entry on; it stays off (no on-screen keyboard, no input method)
    // until a text field takes the focus.
    SDL_StopTextInput();

    world.screen().SetSafeAreaInsets(options.safeLeft, options.safeTop, options.safeRight, options.safeBottom);
    float dpi = options.dpi;
    if (dpi <= 0 && SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dpi, nullptr, nullptr) != 0) dpi = 0;
    world.screen().SetDpi(dpi);
    world.screen().OnModeRequest([this](engine::FullScreenMode mode) { ApplyMode(static_cast<int>(mode)); });
    if (options.fullScreen || world.screen().fullScreen()) ApplyMode(static_cast<int>(engine::FullScreenMode::ExclusiveFullScreen));
    SyncSize();
}

SdlFrontEnd::~SdlFrontEnd() {
    world_.mainThread().OnPost(nullptr);
    if (countPresentsFrom_ != 0) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double seconds = now > countPresentsFrom_ ? static_cast<double>(now - countPresentsFrom_) / frequency : 0.0;
        std::fprintf(stderr, "presented %llu frames in %.3f s\n", static_cast<unsigned long long>(presentsCounted_), seconds);
    }
    world_.screen().OnModeRequest(nullptr);
    world_.SetService<engine::Renderer>(nullptr);
    world_.SetService<engine::Clipboard>(nullptr);
    world_.SetService<engine::TextInput>(nullptr);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(videoSystems);
}

void SdlFrontEnd::ApplyMode(int mode) {
    bool full = mode == static_cast<int>(engine::FullScreenMode::ExclusiveFullScreen);
    if (full) {
        // Exclusive full screen at the desktop's resolution rather than the window's size.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) == 0)
            SDL_SetWindowDisplayMode(window_, &desktop);
    }
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN : 0) != 0)
        world_.log().Warning(std::string(full ? "cannot enter full screen: " : "cannot leave full screen: ") + SDL_GetError());
    bool reached = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
    world_.screen().ReportMode(reached ? engine::FullScreenMode::ExclusiveFullScreen : engine::FullScreenMode::Windowed);
    SyncSize();
}

void SdlFrontEnd::SyncSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.SetGeometry(pw, ph, ww, wh);
    engine::Screen& screen = world_.screen();
    if (pw > 0 && ph > 0 && (screen.width() != pw || screen.height() != ph)) screen.SetSize(pw, ph);
    SyncOrientation();
}

void SdlFrontEnd::SyncOrientation() {
    // The display's orientation speaks for the window only when the window is the display (a
    // phone's or tablet's always is); a desktop window turns by its own shape. A desktop system
    // may report its monitor's orientation, which says nothing about a window on it.
    auto o = engine::ScreenOrientation::Unknown;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
        o = FromSdl(SDL_GetDisplayOrientation(std::max(0, SDL_GetWindowDisplayIndex(window_))));
    world_.screen().ReportDisplayOrientation(o);
}

void SdlFrontEnd::PollEvents() {
    engine::InputQueue& input = InputOf(world_);
    SyncSize();
    SDL_Event event;
    // A poll stops at the mark SDL leaves at the end of what it had when a wait began, so the
    // events that woke an idle wait come after it: a second pass takes them in this frame.
    for (int pass = 0; pass < 2 && (pass == 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)); ++pass) {
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
            // The window lost what it showed, or shows it somewhere new: draw it whole again.
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED))
                drawer_->Invalidate();
            if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) drawer_->Invalidate();
            if (event.type == wakeEvent_) continue;
            sawEvents_ = true;
            input_.Handle(event, world_, input);
        }
    }
}

std::uint64_t SdlFrontEnd::framesPresented() const { return drawer_->framesPresented(); }

void SdlFrontEnd::WatchVsync(std::uint64_t now) {
    if (!trustVsync_) return;
    if (vsyncRun_++ == 0) {
        vsyncRunStart_ = now;
        return;
    }
    if (vsyncRun_ < vsyncSampleFrames) return;
    const double seconds = static_cast<double>(now - vsyncRunStart_) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double rate = (vsyncRun_ - 1) / std::max(seconds, 1e-6);
    vsyncRun_ = 0;
    if (rate <= vsyncTolerance / period_) return;
    trustVsync_ = false;
    world_.log().Info("the renderer reports vsync but presented " + std::to_string(static_cast<int>(rate)) +
                      " frames a second: frames are paced by sleeping");
}

void SdlFrontEnd::SleepUntilDue(std::uint64_t frameStart) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<std::uint64_t>(period_ * frequency);
    // Chained from the last due time, so the rounding of each sleep does not add up; started
    // afresh after a late frame, so a slow stretch is not followed by a burst.
    nextDue_ = nextDue_ != 0 && nextDue_ + period >= frameStart ? nextDue_ + period : frameStart + period;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < nextDue_) SDL_Delay(static_cast<Uint32>(static_cast<double>(nextDue_ - now) * 1000.0 / frequency));
}

void SdlFrontEnd::Idle(double seconds, std::uint64_t frameStart) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::uint64_t before = SDL_GetPerformanceCounter();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(seconds, maxIdleSeconds) * 1000.0)));
    // Woken early by input: still no faster than the display.
    const double sinceStart = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (sinceStart < period_) SDL_Delay(static_cast<Uint32>((period_ - sinceStart) * 1000.0));
    slept_ = static_cast<double>(SDL_GetPerformanceCounter() - before) / frequency;
    nextDue_ = 0;
}

bool SdlFrontEnd::Frame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = lastCounter_ == 0 ? 1.0f / 60.0f
                                 : static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A long gap is a stall (a dragged window, a debugger) and game time skips it, but an idle
    // sleep of the loop's own is time the game lives through: its waits and clock go on.
    const float longest = maxFrameSeconds + static_cast<float>(slept_);
    slept_ = 0.0;
    const std::uint64_t presentedBefore = drawer_->framesPresented();
    const std::uint64_t changedBefore = drawer_->framesChanged();
    if (!FixedFrame(std::clamp(dt, 0.0f, longest))) return false;

    const bool presented = drawer_->framesPresented() != presentedBefore;
    // A list that changes goes on changing though its pixels may not yet (slow motion, under a
    // pixel a frame): only a still list lets the loop sleep. Input counts as a change: what it
    // set off may show only a frame or two later.
    // Before anything is on screen (start-up scenes held back) the loop never sleeps: the
    // first frame is what it waits for.
    const bool changed = presented || drawer_->framesChanged() != changedBefore || drawer_->framesPresented() == 0;
    quietFrames_ = changed || sawEvents_ ? 0 : quietFrames_ + 1;
    sawEvents_ = false;
    if (presented) {
        if (countPresentsFrom_ != 0 && now >= countPresentsFrom_) ++presentsCounted_;
        WatchVsync(SDL_GetPerformanceCounter());
    } else {
        vsyncRun_ = 0;
    }
    if (options_.frameLimit == 0 && quietFrames_ >= settleFrames) {
        const double due = world_.SecondsUntilDue();
        if (due > period_) {
            ++idleSleeps_;
            Idle(due, now);
            return true;
        }
    }
    // A present under vsync has waited for the display already.
    if (presented && trustVsync_) {
        nextDue_ = 0;
    } else {
        SleepUntilDue(now);
    }
    return true;
}

bool SdlFrontEnd::FixedFrame(float seconds) {
    // Collecting platform events is the frame's first step: it happens here, just ahead of the
    // world's own step 1, so everything World::Step does sees this frame's input and size.
    PollEvents();
    if (world_.quitRequested()) return false;
    std::uint64_t drawnBefore = drawer_->framesDrawn();
    if (world_.scenes().activeSceneName() != drawnScene_) {
        drawnScene_ = world_.scenes().activeSceneName();
        drawer_->ForgetUnusedAfterNextFrame();
    }
    world_.Step(seconds);
    // A frame nobody drew (no canvas yet) still gets a clean window.
    if (drawer_->framesDrawn() == drawnBefore) drawer_->Draw(engine::DrawList{}, options_.background);
    if (reportFirstFrame_ && !reportedFirst_ && drawer_->framesPresented() > 0) {
        reportedFirst_ = true;
        ReportFirstFramePresented();
    }
    // Each scene's first present, so a bench can tell the splash from the title.
    if (reportFirstFrame_ && drawer_->framesPresented() > 0 && drawer_->paintedSomething() &&
        world_.scenes().activeSceneName() != reportedScene_) {
        reportedScene_ = world_.scenes().activeSceneName();
        ReportFirstPaintedFramePresented(reportedScene_.c_str());
    }
    ++frames_;
    return !world_.quitRequested();
}

void SdlFrontEnd::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    SyncSize();
}

std::uint64_t SdlFrontEnd::Run() {
    while ((options_.frameLimit == 0 || frames_ < options_.frameLimit) && !StopRequested())
        if (!Frame()) break;
    return frames_;
}

std::uint64_t RunWindowed(engine::World& world, const WindowOptions& options) {
    SdlFrontEnd frontEnd(world, options);
    return frontEnd.Run();
}

}  // namespace backends

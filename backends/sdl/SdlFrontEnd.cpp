#include "backends/sdl/SdlFrontEnd.h"

#include <algorithm>
#include <charconv>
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

    auto fonts = FontSet::Shared();
    if (!fonts->mainIsAndika()) world.log().Warning("font Andika not found; text uses " + fonts->mainFile());
    auto drawer = std::make_unique<SdlRenderer>(renderer_, fonts, &world);
    drawer->SetPresent(true);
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
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
        input_.Handle(event, world_, input);
    }
}

bool SdlFrontEnd::Frame() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = lastCounter_ == 0 ? 1.0f / 60.0f
                                 : static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    bool running = FixedFrame(std::clamp(dt, 0.0f, maxFrameSeconds));
    if (!vsync_) {
        // Without vsync, hold to about 60 frames a second instead of spinning.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    return running;
}

bool SdlFrontEnd::FixedFrame(float seconds) {
    // Collecting platform events is the frame's first step: it happens here, just ahead of the
    // world's own step 1, so everything World::Step does sees this frame's input and size.
    PollEvents();
    if (world_.quitRequested()) return false;
    std::uint64_t drawnBefore = drawer_->framesDrawn();
    world_.Step(seconds);
    // A frame nobody drew (no canvas yet) still gets a clean window.
    if (drawer_->framesDrawn() == drawnBefore) drawer_->Draw(engine::DrawList{}, options_.background);
    if (frames_ == 0 && reportFirstFrame_) ReportFirstFramePresented();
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

// One software-rendered frame of the widget gallery at 1920 x 1080: the UI's draw list built
// from the scene, then drawn by SdlRenderer on a software renderer over an RGBA surface, the
// way a screenshot or a software window draws. The warm case has every cache filled (a steady
// frame, which should rasterise nothing); the cold case starts each frame with an empty
// renderer, so it pays for every panel, sprite and text rasterisation.
// Run with SDL_VIDEODRIVER=dummy; no window is opened.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AllocationCounter.h"
#include "app/App.h"
#include "backends/sdl/FontSet.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UISystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int width = 1920;
constexpr int height = 1080;

// A gallery world as the app builds it, headless, with its own throw-away profile.
class GalleryWorld {
public:
    GalleryWorld() {
        profile_ = fs::temp_directory_path() / ("fs-gallery-bench-" + std::to_string(::getpid()));
        fs::create_directories(profile_);
        app::Options options;
        options.headless = true;
        options.profile = profile_.string();
        options.width = width;
        options.height = height;
        app::ConfigureWorld(world, options);
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow("Gallery");
        // Past the scene's Start calls and its first layouts and tweens.
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
        ui = world.GetSystem<engine::UISystem>();
        if (!ui) throw std::runtime_error("the app's world has no UI system");
    }
    ~GalleryWorld() {
        world.Shutdown();
        std::error_code ignored;
        fs::remove_all(profile_, ignored);
    }

    engine::World world;
    engine::UISystem* ui = nullptr;

private:
    fs::path profile_;
};

// An RGBA surface with a software renderer on it.
class Target {
public:
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

GalleryWorld& Gallery() {
    static GalleryWorld gallery;
    return gallery;
}

void BM_GalleryDrawList(benchmark::State& state) {
    GalleryWorld& g = Gallery();
    engine::DrawList list;
    g.ui->BuildDrawList(g.world, list);
    std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        list.Clear();
        g.ui->BuildDrawList(g.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GalleryDrawList)->Unit(benchmark::kMicrosecond);

// Steady state: the list is built and drawn every frame, the renderer's caches warm.
void BM_GalleryFrameWarm(benchmark::State& state) {
    GalleryWorld& g = Gallery();
    Target target;
    backends::SdlRenderer drawer(target.renderer, backends::FontSet::Shared(), &g.world);
    engine::DrawList list;
    for (int i = 0; i < 3; ++i) {
        list.Clear();
        g.ui->BuildDrawList(g.world, list);
        drawer.Draw(list, g.ui->clearColor);
    }
    std::uint64_t rasterisedBefore = drawer.rasterisations();
    std::size_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        list.Clear();
        g.ui->BuildDrawList(g.world, list);
        drawer.Draw(list, g.ui->clearColor);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["textures"] = static_cast<double>(drawer.cachedTextures());
    state.counters["rasterised_per_frame"] = benchmark::Counter(
        static_cast<double>(drawer.rasterisations() - rasterisedBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocsBefore),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GalleryFrameWarm)->Unit(benchmark::kMillisecond);

// Where a warm frame's time goes: the same frame with only one kind of command drawn
// (clips kept), shadows counted with panels.
void BM_GalleryFrameWarmOneKind(benchmark::State& state) {
    GalleryWorld& g = Gallery();
    const auto kind = static_cast<engine::DrawKind>(state.range(0));
    Target target;
    backends::SdlRenderer drawer(target.renderer, backends::FontSet::Shared(), &g.world);
    engine::DrawList full, list;
    g.ui->BuildDrawList(g.world, full);
    for (const engine::DrawCommand& c : full.commands)
        if (c.kind == kind || c.kind == engine::DrawKind::PushClip || c.kind == engine::DrawKind::PopClip)
            list.commands.push_back(c);
    drawer.Draw(list, g.ui->clearColor);
    for (auto _ : state) {
        drawer.Draw(list, g.ui->clearColor);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    state.SetLabel(kind == engine::DrawKind::Panel    ? "panels"
                   : kind == engine::DrawKind::Sprite ? "sprites"
                   : kind == engine::DrawKind::Texture ? "textures"
                                                       : "texts");
    state.counters["commands"] = static_cast<double>(std::count_if(
        list.commands.begin(), list.commands.end(), [kind](const engine::DrawCommand& c) { return c.kind == kind; }));
}
BENCHMARK(BM_GalleryFrameWarmOneKind)
    ->Arg(static_cast<int>(engine::DrawKind::Panel))
    ->Arg(static_cast<int>(engine::DrawKind::Sprite))
    ->Arg(static_cast<int>(engine::DrawKind::Texture))
    ->Arg(static_cast<int>(engine::DrawKind::Text))
    ->Unit(benchmark::kMillisecond);

// The first frame: a fresh renderer with empty caches (the fonts are loaded once per process
// and stay loaded, as in the game).
void BM_GalleryFrameCold(benchmark::State& state) {
    GalleryWorld& g = Gallery();
    auto fonts = backends::FontSet::Shared();
    Target target;
    engine::DrawList list;
    std::unique_ptr<backends::SdlRenderer> drawer;
    std::uint64_t rasterised = 0;
    for (auto _ : state) {
        // Releasing the last frame's textures is not part of this one.
        state.PauseTiming();
        drawer.reset();
        list.Clear();
        state.ResumeTiming();
        drawer = std::make_unique<backends::SdlRenderer>(target.renderer, fonts, &g.world);
        g.ui->BuildDrawList(g.world, list);
        drawer->Draw(list, g.ui->clearColor);
        benchmark::DoNotOptimize(target.surface->pixels);
        rasterised = drawer->rasterisations();
    }
    state.counters["rasterised"] = static_cast<double>(rasterised);
}
BENCHMARK(BM_GalleryFrameCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

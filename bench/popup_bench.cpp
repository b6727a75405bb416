// Popups over the title screen of the real app, headless: the heap allocations and CPU time of
// the frames that animate a popup open and closed, and of a steady frame with a popup open.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "app/scenes/PopupTemplates.h"
#include "game/popups/PopUpManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 120;  // far beyond any popup's opening or closing

using VantrePopupManager::PopUp;
using VantrePopupManager::PopUpManager;

using bench::ThreadSeconds;

// The app on its title screen, with the start scene's popup manager.
class TitleScreen : public bench::HeadlessApp {
public:
    TitleScreen() : HeadlessApp("factsprint_popup_bench") {
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        manager = PopUpManager::Instance().Get();
        if (!manager) throw std::runtime_error("no popup manager");
    }

    PopUpManager* manager = nullptr;
};

// One popup opened, shown, closed and destroyed per iteration. The first frame after the open
// starts the new components and lays the popup out; the last one destroys it. The frames in
// between only animate.
void BM_PopupOpenAndClose(benchmark::State& state) {
    TitleScreen title;
    engine::Prefab<PopUp> tpl;
    if (state.range(0) == 0)
        tpl = engine::Prefab<PopUp>([shown = app::popups::DefaultPopupTemplate({.title = "Well done!", .text = "You know the 7s."})](
                                        engine::World& w, engine::GameObject* parent) -> PopUp* { return shown.Instantiate(w, parent); });
    else
        tpl = engine::Prefab<PopUp>([shown = app::popups::MultiplicationLockTemplate()](engine::World& w, engine::GameObject* parent)
                                        -> PopUp* { return shown.Instantiate(w, parent); });
    // The first popups fill the engine's reusable buffers; the measured ones reuse them.
    for (int warm = 0; warm < 2; ++warm) {
        engine::Ref<PopUp> popup(title.manager->Open(tpl));
        for (int i = 0; i < kFrameLimit; ++i) title.world.Step(kFrame);
        title.manager->Close(popup.Get());
        for (int i = 0; i < kFrameLimit && popup; ++i) title.world.Step(kFrame);
    }

    std::size_t animatingAllocations = 0, edgeAllocations = 0, callAllocations = 0;
    long animatingFrames = 0;
    double animatingSeconds = 0.0;
    engine::Ref<PopUp> popup;
    // One frame, filed as an edge (the first after the open, the one that destroys the popup)
    // or as an animating one.
    auto frame = [&](bool first) {
        const std::size_t before = bench::AllocationCount();
        const double start = ThreadSeconds();
        title.world.Step(kFrame);
        const double seconds = ThreadSeconds() - start;
        const std::size_t made = bench::AllocationCount() - before;
        if (first || !popup) {
            edgeAllocations += made;
            return;
        }
        animatingSeconds += seconds;
        animatingAllocations += made;
        ++animatingFrames;
    };
    for (auto _ : state) {
        std::size_t before = bench::AllocationCount();
        popup = title.manager->Open(tpl);
        callAllocations += bench::AllocationCount() - before;
        frame(true);
        // 0.25 s of opening, then a while open.
        for (int i = 0; i < 30; ++i) frame(false);
        before = bench::AllocationCount();
        title.manager->Close(popup.Get());
        callAllocations += bench::AllocationCount() - before;
        for (int i = 0; i < kFrameLimit && popup; ++i) frame(false);
        if (popup) state.SkipWithError("the popup never ended");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_animating_frame"] = static_cast<double>(animatingAllocations) / static_cast<double>(animatingFrames);
    state.counters["us_per_animating_frame"] = animatingSeconds * 1e6 / static_cast<double>(animatingFrames);
    state.counters["animating_frames"] = static_cast<double>(animatingFrames) / n;
    state.counters["allocs_open_and_close_calls"] = static_cast<double>(callAllocations) / n;
    state.counters["allocs_first_and_last_frame"] = static_cast<double>(edgeAllocations) / n;
}
BENCHMARK(BM_PopupOpenAndClose)->ArgName("lock")->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);

// A steady frame over the title with nothing, the default popup or the lock open.
void BM_FrameWithOpenPopup(benchmark::State& state) {
    TitleScreen title;
    if (state.range(0) == 1) title.manager->OpenDefault("You know the 7s.");
    if (state.range(0) == 2) title.manager->OpenParentLock([] {}, [] {});
    for (int i = 0; i < 60; ++i) title.world.Step(kFrame);
    bench::MeasureSteadyFrames(state, title.world);
    state.counters["components"] = static_cast<double>(title.world.componentCount());
}
BENCHMARK(BM_FrameWithOpenPopup)->ArgName("popup")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The answer-card layout of a round under the orientation watch: ten cards in a grid driven by
// an orientation switcher (five by two in landscape, two flex columns in portrait), beside a
// scaled grid of ten buttons in an enveloping content, all inside a safe-area panel. Reported:
// the cost of a turn, from the frame the window turns until the switcher has re-laid the cards
// (two frames), and the heap allocations of a frame in which nothing changes. The title, the card
// panel's place and its two grid configurations come from a layout file, as on the real screens;
// the steady frame is measured with and without the file being watched for changes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/EnvelopeChildren.h"
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"
#include "game/layout/GridScaler.h"
#include "game/layout/SafeArea.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "game/layout/ScreenOrientationManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCards = 10;

engine::RectTransform* Rect(engine::World& world, const char* name, engine::GameObject* parent) {
    return world.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
}

struct Screen {
    engine::GridLayoutGroup* cards = nullptr;
    engine::RectTransform* content = nullptr;
};

constexpr const char* kLayout = R"({"screen": "Bench", "elements": {
  "Canvas/Root": {"safeArea": {"x": true, "y": true}},
  "Canvas/Root/Title": {"landscape": {"page": [200, 40, 1520, 150]}, "portrait": {"page": [190, 40, 850, 150]}},
  "Canvas/Root/Cards": {
    "anchorMin": [0.05, 0.1], "anchorMax": [0.65, 0.7], "size": [0, 0],
    "switcher": {
      "landscape": {"cellSize": [200, 200], "spacing": [24, 24], "constraint": "fixedColumnCount", "constraintCount": 5,
                    "childAlignment": "middleCenter"},
      "portrait": {"useFlex": true, "spacing": [24, 24], "padding": [16, 16, 16, 16],
                   "flexSettings": {"columns": 2, "heightBehaviour": "fitToContainerHeight"}}}}}})";

// The layout file, written once into a folder of its own.
std::filesystem::path LayoutFolder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("fs-layout-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::ofstream(f / "bench.json") << kLayout;
        return f;
    }();
    return folder;
}

Screen Build(engine::World& world, bool watch = false) {
    world.SetService(std::make_unique<LayoutFiles>(LayoutFiles{LayoutFolder(), watch, {}}));
    world.screen().SetSize(1920, 1080);
    world.screen().SetSafeAreaInsets(0, 40, 0, 30);
    world.CreateObject("Orientation")->AddComponent<VantreScreenOrientationManager::ScreenOrientationManager>();
    world.Step(kFrame);

    engine::World::BuildScope scope(world);
    LayoutBinder layout(world, "bench");
    Screen screen;
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* root = Rect(world, "Root", canvas);
    root->StretchToParent();
    root->gameObject().AddComponent<VantreStandardClasses::SafeArea>();
    layout.Lay(&root->gameObject());
    layout.Lay(&Rect(world, "Title", &root->gameObject())->gameObject());

    engine::RectTransform* panel = Rect(world, "Cards", &root->gameObject());
    screen.cards = panel->gameObject().AddComponent<engine::GridLayoutGroup>();
    auto switcher = panel->gameObject().AddComponent<GridLayoutGroupOrientationSwitcher>();
    switcher->gridToModify = screen.cards;
    layout.Lay(&panel->gameObject());
    for (int i = 0; i < kCards; ++i) Rect(world, "Card", &panel->gameObject());

    screen.content = Rect(world, "Content", &root->gameObject());
    screen.content->SetAnchors({0.7f, 1.0f}, {0.95f, 1.0f});
    screen.content->SetPivot({0.5f, 1.0f});
    engine::RectTransform* list = Rect(world, "List", &screen.content->gameObject());
    list->SetAnchors({0, 1}, {1, 1});
    list->SetPivot({0.5f, 1.0f});
    auto scaler = list->gameObject().AddComponent<GridScaler>();
    scaler->SetConstraint(GridScaler::Constraint::FixedColumnCount);
    scaler->SetSpacing({16, 16});
    scaler->SetCellSize({200, 140});
    for (int i = 0; i < kCards; ++i) Rect(world, "Button", &list->gameObject());
    auto envelope = screen.content->gameObject().AddComponent<EnvelopeChildren>();
    envelope->gridScalerInChild = scaler;
    return screen;
}

bool LaidOutFor(const Screen& screen, bool portrait) {
    using Constraint = engine::GridLayoutGroup::Constraint;
    return screen.cards->constraint() == (portrait ? Constraint::Flexible : Constraint::FixedColumnCount);
}

void BM_TurnAndRelayCards(benchmark::State& state) {
    engine::World world;
    Screen screen = Build(world);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    bool portrait = false;
    std::size_t turns = 0;
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        portrait = !portrait;
        world.screen().SetSize(portrait ? 1080 : 1920, portrait ? 1920 : 1080);
        world.Step(kFrame);  // the turn is sampled, the layouts follow the new size
        world.Step(kFrame);  // it is announced: the switcher applies, the cards are re-laid
        ++turns;
    }
    const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
    if (!LaidOutFor(screen, portrait)) state.SkipWithError("the cards did not follow the turn");
    state.counters["allocs_per_turn"] = turns ? static_cast<double>(allocations) / static_cast<double>(turns) : 0.0;
    state.counters["content_height"] = screen.content->rect().height;
}
BENCHMARK(BM_TurnAndRelayCards)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameUnderTheWatch(benchmark::State& state) {
    engine::World world;
    Build(world, state.range(0) != 0);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    const std::size_t rebuildsBefore = engine::LayoutRebuilder::Of(world).rebuildCount();
    bench::MeasureSteadyFrames(state, world);
    state.counters["rebuilds"] = static_cast<double>(engine::LayoutRebuilder::Of(world).rebuildCount() - rebuildsBefore);
}
BENCHMARK(BM_SteadyFrameUnderTheWatch)->ArgName("file_watched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The answer-card layout of a round under the orientation watch: ten cards in a grid driven by
// an orientation switcher (five by two in landscape, two flex columns in portrait), beside a
// scaled grid of ten buttons in an enveloping content, all inside a safe-area panel. Reported:
// the cost of a turn, from the frame the window turns until the switcher has re-laid the cards
// (two frames), and the heap allocations of a frame in which nothing changes.
#include <benchmark/benchmark.h>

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

Screen Build(engine::World& world) {
    world.screen().SetSize(1920, 1080);
    world.screen().SetSafeAreaInsets(0, 40, 0, 30);
    world.CreateObject("Orientation")->AddComponent<VantreScreenOrientationManager::ScreenOrientationManager>();
    world.Step(kFrame);

    engine::World::BuildScope scope(world);
    Screen screen;
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* root = Rect(world, "Root", canvas);
    root->StretchToParent();
    auto safe = root->gameObject().AddComponent<VantreStandardClasses::SafeArea>();
    safe->ConformX = safe->ConformY = true;

    engine::RectTransform* panel = Rect(world, "Cards", &root->gameObject());
    panel->SetAnchors({0.05f, 0.1f}, {0.65f, 0.7f});
    panel->SetSizeDelta({0, 0});
    screen.cards = panel->gameObject().AddComponent<engine::GridLayoutGroup>();
    auto switcher = panel->gameObject().AddComponent<GridLayoutGroupOrientationSwitcher>();
    switcher->gridToModify = screen.cards;
    auto& landscape = switcher->landscapeConfig;
    landscape.cellSize = {200, 200};
    landscape.spacing = {24, 24};
    landscape.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    landscape.constraintCount = 5;
    landscape.childAlignment = engine::TextAnchor::MiddleCenter;
    auto& portrait = switcher->portraitConfig;
    portrait.useFlex = true;
    portrait.spacing = {24, 24};
    portrait.padding = {16, 16, 16, 16};
    portrait.flexSettings.columns = 2;
    portrait.flexSettings.HeightBehaviour = GridLayoutGroupFlexibleContainers::GridFlexBehaviour::FitToContainerHeight;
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
    Build(world);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    const std::size_t rebuildsBefore = engine::LayoutRebuilder::Of(world).rebuildCount();
    bench::MeasureSteadyFrames(state, world);
    state.counters["rebuilds"] = static_cast<double>(engine::LayoutRebuilder::Of(world).rebuildCount() - rebuildsBefore);
}
BENCHMARK(BM_SteadyFrameUnderTheWatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A grid of 200 cells under a canvas: the cost of one full layout rebuild of the grid, and of a
// steady frame in which nothing is dirty (with its heap allocations, which should be none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::RectTransform* BuildGrid(engine::World& world, int cells) {
    engine::World::BuildScope scope(world);
    engine::GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* gridObject = world.CreateObject("Grid", canvasObject);
    auto rect = gridObject->AddComponent<engine::RectTransform>();
    rect->StretchToParent();
    auto grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({120, 80});
    grid->SetSpacing({8, 8});
    grid->SetPadding({16, 16, 16, 16});
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < cells; ++i) world.CreateObject("Cell", gridObject)->AddComponent<engine::RectTransform>();
    return rect;
}

void BM_GridRebuild(benchmark::State& state) {
    engine::World world;
    engine::RectTransform* grid = BuildGrid(world, static_cast<int>(state.range(0)));
    world.Step(1.0f / 60.0f);
    auto* gridGroup = grid->GetComponent<engine::GridLayoutGroup>();
    float width = 100.0f;
    for (auto _ : state) {
        // Alternate the cell width so every rebuild really moves every cell.
        width = width == 100.0f ? 120.0f : 100.0f;
        gridGroup->SetCellSize({width, 80});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GridRebuild)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameWithGrid(benchmark::State& state) {
    engine::World world;
    BuildGrid(world, 200);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);

    bench::MeasureSteadyFrames(state, world);
    state.counters["rebuilds"] = static_cast<double>(engine::LayoutRebuilder::Of(world).rebuildCount());
}
BENCHMARK(BM_SteadyFrameWithGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Turns a grid's rectangle and a configuration into one cell size. CalculateCellSize first finds
 * the largest width and height a cell may have, then lets the configured behaviour pick from them.
 * Padding, spacing and column count are read from the configuration and not from the grid, which
 * supplies just its rectangle and its child count.
 */
#include "game/layout/GridLayoutGroupFlexibleContainers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/layout/GridLayoutConfig.h"

namespace {

using Behaviour = GridLayoutGroupFlexibleContainers::GridFlexBehaviour;

// Each formula below takes its column count from here, so a count of 0 or less can neither divide
// by zero nor give a negative number of gaps.
int Columns(const GridLayoutConfig& config) { return std::max(1, config.flexSettings.columns); }

// A grid without a RectTransform is measured as a default rectangle instead of failing.
engine::Rect RectOf(const engine::GridLayoutGroup& grid) {
    engine::RectTransform* rect = grid.rectTransform();
    return rect ? rect->rect() : engine::Rect{};
}

}  // namespace

engine::Vector2 GridLayoutGroupFlexibleContainers::CalculateCellSize(const engine::GridLayoutGroup& activeGrid,
                                                                     const GridLayoutConfig& config) const {
    const engine::Rect grid = RectOf(activeGrid);
    // Both limits are computed whatever the behaviour, though only the fitting and the aspect
    // cases use the height.
    const float w = GetMaxItemWidth(grid, config);
    const float h = GetMaxItemHeight(grid, config, activeGrid);
    const auto& settings = config.flexSettings;
    switch (settings.HeightBehaviour) {
        case Behaviour::FitToContainerHeight: return {w, h};
        case Behaviour::SetHeightToWidth: return {w, w};
        case Behaviour::UseFixedHeight: return {w, settings.FixedHeight};
        case Behaviour::PreserveAspectScaling: return CalculateAspectFittedCellSize(settings.preservedAspectDesiredCellSize, {w, h});
    }
    // Reached only when HeightBehaviour holds a number outside the enum.
    return {0.0f, 0.0f};
}

int GridLayoutGroupFlexibleContainers::GetNumberOfRows(const engine::GridLayoutGroup& activeGrid,
                                                       const GridLayoutConfig& config) const {
    // Converted to float so the division keeps its fraction for the rounding up: 5 children in 2
    // columns give 2.5, hence 3 rows.
    const auto children = static_cast<float>(activeGrid.gameObject().childCount());
    return static_cast<int>(std::ceil(children / static_cast<float>(Columns(config))));
}

float GridLayoutGroupFlexibleContainers::GetMaxItemWidth(const engine::Rect& grid, const GridLayoutConfig& config) const {
    const int c = Columns(config);
    // With a width of 430, 4 columns, a spacing of 10 and padding of 20 on both sides, this is
    // (430 - 30 - 40) / 4 = 90.
    return (grid.width - GetXSpacing(config) - static_cast<float>(config.padding.left + config.padding.right)) /
           static_cast<float>(c);
}

float GridLayoutGroupFlexibleContainers::GetMaxItemHeight(const engine::Rect& grid, const GridLayoutConfig& config,
                                                          const engine::GridLayoutGroup& activeGrid) const {
    const int rows = GetNumberOfRows(activeGrid, config);
    if (rows == 0) return 0.0f;
    return (grid.height - static_cast<float>(config.spacing.y * (rows - 1)) -
            static_cast<float>(config.padding.top + config.padding.bottom)) /
           static_cast<float>(rows);
}

float GridLayoutGroupFlexibleContainers::GetXSpacing(const GridLayoutConfig& config) const {
    return static_cast<float>(config.spacing.x * (Columns(config) - 1));
}

engine::Vector2 GridLayoutGroupFlexibleContainers::CalculateAspectFittedCellSize(engine::Vector2 desiredSize,
                                                                                engine::Vector2 maxCellSize) {
    // Written as negated comparisons so that a NaN side is caught along with zero and negative
    // ones.
    if (!(desiredSize.x > 0.0f) || !(desiredSize.y > 0.0f)) return maxCellSize;
    const float aspect = desiredSize.y / desiredSize.x;
    // A cell with no width is as tall for its width as any: it takes the full (empty) width.
    const bool fullWidth = maxCellSize.x == 0.0f || maxCellSize.y / maxCellSize.x >= aspect;
    // For a desired size of 2 by 1 the aspect is 0.5. A largest cell of 100 by 80 has 0.8, so the
    // width limits and the result is 100 by 50; one of 100 by 40 has 0.4, so the height limits and
    // the result is 80 by 40.
    if (fullWidth) return {maxCellSize.x, maxCellSize.x * aspect};
    return {maxCellSize.y / aspect, maxCellSize.y};
}

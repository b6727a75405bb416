#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"

struct GridLayoutConfig;

// Works out a cell size that fills a grid's rectangle with a given number of columns, for the
// flex configurations of GridLayoutGroupOrientationSwitcher. Holds no state.
//
// Where the formulas would divide by zero the answers are defined instead: a column count below
// 1 counts as 1, a grid with no children has 0 rows and cells 0 high, and a desired size
// without an aspect (a side of 0) leaves the largest cell as it is.
class GridLayoutGroupFlexibleContainers {
public:
    enum class GridFlexBehaviour : std::int32_t {
        FitToContainerHeight = 0,
        SetHeightToWidth = 1,
        UseFixedHeight = 2,
        PreserveAspectScaling = 3,
    };

    struct FlexOrientationSettings {
        GridFlexBehaviour HeightBehaviour = GridFlexBehaviour::FitToContainerHeight;
        int columns = 1;
        float FixedHeight = 0.0f;
        // Only the ratio counts: the cell keeps it at the largest size that fits.
        engine::Vector2 preservedAspectDesiredCellSize;
    };

    // (cell width, cell height) for the grid's rectangle under `config`.
    engine::Vector2 CalculateCellSize(const engine::GridLayoutGroup& activeGrid, const GridLayoutConfig& config) const;
    // Every child of the grid's object counts, active or not.
    int GetNumberOfRows(const engine::GridLayoutGroup& activeGrid, const GridLayoutConfig& config) const;
    float GetMaxItemWidth(const engine::Rect& grid, const GridLayoutConfig& config) const;
    float GetMaxItemHeight(const engine::Rect& grid, const GridLayoutConfig& config,
                           const engine::GridLayoutGroup& activeGrid) const;
    // The room the gaps between the columns take.
    float GetXSpacing(const GridLayoutConfig& config) const;

    // The largest size with the desired size's ratio that fits the largest cell: the full width
    // when the cell is at least as tall for its width as wanted (ties too), else the full height.
    static engine::Vector2 CalculateAspectFittedCellSize(engine::Vector2 desiredSize, engine::Vector2 maxCellSize);
};

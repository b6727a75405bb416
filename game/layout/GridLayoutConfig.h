#pragma once

#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextAnchor.h"
#include "game/layout/GridLayoutGroupFlexibleContainers.h"

// One authored arrangement of a grid, for one orientation. A fixed one sets the cell size and
// the constraint; a flex one (useFlex) has its cell size computed from flexSettings and leaves
// the constraint flexible.
struct GridLayoutConfig {
    engine::RectOffset padding;
    engine::Vector2Int cellSize;
    engine::Vector2Int spacing;
    engine::GridLayoutGroup::Corner startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    engine::GridLayoutGroup::Axis startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    engine::TextAnchor childAlignment = engine::TextAnchor::UpperLeft;
    engine::GridLayoutGroup::Constraint constraint = engine::GridLayoutGroup::Constraint::Flexible;
    int constraintCount = 0;
    bool useFlex = false;
    GridLayoutGroupFlexibleContainers::FlexOrientationSettings flexSettings;
};

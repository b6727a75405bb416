#pragma once

#include <cstdint>

#include "engine/ui/GridLayoutGroup.h"

// A grid that sizes its own cells to fill its rectangle on every layout pass, with a portrait
// and a landscape settings record chosen by the screen's height-to-width ratio (a square
// screen is landscape). It does not listen to the orientation manager: it follows the screen
// whenever the toolkit lays it out, and the toolkit does so when the screen's size changes.
//
// An items-per-row of 0 (or less) is stored back as 1; with no active children there are no
// rows, and a height that would be shared among them is 0.
class GridFlex : public engine::GridLayoutGroup {
public:
    enum class FlexBehaviour : std::int32_t {
        FitToContainerHeight = 0,
        WidthControlsHeight = 1,
        UseFixedHeight = 2,
        HeightControlsWidth = 3,
    };

    struct FlexOrientationSettings {
        FlexBehaviour HeightBehaviour = FlexBehaviour::FitToContainerHeight;
        int ItemsPerRow = 0;
        float FixedHeight = 0.0f;
    };

    FlexOrientationSettings Portrait;
    FlexOrientationSettings Landscape;
    // Of the last pass.
    float HeightPerWidth = 0.0f;
    int Columns = 0;
    int Rows = 0;

    // Each pass runs the grid's own first, then SetChildren.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Sets the cell size for the screen and the active children.
    virtual void SetChildren();
};

using FlexOrientationSettings = GridFlex::FlexOrientationSettings;

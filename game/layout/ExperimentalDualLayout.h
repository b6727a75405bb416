#pragma once

#include <vector>

#include "game/layout/GridFlex.h"

// A flex grid that can also share its height (portrait screens) or its width (landscape ones)
// out among its children by a list of shares, one per child, and spread their pivots evenly
// from the first child's edge to the last one's.
//
// The chosen list is rewritten in place to add up to 1. A lone child's pivot sits in the
// middle; children beyond the end of the list, and every child when the shares add up to 0,
// are left as they are.
class ExperimentalDualLayout : public GridFlex {
public:
    std::vector<float> LandScapeFlexPercents;
    std::vector<float> PortraitFlexPercents;
    // Its own copy of the screen ratio of the last pass.
    float HeightPerWidth = 0.0f;
    bool UsePercentages = false;

    void SetChildren() override;
};

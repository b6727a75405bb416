#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/GridScaler.h"

// Keeps a scrolling grid of rows from ending flush with its view, whatever the screen's shape:
// the gap between rows is chosen, within a range, so that the view cuts the first row it cannot
// show whole part of the way down, and a child sees at once that there is more. The grid's own
// gap stands whenever it already leaves such a cut, and while every row fits.
class PeekingRows : public engine::Component {
public:
    engine::Ref<engine::RectTransform> view;
    engine::Ref<GridScaler> grid;
    // The gaps the grid may take, in reference units.
    float minSpacing = 12.0f;
    float maxSpacing = 80.0f;
    // How much of the cut row shows, as shares of a row's height: enough to be seen over a list's
    // soft bottom edge, never so much that it reads as a whole row.
    float minPeek = 0.45f;
    float maxPeek = 0.75f;

    // The gap for `rows` rows of height `cell` under a top padding in a view `viewHeight` high,
    // `authored` when it already leaves a cut in range or every row fits, and otherwise the one
    // nearest to it in range that does (the most rows shown first); `authored` when none does.
    float SpacingFor(float viewHeight, float top, float cell, int rows, float authored) const;

protected:
    void Update() override;

private:
    float authored_ = 0.0f;
    float chosen_ = -1.0f;
};

#include "game/layout/PeekingRows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

float PeekingRows::SpacingFor(float viewHeight, float top, float cell, int rows, float authored) const {
    if (cell <= 0.0f || rows <= 0) return authored;
    const float room = viewHeight - top;
    // The rows the authored gap shows whole, and how much of the next one.
    const int whole = static_cast<int>(std::floor((room + authored) / (cell + authored)));
    if (whole >= rows) return authored;
    const auto peekWith = [&](float spacing, int k) { return room - static_cast<float>(k) * (cell + spacing); };
    const float peek = peekWith(authored, whole);
    if (whole >= 1 && peek >= minPeek * cell && peek <= maxPeek * cell) return authored;
    for (int k = std::min(rows - 1, static_cast<int>(std::floor(room / (cell + minSpacing)))); k >= 1; --k) {
        // The peek of row k shrinks as the gap grows: the gaps that put it in range.
        const float widest = (room - minPeek * cell) / static_cast<float>(k) - cell;
        const float narrowest = (room - maxPeek * cell) / static_cast<float>(k) - cell;
        const float lo = std::max(narrowest, minSpacing), hi = std::min(widest, maxSpacing);
        if (lo <= hi) return std::clamp(authored, lo, hi);
    }
    return authored;
}

void PeekingRows::Update() {
    if (!view || !grid) return;
    engine::Vector2 spacing = grid->spacing();
    // A gap not ours is the layout's own (set anew when the screen turns, say).
    if (std::abs(spacing.y - chosen_) > 0.01f) authored_ = spacing.y;
    int cells = 0;
    const engine::GameObject& g = grid->gameObject();
    for (std::size_t i = 0; i < g.childCount(); ++i)
        if (g.GetChild(i)->activeSelf()) ++cells;
    // The grid stands its cells two to a row.
    const int rows = (cells + 1) / 2;
    const float wanted = SpacingFor(view->rect().height, static_cast<float>(grid->padding().top), grid->cellSize().y, rows, authored_);
    chosen_ = wanted;
    if (std::abs(wanted - spacing.y) > 0.01f) {
        spacing.y = wanted;
        grid->SetSpacing(spacing);
    }
}

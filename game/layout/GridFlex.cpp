/*
 * Recomputes the grid's cell size after each of the four layout steps. The base class's step runs
 * first, so it works with the cell size left by an earlier call, and SetChildren then derives a
 * new one from the screen's shape, the active children and the current rectangle. SetChildren is
 * virtual, so a derived class joins all four steps by overriding it alone.
 */
#include "game/layout/GridFlex.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void GridFlex::CalculateLayoutInputHorizontal() {
    GridLayoutGroup::CalculateLayoutInputHorizontal();
    SetChildren();
}

void GridFlex::CalculateLayoutInputVertical() {
    GridLayoutGroup::CalculateLayoutInputVertical();
    SetChildren();
}

void GridFlex::SetLayoutHorizontal() {
    GridLayoutGroup::SetLayoutHorizontal();
    SetChildren();
}

void GridFlex::SetLayoutVertical() {
    GridLayoutGroup::SetLayoutVertical();
    SetChildren();
}

void GridFlex::SetChildren() {
    const engine::GameObject& go = gameObject();
    int active = 0;
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (const engine::GameObject* child = go.GetChild(i); child->IsAlive() && child->activeInHierarchy()) ++active;

    const engine::Screen& screen = world().screen();
    HeightPerWidth = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    // Held by reference so that the corrected ItemsPerRow lands in the settings record itself. The
    // correction must precede the divisions by Columns below.
    FlexOrientationSettings& s = HeightPerWidth > 1.0f ? Portrait : Landscape;
    if (s.ItemsPerRow < 1) s.ItemsPerRow = 1;
    Columns = s.ItemsPerRow;
    // Divided as floats so that a part-filled row counts in full: 7 active children in 3 columns
    // give 2.33, hence 3 rows.
    Rows = static_cast<int>(std::ceil(static_cast<float>(active) / static_cast<float>(Columns)));

    const engine::RectTransform* rect = rectTransform();
    const engine::Rect own = rect ? rect->rect() : engine::Rect{};
    // With a width of 340, horizontal padding of 20, 3 columns and a spacing of 10, each cell gets
    // (340 - 20 - 20) / 3 = 100.
    float g = (own.width - static_cast<float>(m_Padding.horizontal()) - static_cast<float>(Columns - 1) * m_Spacing.x) /
              static_cast<float>(Columns);
    auto shareOfHeight = [&] {
        if (Rows == 0) return 0.0f;
        return (own.height - static_cast<float>(m_Padding.vertical()) - static_cast<float>(Rows - 1) * m_Spacing.y) /
               static_cast<float>(Rows);
    };
    float h = 0.0f;
    switch (s.HeightBehaviour) {
        case FlexBehaviour::FitToContainerHeight: h = shareOfHeight(); break;
        case FlexBehaviour::WidthControlsHeight: h = g; break;
        case FlexBehaviour::UseFixedHeight: h = s.FixedHeight; break;
        case FlexBehaviour::HeightControlsWidth:
            // Square cells sized from the height; the width worked out above is dropped, so a row
            // need not match the grid's width.
            h = shareOfHeight();
            g = h;
            break;
    }
    SetCellSize({g, h});
}

/*
 * Sizes and places children in equal cells, leaving the counting to gridcells and working on
 * m_RectChildren throughout. The two Calculate methods report the size the grid wants; the two Set
 * methods then apply the cell size and the positions. Flexible counts depend on the group's
 * current rectangle, so the width has to be final before either vertical method runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/GridCells.h"

namespace engine {

int GridLayoutGroup::CellsThatFit(int axis) const {
    RectTransform* rect = rectTransform();
    // Without a RectTransform the length is 0, and the helper still returns at least 1.
    float size = rect ? rect->rect().size()[axis] : 0.0f;
    float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    return gridcells::CellsThatFit(size, padding, m_CellSize[axis], m_Spacing[axis]);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(m_RectChildren.size());
    auto columns = gridcells::InputColumns(static_cast<int>(m_Constraint), m_ConstraintCount, n);
    float padding = static_cast<float>(m_Padding.horizontal());
    float step = m_CellSize.x + m_Spacing.x;
    // Every column brings a gap, so one is taken off again: padding 20, cells of 100, spacing 10
    // and 4 columns give 20 + 440 - 10 = 450.
    SetLayoutInputForAxis(padding + step * static_cast<float>(columns.minimum) - m_Spacing.x,
                          padding + step * static_cast<float>(columns.preferred) - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(m_RectChildren.size());
    // The width is settled by now: as many columns as fit, then the rows they need.
    int fitX = m_Constraint == Constraint::Flexible ? CellsThatFit(0) : 1;
    // The fixed constraints ignore fitX. With Flexible, 7 children at 3 across need 3 rows.
    int rows = gridcells::InputRows(static_cast<int>(m_Constraint), m_ConstraintCount, n, fitX);
    float size = static_cast<float>(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(m_RectChildren.size());
    if (axis == 0) {
        // Sizes only: positions need both counts and are set with the vertical pass.
        for (const auto& ref : m_RectChildren) {
            RectTransform* rect = ref.Get();
            if (!rect) continue;
            // Registers the anchors, position and size as driven by this group before changing
            // them.
            m_Tracker.Add(this, rect,
                          DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                              DrivenTransformProperties::SizeDelta);
            // Both anchors sit on the parent's upper-left corner, so the size delta is the child's
            // whole size.
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetSizeDelta(m_CellSize);
        }
        return;
    }
    // UsedBlock and CellOf expect at least one child.
    if (n == 0) return;

    const bool flexible = m_Constraint == Constraint::Flexible;
    const bool horizontalFirst = m_StartAxis == Axis::Horizontal;
    // Fixed constraints work out both counts from the constraint and n, so the fits passed for
    // them are placeholders.
    auto block = gridcells::UsedBlock(static_cast<int>(m_Constraint), m_ConstraintCount, n, flexible ? CellsThatFit(0) : 1,
                                      flexible ? CellsThatFit(1) : 1, horizontalFirst);
    Vector2 required{static_cast<float>(block.columns) * m_CellSize.x + static_cast<float>(block.columns - 1) * m_Spacing.x,
                     static_cast<float>(block.rows) * m_CellSize.y + static_cast<float>(block.rows - 1) * m_Spacing.y};
    // The block is aligned as a whole, so a part-filled last row keeps to the same columns as the
    // rows above it.
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        RectTransform* rect = m_RectChildren[static_cast<std::size_t>(i)].Get();
        // The index still advances, so a child that is gone leaves its cell empty and the others
        // keep theirs.
        if (!rect) continue;
        auto cell = gridcells::CellOf(i, block, horizontalFirst, static_cast<int>(m_StartCorner));
        SetChildAlongAxis(rect, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(cell.column), m_CellSize.x);
        SetChildAlongAxis(rect, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(cell.row), m_CellSize.y);
    }
}

}  // namespace engine

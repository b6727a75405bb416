/*
 * Reports the grid's wanted size to the layout system, then sizes and places the children in two
 * passes. The axis 0 pass anchors and sizes them; the axis 1 pass, which must follow it, settles
 * the final width, sets both positions, then the grid's own height, and finally raises
 * OnTransformChanged. The counting of rows and columns is left to the gridcells helpers, and all
 * steps work on the base class's m_RectChildren.
 */
#include "game/layout/GridScaler.h"

#include <cmath>

#include "engine/ui/GridCells.h"

namespace gc = engine::gridcells;

int GridScaler::CellsThatFit(int axis) const {
    engine::RectTransform* rect = rectTransform();
    float size = rect ? rect->rect().size()[axis] : 0.0f;
    float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    return gc::CellsThatFit(size, padding, m_CellSize[axis], m_Spacing[axis]);
}

void GridScaler::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(m_RectChildren.size());
    const auto columns = gc::InputColumns(static_cast<int>(m_Constraint), m_ConstraintCount, n);
    const float padding = static_cast<float>(m_Padding.horizontal());
    const float step = m_CellSize.x + m_Spacing.x;
    // One spacing comes off because a row has one gap fewer than it has cells: 3 columns of 100
    // with a spacing of 10 and padding of 20 ask for 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + step * static_cast<float>(columns.minimum) - m_Spacing.x,
                          padding + step * static_cast<float>(columns.preferred) - m_Spacing.x, -1.0f, 0);
}

void GridScaler::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(m_RectChildren.size());
    // How many cells fit the width is measured only for the flexible constraint; the fixed ones
    // pass 1.
    const int fitX = m_Constraint == Constraint::Flexible ? CellsThatFit(0) : 1;
    const int rows = gc::InputRows(static_cast<int>(m_Constraint), m_ConstraintCount, n, fitX);
    const float size = static_cast<float>(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    // The same value serves as minimum and preferred height, so the grid asks for room for all its
    // rows.
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridScaler::SetCellsAlongAxis(int axis) {
    // This pass does no placing, since positions depend on the column and row counts and on the
    // stretched width worked out in the axis 1 pass.
    if (axis == 0) {
        for (const auto& ref : m_RectChildren) {
            engine::RectTransform* rect = ref.Get();
            if (!rect) continue;
            m_Tracker.Add(this, rect,
                          engine::DrivenTransformProperties::Anchors | engine::DrivenTransformProperties::AnchoredPosition |
                              engine::DrivenTransformProperties::SizeDelta);
            // With both anchors on the parent's top left corner, the size delta is the child's
            // actual size. The x part is temporary: the axis 1 pass replaces it.
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetSizeDelta(m_CellSize);
        }
        return;
    }

    engine::RectTransform* own = rectTransform();
    const int n = static_cast<int>(m_RectChildren.size());
    // With no children the placing is skipped, but the height and the event below still follow.
    if (n > 0 && own) {
        const bool flexible = m_Constraint == Constraint::Flexible;
        const bool horizontalFirst = m_StartAxis == Axis::Horizontal;
        const auto block = gc::UsedBlock(static_cast<int>(m_Constraint), m_ConstraintCount, n, flexible ? CellsThatFit(0) : 1,
                                         flexible ? CellsThatFit(1) : 1, horizontalFirst);
        const auto columns = static_cast<float>(block.columns);
        const auto rows = static_cast<float>(block.rows);
        const float startX = GetStartOffset(0, columns * m_CellSize.x + (columns - 1.0f) * m_Spacing.x);
        const float startY = GetStartOffset(1, rows * m_CellSize.y + (rows - 1.0f) * m_Spacing.y);
        // The gaps come off the full width, the rest is split by column, and the left padding then
        // comes off each share. A width of 330 with 2 columns, a spacing of 10 and a left padding
        // of 10 gives 160 - 10 = 150.
        const float width = (own->rect().width - m_Spacing.x * (columns - 1.0f)) / columns - static_cast<float>(m_Padding.left);
        for (int i = 0; i < n; ++i) {
            engine::RectTransform* rect = m_RectChildren[static_cast<std::size_t>(i)].Get();
            // A lost child is skipped but its index still counts, so its cell stays empty and the
            // later children keep their places.
            if (!rect) continue;
            const auto cell = gc::CellOf(i, block, horizontalFirst, static_cast<int>(m_StartCorner));
            SetChildAlongAxis(rect, 0, startX + (width + m_Spacing.x) * static_cast<float>(cell.column), width);
            SetChildAlongAxis(rect, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(cell.row), m_CellSize.y);
        }
    }

    if (own) {
        // The height always assumes two columns, whatever the constraint says.
        const int r = static_cast<int>(std::ceil(static_cast<float>(n) * 0.5f));
        // Five children make 3 rows; with cells 100 high and a spacing of 10 that is 2 * 10 + 3 *
        // 100 = 320, before the vertical padding is added.
        const float cells = r > 0 ? static_cast<float>(r - 1) * m_Spacing.y + static_cast<float>(r) * m_CellSize.y : 0.0f;
        own->SetSizeWithCurrentAnchors(1, cells + static_cast<float>(m_Padding.vertical()));
    }
    // Comes last so that listeners measuring this grid, as EnvelopeChildren does, read the height
    // just set.
    if (OnTransformChanged.ListenerCount() > 0) OnTransformChanged.Invoke();
}

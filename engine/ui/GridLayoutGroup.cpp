#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Cells for n children at `per` per line; the small bias keeps an exact division from rounding
// up through float error.
int LinesFor(int n, int per) { return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per) - 0.001f)); }
}  // namespace

int GridLayoutGroup::CellsThatFit(int axis) const {
    float step = m_CellSize[axis] + m_Spacing[axis];
    if (step <= 0.0f) return INT_MAX;
    RectTransform* rect = rectTransform();
    float size = rect ? rect->rect().size()[axis] : 0.0f;
    float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    return std::max(1, static_cast<int>(std::floor((size - padding + m_Spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(m_RectChildren.size());
    int count = std::max(1, m_ConstraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = count;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = LinesFor(n, count);
            break;
        case Constraint::Flexible:
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    float padding = static_cast<float>(m_Padding.horizontal());
    float step = m_CellSize.x + m_Spacing.x;
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(m_RectChildren.size());
    int count = std::max(1, m_ConstraintCount);
    int rows = 0;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            rows = LinesFor(n, count);
            break;
        case Constraint::FixedRowCount:
            rows = count;
            break;
        case Constraint::Flexible:
            // The width is settled by now: as many columns as fit, then the rows they need.
            rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(CellsThatFit(0))));
            break;
    }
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
            m_Tracker.Add(this, rect,
                          DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                              DrivenTransformProperties::SizeDelta);
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetSizeDelta(m_CellSize);
        }
        return;
    }
    if (n == 0) return;

    int count = std::max(1, m_ConstraintCount);
    int cellsX = 1;
    int cellsY = 1;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            cellsX = count;
            cellsY = LinesFor(n, cellsX);
            break;
        case Constraint::FixedRowCount:
            cellsY = count;
            cellsX = LinesFor(n, cellsY);
            break;
        case Constraint::Flexible:
            cellsX = CellsThatFit(0);
            cellsY = CellsThatFit(1);
            break;
    }

    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    auto linesOf = [n](int per) { return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per))); };
    if (m_StartAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, linesOf(cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, linesOf(cellsPerMainAxis));
    }

    Vector2 required{static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                     static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    int corner = static_cast<int>(m_StartCorner);
    bool fromRight = corner % 2 == 1;
    bool fromBottom = corner / 2 == 1;

    for (int i = 0; i < n; ++i) {
        RectTransform* rect = m_RectChildren[static_cast<std::size_t>(i)].Get();
        if (!rect) continue;
        int column = m_StartAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int row = m_StartAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (fromRight) column = actualX - 1 - column;
        if (fromBottom) row = actualY - 1 - row;
        SetChildAlongAxis(rect, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column), m_CellSize.x);
        SetChildAlongAxis(rect, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row), m_CellSize.y);
    }
}

}  // namespace engine

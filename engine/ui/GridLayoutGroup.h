#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places its children in cells of one size, row by row or column by column.
//
// The first child goes to the start corner; the next ones follow along the start axis (across a
// row for Horizontal, down a column for Vertical, mirrored for right and lower corners) until
// the row or column is full. How many cells make a row or column: the constraint's count, or
// (Flexible) as many as fit in the padded rectangle with the spacing. The block of cells
// actually used is placed inside the padded rectangle by the child alignment. The group reports
// its preferred size for the cells it holds, so a content-size fitter can fit it.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
    int constraintCount() const { return m_ConstraintCount; }
    // Counts below 1 are stored as 1.
    void SetConstraintCount(int value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // Axis 0 sizes every cell; axis 1 sizes and positions them on both axes.
    void SetCellsAlongAxis(int axis);
    // Cells that fit along the axis in the padded rectangle (at least 1).
    int CellsThatFit(int axis) const;

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing{0.0f, 0.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/ui/LayoutGroup.h"

// A grid that places its children in rows and columns as the toolkit's grid does, except that
// every cell is stretched to share the grid's width, the grid sets its own height as if its
// children stood in two columns, and it announces each finished layout pass through
// OnTransformChanged (an enveloping parent resizes itself then).
//
// cellSize.x only sizes what the grid asks of its parent and where the block of cells starts;
// the cells themselves take the stretched width. A fixed count below 1 counts as 1, and with no
// children the grid is as high as its padding.
class GridScaler : public engine::LayoutGroup {
public:
    enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    // Raised at the end of every vertical placement pass.
    engine::Event<> OnTransformChanged;

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
    engine::Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(engine::Vector2 value) { SetProperty(m_CellSize, value); }
    engine::Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(engine::Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int value) { SetProperty(m_ConstraintCount, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    // Axis 0 sizes every cell; axis 1 places them on both axes, sets the grid's own height and
    // announces the pass.
    void SetCellsAlongAxis(int axis);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    engine::Vector2 m_CellSize{100.0f, 100.0f};
    engine::Vector2 m_Spacing{0.0f, 0.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

private:
    int CellsThatFit(int axis) const;
};

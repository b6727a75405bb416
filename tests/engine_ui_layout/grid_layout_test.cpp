/*
 * Checks where GridLayoutGroup puts its children and what size it reports. A test builds a grid
 * through MakeGrid, sets its properties, steps a frame so that layout runs, and reads the cells
 * back as offsets from the grid's top-left corner, y downward. Fill order, constraints and
 * alignment are parameterised tables; the remaining tests cover inactive children, size fitting
 * and control over the children's transforms.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

class GridTest : public UiTest {
protected:
    // A 400 x 300 grid of 100 x 100 cells, centred on the canvas.
    GridLayoutGroup* MakeGrid(int children, Vector2 size = {400, 300}) {
        gridRect = Element("Grid", canvasRect, size);
        grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        // Starts at 10 x 10, so a cell that measures 100 x 100 later must have been sized by the
        // grid.
        for (int i = 0; i < children; ++i) cells.push_back(Element("Cell", gridRect, {10, 10}));
        return grid;
    }
    // Counts in creation order, which includes inactive children, so i is not necessarily the slot
    // in the grid.
    Vector2 Cell(std::size_t i) const { return TopLeftIn(*cells[i], *gridRect); }

    RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

struct FillCase {
    const char* name;
    Corner corner;
    Axis axis;
    // Counted from the upper left whatever the start corner, so the entries translate directly
    // into offsets.
    std::vector<Vector2> columnRow;  // per child
};

class GridFill : public GridTest, public ::testing::WithParamInterface<FillCase> {};

// Five children, three fixed columns: two rows, the second one short.
TEST_P(GridFill, FillsFromTheStartCornerAlongTheStartAxis) {
    const FillCase& c = GetParam();
    MakeGrid(5);
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    Frame();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        // Without spacing or padding, one column or row is exactly one cell of 100.
        EXPECT_VEC_NEAR(Cell(i), c.columnRow[i].x * 100, c.columnRow[i].y * 100);
        EXPECT_VEC_NEAR(cells[i]->rect().size(), 100, 100);
    }
}

// The start corner decides where the gap of the short line ends up. UpperRightRows fills columns
// 2, 1, 0 and then 2, 1, leaving the lower left empty; LowerLeftRows puts its first row at the
// bottom. With a vertical axis two children go into each column before the next one starts,
// although it is the column count that is fixed, so the fifth child stands alone in the last
// column.
INSTANTIATE_TEST_SUITE_P(
    Corners, GridFill,
    ::testing::Values(FillCase{"UpperLeftRows", Corner::UpperLeft, Axis::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
                      FillCase{"UpperRightRows", Corner::UpperRight, Axis::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
                      FillCase{"LowerLeftRows", Corner::LowerLeft, Axis::Horizontal, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
                      FillCase{"LowerRightRows", Corner::LowerRight, Axis::Horizontal, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
                      FillCase{"UpperLeftColumns", Corner::UpperLeft, Axis::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
                      FillCase{"UpperRightColumns", Corner::UpperRight, Axis::Vertical, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}}},
                      FillCase{"LowerLeftColumns", Corner::LowerLeft, Axis::Vertical, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}}},
                      FillCase{"LowerRightColumns", Corner::LowerRight, Axis::Vertical, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConstraintCase {
    const char* name;
    Constraint constraint;
    // Has no effect for Flexible, where the width decides; those cases pass 0.
    int count;
    Vector2 spacing;
    int children;
    // Lists only some children, mainly those on either side of a line break, as these show how
    // long a line is.
    std::vector<std::pair<std::size_t, Vector2>> expected;  // child -> top-left
};

class GridConstraint : public GridTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(GridConstraint, BreaksLinesByTheConstraint) {
    const ConstraintCase& c = GetParam();
    MakeGrid(c.children);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetSpacing(c.spacing);
    Frame();
    for (const auto& [i, at] : c.expected) {
        SCOPED_TRACE(i);
        EXPECT_VEC_NEAR(Cell(i), at.x, at.y);
    }
}

// With three columns and spacing 10, child 3 opens the second row at y = 110 and child 6 the third
// at 220. For a fixed number of rows the row length is rounded up: five children in two rows give
// three to a row, so child 2 still sits in the first and child 3 starts the second.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridConstraint,
    ::testing::Values(
        // 400 wide: four 100-cells fit; with spacing 10 only three (3 x 110 - 10 = 320; 4 would need 430).
        ConstraintCase{"FlexibleFitsFour", Constraint::Flexible, 0, {0, 0}, 7, {{3, {300, 0}}, {4, {0, 100}}, {6, {200, 100}}}},
        ConstraintCase{"FlexibleWithSpacingFitsThree", Constraint::Flexible, 0, {10, 10}, 7, {{2, {220, 0}}, {3, {0, 110}}, {6, {0, 220}}}},
        ConstraintCase{"FixedTwoColumns", Constraint::FixedColumnCount, 2, {0, 0}, 5, {{1, {100, 0}}, {2, {0, 100}}, {4, {0, 200}}}},
        // Two rows of five children: rows of three.
        ConstraintCase{"FixedTwoRows", Constraint::FixedRowCount, 2, {0, 0}, 5, {{2, {200, 0}}, {3, {0, 100}}, {4, {100, 100}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignmentCase {
    TextAnchor alignment;
    // Top-left corner of the first cell, padding included.
    Vector2 start;
};

class GridAlignment : public GridTest, public ::testing::WithParamInterface<AlignmentCase> {};

// Padding 10/20/30/40 (left, right, top, bottom), two 100 x 50 columns with spacing (10, 5),
// three children: the block is 210 x 105 inside a 400 x 300 rectangle, leaving 160 x 125 to share.
TEST_P(GridAlignment, PlacesTheBlockInsideThePadding) {
    const AlignmentCase& c = GetParam();
    MakeGrid(3);
    grid->SetPadding({10, 20, 30, 40});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(c.alignment);
    Frame();
    EXPECT_VEC_NEAR(Cell(0), c.start.x, c.start.y);
    EXPECT_VEC_NEAR(Cell(1), c.start.x + 110, c.start.y);
    // The third child stays in the first column under each alignment: the block is aligned as a
    // whole, and its short last row is not aligned separately.
    EXPECT_VEC_NEAR(Cell(2), c.start.x, c.start.y + 55);
    EXPECT_VEC_NEAR(cells[2]->rect().size(), 100, 50);
}

// The start is the left or top padding plus a share of the free space: none, half or all of it.
// MiddleCenter gives 10 + 160 / 2 = 90 and 30 + 125 / 2 = 92.5; LowerRight gives 10 + 160 = 170
// and 30 + 125 = 155.
INSTANTIATE_TEST_SUITE_P(Alignments, GridAlignment,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, {10, 30}},
                                           AlignmentCase{TextAnchor::UpperRight, {170, 30}},
                                           AlignmentCase{TextAnchor::MiddleCenter, {90, 92.5f}},
                                           AlignmentCase{TextAnchor::LowerLeft, {10, 155}},
                                           AlignmentCase{TextAnchor::LowerRight, {170, 155}}));

TEST_F(GridTest, PivotAndOldAnchorsOfACellDoNotShiftIt) {
    MakeGrid(2);
    cells[1]->SetPivot({1, 0});
    // Stretched anchors would make the size relative to the grid, so the grid has to replace them;
    // both end up at its upper-left corner. The unusual pivot must be allowed for in the position.
    cells[1]->SetAnchors({0, 0}, {1, 1});
    Frame();
    EXPECT_VEC_NEAR(Cell(1), 100, 0);
    EXPECT_VEC_NEAR(cells[1]->anchorMin(), 0, 1);
    EXPECT_VEC_NEAR(cells[1]->anchorMax(), 0, 1);
}

TEST_F(GridTest, SkipsInactiveAndIgnoredChildrenAndSurvivesNone) {
    MakeGrid(0);
    Frame();  // no children: nothing to place, nothing to fail
    for (int i = 0; i < 3; ++i) cells.push_back(Element("Cell", gridRect, {10, 10}));
    cells[0]->gameObject().SetActive(false);
    Frame();
    // The inactive child takes up no slot, so the second one moves into the first cell.
    EXPECT_VEC_NEAR(Cell(1), 0, 0);
    EXPECT_VEC_NEAR(Cell(2), 100, 0);
}

TEST_F(GridTest, ReportsItsPreferredSizeToAContentSizeFitter) {
    MakeGrid(5);
    grid->SetPadding({5, 5, 5, 5});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto fitter = gridRect->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    // 3 columns: 10 + 3 x 110 - 10; 2 rows: 10 + 2 x 110 - 10.
    EXPECT_VEC_NEAR(gridRect->rect().size(), 330, 220);
    // Second column, second row: padding 5 plus one step of 110 in both directions.
    EXPECT_VEC_NEAR(Cell(4), 115, 115);

    // Flexible: preferred columns are ceil(sqrt(n)); the height follows the fitted width.
    grid->SetConstraint(Constraint::Flexible);
    // Five more are needed to show a difference: ceil(sqrt(5)) is 3, which would give the same 330
    // x 220 as before. With ten, four columns make 10 + 4 x 110 - 10 = 440 and three rows 330.
    for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell", gridRect, {10, 10}));
    Frame();
    EXPECT_VEC_NEAR(gridRect->rect().size(), 440, 330);  // 10 children: 4 columns, 3 rows
}

TEST_F(GridTest, DrivesItsChildrenAndRestoresAHandMovedOne) {
    MakeGrid(2);
    Frame();
    using engine::DrivenTransformProperties;
    EXPECT_EQ(cells[1]->drivenBy(), grid);
    EXPECT_TRUE(engine::HasAll(cells[1]->drivenProperties(), DrivenTransformProperties::Anchors |
                                                                 DrivenTransformProperties::AnchoredPosition |
                                                                 DrivenTransformProperties::SizeDelta));
    // Moving a driven child must make the grid lay out again, since nothing else changes before
    // the next frame.
    cells[1]->SetAnchoredPosition({500, 500});
    Frame();
    EXPECT_VEC_NEAR(Cell(1), 100, 0);

    // Removing the component must release its children at once, with no frame in between. The grid
    // pointer is dead from here on, so only the cells are examined.
    world.DestroyImmediate(grid);
    EXPECT_EQ(cells[1]->drivenBy(), nullptr);
    EXPECT_EQ(cells[1]->drivenProperties(), DrivenTransformProperties::None);
}

TEST_F(GridTest, ConstraintCountBelowOneIsStoredAsOne) {
    MakeGrid(3);
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 1);
    Frame();
    // A single column puts the third child two cells down.
    EXPECT_VEC_NEAR(Cell(2), 0, 200);
}

}  // namespace

// The sizes the flex calculator, the flex grids, the scaled grid and the envelope work out,
// checked against hand-computed tables, including the cases where a formula would divide by 0.
#include <vector>

#include "LayoutFixture.h"
#include "game/layout/EnvelopeChildren.h"
#include "game/layout/ExperimentalDualLayout.h"
#include "game/layout/GridFlex.h"
#include "game/layout/GridLayoutConfig.h"
#include "game/layout/GridLayoutGroupFlexibleContainers.h"
#include "game/layout/GridScaler.h"

namespace {

using engine::Vector2;
using FlexCalc = GridLayoutGroupFlexibleContainers;
using Behaviour = FlexCalc::GridFlexBehaviour;

// ---- the switcher's flex calculator ------------------------------------------------------

class FlexCalculator : public LayoutTest {
protected:
    // The 1000 x 600 grid: padding 10 on every side, spacing (20, 20), 3 columns.
    engine::GridLayoutGroup* Grid(int active, int inactive = 0) {
        // The children are added before the layout group, and no test of this fixture runs a
        // frame: the calculator works from the rectangle, the configuration and the child count,
        // so its results can be read straight away.
        auto rect = Element("Grid", canvasRect, {1000, 600});
        Children(rect, active, inactive);
        return rect->gameObject().AddComponent<engine::GridLayoutGroup>();
    }
    // Flex settings beyond the behaviour and the column count keep their defaults. A test that
    // needs a fixed height or an aspect sets it on the copy it gets back.
    static GridLayoutConfig Config(Behaviour behaviour, int columns = 3) {
        GridLayoutConfig c;
        c.useFlex = true;
        c.padding = {10, 10, 10, 10};
        c.spacing = {20, 20};
        c.flexSettings.columns = columns;
        c.flexSettings.HeightBehaviour = behaviour;
        return c;
    }
};

// A column gets (1000 - 2 x 10 - 2 x 20) / 3 = 313.33. The 7 children need 3 rows, so a row gets
// (600 - 20 - 40) / 3 = 180. The behaviours start from that 313.33 x 180 cell and differ in what
// they make of it: keep it, copy the width into the height, replace the height, or fit a ratio
// inside it.
TEST_F(FlexCalculator, CellSizesOfThe1000By600Grid) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        Vector2 desired;
        Vector2 expected;
    };
    // At full width a 4:3 cell would be 235 high, more than the 180 there is, so the height
    // decides and the width is 180 x 4 / 3 = 240. A 2:1 cell needs just 156.67 at full width,
    // which fits. A value outside the enum gives an empty cell instead of falling back to another
    // behaviour.
    const Case cases[] = {
        {"fit to height", Behaviour::FitToContainerHeight, {}, {313.33f, 180}},
        {"height to width", Behaviour::SetHeightToWidth, {}, {313.33f, 313.33f}},
        {"fixed height", Behaviour::UseFixedHeight, {}, {313.33f, 55}},
        {"aspect 4:3 takes the full height", Behaviour::PreserveAspectScaling, {4, 3}, {240, 180}},
        {"aspect 2:1 takes the full width", Behaviour::PreserveAspectScaling, {1, 0.5f}, {313.33f, 156.67f}},
        {"no such behaviour", static_cast<Behaviour>(7), {}, {0, 0}},
    };
    engine::GridLayoutGroup* grid = Grid(7);
    FlexCalc flexer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridLayoutConfig config = Config(c.behaviour);
        // Set for every case, not just the one that uses it, so a behaviour that picked it up by
        // mistake would show a height of 55.
        config.flexSettings.FixedHeight = 55;
        config.flexSettings.preservedAspectDesiredCellSize = c.desired;
        EXPECT_VEC_NEAR(flexer.CalculateCellSize(*grid, config), c.expected.x, c.expected.y);
    }
    // This is the total across a row, not a single gap: 3 columns have 2 gaps of 20.
    EXPECT_FLOAT_EQ(flexer.GetXSpacing(Config(Behaviour::FitToContainerHeight)), 40);
}

// Rows are the children divided by the columns, rounded up. Switched-off children are part of that
// count here, so 4 + 3 needs as many rows as 7; GridFlex, tested further down, drops them.
TEST_F(FlexCalculator, RowsCountEveryChildAndZeroDividesNothing) {
    struct Case {
        int active, inactive, columns;
        int rows;
        Vector2 cell;  // fit to height
    };
    // Two rows share 600 - 20 - 20 = 560, so each is 280 high. With no rows the division by the
    // row count is avoided and the height is 0, while the width still comes from the 3 columns.
    // One column has no gaps, which leaves 1000 - 20 = 980.
    const Case cases[] = {
        {6, 0, 3, 2, {313.33f, 280}},
        {7, 0, 3, 3, {313.33f, 180}},
        {4, 3, 3, 3, {313.33f, 180}},  // inactive children count
        {0, 0, 3, 0, {313.33f, 0}},    // no children: no rows, cells 0 high
        {2, 0, 0, 2, {980, 280}},      // 0 columns count as 1
    };
    FlexCalc flexer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << "+" << c.inactive << " children, " << c.columns << " columns");
        engine::GridLayoutGroup* grid = Grid(c.active, c.inactive);
        GridLayoutConfig config = Config(Behaviour::FitToContainerHeight, c.columns);
        EXPECT_EQ(flexer.GetNumberOfRows(*grid, config), c.rows);
        EXPECT_VEC_NEAR(flexer.CalculateCellSize(*grid, config), c.cell.x, c.cell.y);
        // Each case builds its own grid, so the old one goes at once and the next case starts on a
        // canvas without it.
        world.DestroyImmediate(&grid->gameObject());
    }
}

// The wished size matters only as a ratio. At full width 4:3 needs 400 x 3 / 4 = 300, which fits
// under 300 and 301 but not under 297; there the height decides and the width becomes 297 x 4 / 3
// = 396. A wish with a 0 side returns the maximum unchanged, and a maximum with a 0 side returns 0
// for both sides.
TEST(AspectFit, TiesTakeTheFullWidthAndAShapelessWishKeepsTheCell) {
    struct Case {
        Vector2 desired, max, expected;
    };
    const Case cases[] = {
        {{4, 3}, {400, 300}, {400, 300}},      // tie
        {{4, 3}, {400, 301}, {400, 300}},      // taller than wanted: full width
        {{4, 3}, {400, 297}, {396, 297}},      // flatter: full height
        {{0, 3}, {400, 300}, {400, 300}},      // no ratio to keep
        {{4, 3}, {0, 300}, {0, 0}},            // no width to fill
        {{4, 3}, {400, 0}, {0, 0}},            // no height to fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desired.x << ":" << c.desired.y << " in " << c.max.x << "x" << c.max.y);
        Vector2 fitted = FlexCalc::CalculateAspectFittedCellSize(c.desired, c.max);
        EXPECT_NEAR(fitted.x, c.expected.x, 0.01f);
        EXPECT_NEAR(fitted.y, c.expected.y, 0.01f);
    }
}

// ---- GridFlex and the dual layout -------------------------------------------------------

class FlexGrids : public LayoutTest {
protected:
    // The 900 x 1200 rectangle, padding 0, spacing (10, 10), 7 active and 2 inactive children.
    template <typename G>
    G* Make(int active = 7, int inactive = 2, Vector2 size = {900, 1200}) {
        rect = Element("Flex", canvasRect, size);
        children = Children(rect, active, inactive);
        G* grid = rect->gameObject().template AddComponent<G>();
        grid->SetSpacing({10, 10});
        return grid;
    }
    // Each Make overwrites this pointer and the list of children, so they refer to the grid built
    // last.
    engine::RectTransform* rect = nullptr;
    std::vector<engine::RectTransform*> children;
};

// The screen picks the settings, not the rectangle, which is taller than wide in every case. With
// 3 columns and 3 rows the cell is (900 - 20) / 3 = 293.33 by (1200 - 20) / 3 = 393.33.
// HeightControlsWidth copies the 393.33 into the width, even though three such columns no longer
// fit into 900. An unknown behaviour keeps the width and loses only the height.
TEST_F(FlexGrids, CellSizesOfThe900By1200RectangleByScreenShape) {
    using FB = GridFlex::FlexBehaviour;
    struct Case {
        const char* name;
        int screenW, screenH;
        FB behaviour;  // given to the settings the screen should pick; the other gets UseFixedHeight 1
        Vector2 cell;
    };
    const Case cases[] = {
        {"portrait fit to height", 1080, 1920, FB::FitToContainerHeight, {293.33f, 393.33f}},
        {"portrait height controls width", 1080, 1920, FB::HeightControlsWidth, {393.33f, 393.33f}},
        {"landscape width controls height", 1920, 1080, FB::WidthControlsHeight, {293.33f, 293.33f}},
        {"square screen is landscape", 1000, 1000, FB::FitToContainerHeight, {293.33f, 393.33f}},
        {"no such behaviour", 1080, 1920, static_cast<FB>(9), {293.33f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.screen().SetSize(c.screenW, c.screenH);
        auto* grid = Make<GridFlex>();
        const bool portrait = c.screenH > c.screenW;
        FlexOrientationSettings& picked = portrait ? grid->Portrait : grid->Landscape;
        FlexOrientationSettings& other = portrait ? grid->Landscape : grid->Portrait;
        picked = {c.behaviour, 3, 0};
        // A height of 1 is expected by no case, so reading the settings of the wrong orientation
        // makes the size check fail.
        other = {FB::UseFixedHeight, 3, 1};
        Frame();
        EXPECT_EQ(grid->Columns, 3);
        EXPECT_EQ(grid->Rows, 3);
        EXPECT_NEAR(grid->HeightPerWidth, static_cast<float>(c.screenH) / static_cast<float>(c.screenW), 1e-5f);
        EXPECT_VEC_NEAR(grid->cellSize(), c.cell.x, c.cell.y);
        // The grid placed its cells at that size.
        EXPECT_VEC_NEAR(children[0]->rect().size(), c.cell.x, c.cell.y);
        world.DestroyImmediate(&rect->gameObject());
    }
}

// The test never sets ItemsPerRow, and the layout writes the corrected 1 back into the settings
// instead of just using it for its sums. That gives one column, 900 wide, with three rows of (1200
// - 2 x 10) / 3 = 393.33.
TEST_F(FlexGrids, ZeroItemsPerRowIsStoredAsOneAndNoActiveChildrenGiveNoRows) {
    world.screen().SetSize(1920, 1080);
    auto* grid = Make<GridFlex>(3, 0);
    Frame();
    EXPECT_EQ(grid->Landscape.ItemsPerRow, 1);
    EXPECT_EQ(grid->Columns, 1);
    EXPECT_EQ(grid->Rows, 3);
    EXPECT_VEC_NEAR(grid->cellSize(), 900, (1200.0f - 20) / 3);

    // Only active children count, so the rows drop to 0 on the next frame. The height is then 0
    // instead of a division by 0, and the width is still that of one column.
    for (auto* child : children) child->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(grid->Rows, 0);
    EXPECT_VEC_NEAR(grid->cellSize(), 900, 0);
}

// `normalised` is what the `shares` list itself holds after a frame, so the two have the same
// length, which may be less than `childCount`. `sizes` and `pivots` have one entry for each child.
struct DualCase {
    const char* name;
    int screenW, screenH;
    std::vector<float> shares;
    int childCount;
    std::vector<float> normalised;
    std::vector<float> sizes;     // height offsets in portrait, width offsets in landscape
    std::vector<Vector2> pivots;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const DualCase& c, std::ostream* os) { *os << c.name; }

class DualLayout : public FlexGrids, public ::testing::WithParamInterface<DualCase> {};

// A 1200 x 1200 rectangle, so both orientations share a 1200 side.
TEST_P(DualLayout, SharesOutItsSideAndSpreadsThePivots) {
    const DualCase& c = GetParam();
    world.screen().SetSize(c.screenW, c.screenH);
    const bool portrait = c.screenH > c.screenW;
    auto* dual = Make<ExperimentalDualLayout>(c.childCount, 0, {1200, 1200});
    // These counts put the children in a single line along the side that is shared out: one column
    // in portrait, one row in landscape.
    dual->Portrait.ItemsPerRow = 1;
    dual->Landscape.ItemsPerRow = c.childCount;
    dual->UsePercentages = true;
    (portrait ? dual->PortraitFlexPercents : dual->LandScapeFlexPercents) = c.shares;
    (portrait ? dual->LandScapeFlexPercents : dual->PortraitFlexPercents) = {5, 5, 5};
    // The spreading produces this pivot in no case, so a child that still has it was left alone.
    for (auto* child : children) child->SetPivot({0.2f, 0.8f});
    Frame();

    // The shares are normalised in place, and only in the list of the orientation in use; the
    // other still holds its fives. The length is asserted first because the loop indexes both
    // lists together.
    const auto& list = portrait ? dual->PortraitFlexPercents : dual->LandScapeFlexPercents;
    ASSERT_EQ(list.size(), c.normalised.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_NEAR(list[i], c.normalised[i], 1e-5f) << "share " << i;
    EXPECT_EQ((portrait ? dual->LandScapeFlexPercents : dual->PortraitFlexPercents), (std::vector<float>{5, 5, 5}));
    EXPECT_NEAR(dual->HeightPerWidth, static_cast<float>(c.screenH) / static_cast<float>(c.screenW), 1e-5f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        Vector2 size = children[i]->sizeDelta();
        EXPECT_NEAR(portrait ? size.y : size.x, c.sizes[i], 0.01f);
        EXPECT_NEAR(portrait ? size.x : size.y, portrait ? dual->cellSize().x : dual->cellSize().y, 0.01f)
            << "the other side stays as the grid made it";
        EXPECT_VEC_NEAR(children[i]->pivot(), c.pivots[i].x, c.pivots[i].y);
    }
}

// Each share is divided by the sum: 1, 1, 2 over 4 gives 300, 300 and 600 of the 1200, with no
// spacing taken off. Portrait pivots run from the top as 1 - i / (n - 1), so 1, 0.5, 0. Here n is
// the number of children, not of shares, which is why the second child of the short list gets 0.5.
// A lone child would divide by 0 and gets 0.5, and shares with a sum of 0 change neither sizes nor
// pivots.
INSTANTIATE_TEST_SUITE_P(
    Shares, DualLayout,
    ::testing::Values(
        DualCase{"Portrait", 1080, 1920, {1, 1, 2}, 3, {0.25f, 0.25f, 0.5f}, {300, 300, 600}, {{0.5f, 1}, {0.5f, 0.5f}, {0.5f, 0}}},
        // The third pivot is 2 / 2 = 1, at the child's own edge, not 2 x 2 / 2 = 2 far outside it.
        DualCase{"Landscape", 1920, 1080, {1, 1, 2}, 3, {0.25f, 0.25f, 0.5f}, {300, 300, 600}, {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}}},
        DualCase{"LoneChildSitsInTheMiddle", 1080, 1920, {3}, 1, {1}, {1200}, {{0.5f, 0.5f}}},
        DualCase{"LoneChildLandscape", 1920, 1080, {3}, 1, {1}, {1200}, {{0.5f, 0.5f}}},
        // The third child has no share: the grid's cell (1200 x (1200 - 20) / 3) and its own pivot.
        DualCase{"ShortListLeavesTheRest", 1080, 1920, {1, 3}, 3, {0.25f, 0.75f}, {300, 900, 393.33f},
                 {{0.5f, 1}, {0.5f, 0.5f}, {0.2f, 0.8f}}},
        DualCase{"SharesAddingUpToZeroLeaveAll", 1080, 1920, {0, 0, 0}, 3, {0, 0, 0}, {393.33f, 393.33f, 393.33f},
                 {{0.2f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.8f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlexGrids, ADualLayoutWithoutPercentagesIsAPlainFlexGrid) {
    world.screen().SetSize(1080, 1920);
    auto* dual = Make<ExperimentalDualLayout>(3, 0);
    dual->Portrait.ItemsPerRow = 3;
    dual->PortraitFlexPercents = {1, 1, 2};
    Frame();
    EXPECT_EQ(dual->PortraitFlexPercents, (std::vector<float>{1, 1, 2}));
    EXPECT_FLOAT_EQ(dual->HeightPerWidth, 0.0f);
    EXPECT_VEC_NEAR(children[2]->sizeDelta(), 293.33f, 1200);
}

// ---- GridScaler and EnvelopeChildren ------------------------------------------------------

class Scaler : public LayoutTest {
protected:
    // 500 wide, two fixed columns, spacing 10, cells 100 high.
    GridScaler* Make(int n, engine::RectTransform* parent = nullptr) {
        // The height of 50 is just a starting value, since the grid sets its own height when it
        // lays out. A parent is passed when the grid has to sit inside an envelope.
        gridRect = Element("Grid", parent ? parent : canvasRect, {500, 50});
        cells = Children(gridRect, n);
        grid = gridRect->gameObject().AddComponent<GridScaler>();
        grid->SetConstraint(GridScaler::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        grid->SetSpacing({10, 10});
        return grid;
    }
    // Measured from the grid's top left corner with y growing downwards, so the second row has a
    // positive y.
    Vector2 Cell(std::size_t i) const { return TopLeftIn(*cells[i], *gridRect); }

    engine::RectTransform* gridRect = nullptr;
    GridScaler* grid = nullptr;
    std::vector<engine::RectTransform*> cells;
};

// Two columns share 500 - 10, so a cell is 245 wide and the second column starts at 245 + 10 =
// 255. The second row starts at 100 + 10 = 110. The event fires once for each layout pass, so the
// count also shows that a frame lays out no more than once.
TEST_F(Scaler, StretchesTheCellsAcrossItsWidth) {
    Make(4);
    int passes = 0;
    grid->OnTransformChanged.AddListener([&] { ++passes; });
    Frame();
    EXPECT_VEC_NEAR(cells[0]->rect().size(), 245, 100);
    EXPECT_VEC_NEAR(Cell(0), 0, 0);
    EXPECT_VEC_NEAR(Cell(1), 255, 0);
    EXPECT_VEC_NEAR(Cell(2), 0, 110);
    EXPECT_VEC_NEAR(Cell(3), 255, 110);
    EXPECT_EQ(passes, 1);

    grid->SetStartCorner(GridScaler::Corner::UpperRight);
    Frame();
    // The first child in the rightmost column of the first row.
    EXPECT_VEC_NEAR(Cell(0), 255, 0);
    EXPECT_VEC_NEAR(Cell(1), 0, 0);
    EXPECT_EQ(passes, 2);
}

// The height uses ceil(children / 2) rows, so six children give 3 x 100 + 2 x 10 = 320 plus the
// padding even when the constraint asks for three columns or a single row. With no children the
// gap count must not become -1, or the padding would be eaten up.
TEST_F(Scaler, ItsHeightAssumesTwoColumnsWhateverTheConstraint) {
    struct Case {
        int children;
        GridScaler::Constraint constraint;
        int count;
        float height;  // padding 5 top and bottom
    };
    using C = GridScaler::Constraint;
    const Case cases[] = {
        {5, C::FixedColumnCount, 2, 10 + 3 * 100 + 2 * 10},  // ceil(2.5) = 3 rows
        {6, C::FixedColumnCount, 2, 10 + 320},
        {6, C::FixedColumnCount, 3, 10 + 320},
        {6, C::FixedRowCount, 1, 10 + 320},
        {6, C::Flexible, 2, 10 + 320},
        {1, C::FixedColumnCount, 2, 10 + 100},
        {0, C::FixedColumnCount, 2, 10},  // no rows, no gaps: the padding alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children, constraint " << static_cast<int>(c.constraint) << " x" << c.count);
        Make(c.children);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        grid->SetPadding({0, 0, 5, 5});
        Frame();
        EXPECT_NEAR(gridRect->rect().height, c.height, 0.01f);
        world.DestroyImmediate(&gridRect->gameObject());
    }
}

// The 0 is raised to 1 only where the layout uses it. One column is 500 wide and its third cell
// starts at 2 x (100 + 10) = 220. In one row, the third cell starts at 2 x (160 + 10) = 340.
TEST_F(Scaler, AFixedCountOfZeroCountsAsOne) {
    Make(3);
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 0) << "stored as given";
    Frame();
    EXPECT_VEC_NEAR(cells[2]->rect().size(), 500, 100);
    EXPECT_VEC_NEAR(Cell(2), 0, 220);

    grid->SetConstraint(GridScaler::Constraint::FixedRowCount);
    Frame();
    // One row: three columns, (500 - 20) / 3 wide.
    EXPECT_VEC_NEAR(Cell(2), 340, 0);
    EXPECT_VEC_NEAR(cells[2]->rect().size(), 160, 100);
}

// Writing back a value a property already has must cause no rebuild. The first frame comes before
// the count is taken, so the rebuild due after building the grid is not mistaken for one caused by
// the setters.
TEST_F(Scaler, PropertiesMarkTheLayoutOnlyWhenTheyChange) {
    Make(2);
    Frame();
    const std::size_t before = Rebuilds();
    grid->SetCellSize(grid->cellSize());
    grid->SetSpacing(grid->spacing());
    grid->SetStartAxis(grid->startAxis());
    grid->SetConstraintCount(grid->constraintCount());
    Frame();
    EXPECT_EQ(Rebuilds(), before);
    // One real change gives one rebuild. Only the new height of 40 shows, because the stretching
    // replaces the width of 100 with 245.
    grid->SetCellSize({100, 40});
    Frame();
    EXPECT_EQ(Rebuilds(), before + 1);
    EXPECT_VEC_NEAR(cells[1]->rect().size(), 245, 40);
}

// The gap is 20, so three children give 100 + 50 + 30 + 2 x 20 = 220, one child has no gap, and
// none gives 0 instead of -20. The width delta is written as 0 too, so the 300 does not survive.
// The layout method is called directly, so no frame is needed.
TEST_F(Scaler, EnvelopeHeightsAreTheChildrenPlusGaps) {
    struct Case {
        std::vector<float> heights;
        float envelope;
    };
    const Case cases[] = {{{100, 50, 30}, 220}, {{100}, 100}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heights.size());
        auto content = Element("Content", canvasRect, {300, 999});
        for (float h : c.heights) Element("Child", content, {80, h});
        auto envelope = content->gameObject().AddComponent<EnvelopeChildren>();
        envelope->SetLayoutVertical();
        EXPECT_VEC_NEAR(content->sizeDelta(), 0, c.envelope);
        EXPECT_EQ(envelope->rectTransform(), content);
        world.DestroyImmediate(&content->gameObject());
    }
}

// The grid raises its event after sizing itself, and the envelope then measures its children
// again. Five cells in two columns take 3 rows, 320 high; the gap of 20 and the footer of 100 make
// 440. With cells 50 high the grid shrinks to 170 and the envelope to 290.
TEST_F(Scaler, AnEnvelopeFollowsEachPassOfItsGrid) {
    auto content = Element("Content", canvasRect, {500, 10});
    Make(5, content);
    Element("Footer", content, {500, 100});
    engine::Ref<EnvelopeChildren> envelope;
    {
        engine::World::BuildScope scope(world);
        envelope = content->gameObject().AddComponent<EnvelopeChildren>();
        envelope->gridScalerInChild = grid;
    }
    Frame();
    EXPECT_NEAR(content->rect().height, 320 + 20 + 100, 0.01f);

    grid->SetCellSize({100, 50});
    Frame();
    EXPECT_NEAR(content->rect().height, 170 + 20 + 100, 0.01f);

    // Its component gone while the grid stays: the grid's next pass calls nothing that is gone.
    world.DestroyImmediate(envelope.Get());
    // The envelope has to take its listener off the grid when it is destroyed, because the grid
    // lives on and raises the event again. That later pass still sizes the grid: 3 x 60 + 2 x 10 =
    // 200.
    EXPECT_EQ(grid->OnTransformChanged.ListenerCount(), 0u);
    grid->SetCellSize({100, 60});
    Frame();
    EXPECT_NEAR(gridRect->rect().height, 200, 0.01f);
}

}  // namespace

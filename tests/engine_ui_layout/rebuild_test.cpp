/*
 * Tests when a layout group is laid out again and what the passes leave in place. Small groups
 * derived from the engine's own count their passes or set sizes from inside them; each test
 * changes some objects, runs Frame() and compares counts and cell positions. Apart from a forced
 * rebuild, a change only marks the layout until the Layout step of the next frame, so the pattern
 * is no pass before Frame(), one after it and none in a further frame. Pass counts are reset by
 * hand, while Rebuilds() is compared with a value taken earlier.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace {

using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::Vector2;

// A grid that counts its horizontal placement passes: one per rebuild of its layout.
class CountingGrid : public GridLayoutGroup {
public:
    int passes = 0;
    void SetLayoutHorizontal() override {
        // The call to the base has to stay: without it the count would be right but the cells
        // would get no horizontal layout.
        ++passes;
        GridLayoutGroup::SetLayoutHorizontal();
    }
};

// Sizes its cells to fill its width with a given number of columns on every pass, setting its
// own cell size from inside the passes.
class FillingGrid : public GridLayoutGroup {
public:
    // A plain field: writing it marks nothing for rebuild, so a new value shows only when
    // something else causes the next layout.
    int columns = 3;
    // Goes up once per rebuild, which is how the test sees that setting the cell size inside a
    // pass did not cause a second one.
    int verticalInputs = 0;
    // The base goes first, so this pass still runs with the earlier cell size; the size that
    // Fill() stores serves the passes after it.
    void SetLayoutHorizontal() override {
        GridLayoutGroup::SetLayoutHorizontal();
        Fill();
    }
    void SetLayoutVertical() override {
        GridLayoutGroup::SetLayoutVertical();
        Fill();
    }
    void CalculateLayoutInputVertical() override {
        ++verticalInputs;
        GridLayoutGroup::CalculateLayoutInputVertical();
        Fill();
    }

private:
    void Fill() {
        float width = rectTransform()->rect().width - static_cast<float>(m_Padding.horizontal());
        // A row of n columns has n - 1 gaps. At width 900 with no padding, spacing 30 and 3
        // columns, a cell is (900 - 60) / 3 = 280 wide and half that, 140, high. The column count
        // is a divisor, so it must not be 0.
        float cell = (width - m_Spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        SetCellSize({cell, cell * 0.5f});
        // The count is fixed and not left to the width, so a rounding error in the cell size
        // cannot push the last column into the next row.
        SetConstraint(Constraint::FixedColumnCount);
        SetConstraintCount(columns);
    }
};

// Two stretched columns built on the base group alone, setting its own height to fit: the base
// group's helpers are enough to write such a grid.
class TwoColumnScaler : public engine::LayoutGroup {
public:
    float rowHeight = 100;
    float gap = 10;
    // This and the horizontal pass stay empty because SetLayoutVertical() places the cells on both
    // axes at once.
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {
        float width = rectTransform()->rect().width;
        // The left padding is taken from each of the two cells, so the pair with its gap spans the
        // width less twice that padding. At width 500 with gap 10 and no padding a cell is (500 -
        // 10) / 2 = 245 wide.
        float cellWidth = (width - gap) / 2 - static_cast<float>(m_Padding.left);
        float start = GetStartOffset(0, 2 * cellWidth + gap);
        for (std::size_t i = 0; i < rectChildren().size(); ++i) {
            // Children fill the columns row by row: index 3 is column 1, row 1. With cells 245
            // wide and a gap of 10 the second column starts at 255.
            float column = static_cast<float>(i % 2);
            float row = static_cast<float>(i / 2);
            SetChildAlongAxis(rectChildren()[i], 0, start + (cellWidth + gap) * column, cellWidth);
            SetChildAlongAxis(rectChildren()[i], 1, GetStartOffset(1, 0) + (rowHeight + gap) * row, rowHeight);
        }
        // Rounded up so that an odd last child still gets a row: 5 children make 3 rows, and the
        // height is 2 * 10 + 3 * 100 = 320.
        float rows = std::ceil(static_cast<float>(rectChildren().size()) * 0.5f);
        rectTransform()->SetSizeWithCurrentAnchors(1, (rows - 1) * gap + rows * rowHeight);
    }
};

// A 400 x 300 panel, a grid stretched over it and four cells. The tests rely on the grid's default
// cells of 100 x 100 without spacing, which put the second cell at x = 100.
class RebuildTest : public UiTest {
protected:
    void SetUp() override {
        panel = Element("Panel", canvasRect, {400, 300});
        gridRect = Element("Grid", panel, {0, 0});
        gridRect->StretchToParent();
        grid = gridRect->gameObject().AddComponent<CountingGrid>();
        for (int i = 0; i < 4; ++i) cells.push_back(Element("Cell", gridRect, {10, 10}));
        // This frame settles the layout that building the objects asked for; with the count then
        // set to 0, a test sees only the passes it causes itself.
        Frame();
        grid->passes = 0;
    }
    Vector2 Cell(std::size_t i) const { return TopLeftIn(*cells[i], *gridRect); }

    RectTransform* panel = nullptr;
    RectTransform* gridRect = nullptr;
    CountingGrid* grid = nullptr;
    // Kept by the tests and not by the hierarchy: a cell that is moved, hidden or given another
    // parent stays here at its index unless the test changes the vector too.
    std::vector<RectTransform*> cells;
};

TEST_F(RebuildTest, ASteadyFrameRebuildsNothing) {
    // SetUp has already caused rebuilds, so the total is compared with its present value and not
    // with 0.
    std::size_t before = Rebuilds();
    Frame();
    Frame();
    EXPECT_EQ(grid->passes, 0);
    EXPECT_EQ(Rebuilds(), before);
}

TEST_F(RebuildTest, EveryKindOfChangeCausesOneRebuildInTheNextLayoutStep) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes run in this order on the same objects, each on the state left by those before
    // it, so moving or removing an entry alters what the later ones act on. The lambdas capture by
    // reference: cells[0] is whichever cell is first when the change is applied, not when the list
    // is built.
    std::vector<Change> changes = {
        {"child added", [&] { cells.push_back(Element("Cell", gridRect, {10, 10})); }},
        {"child destroyed", [&] { world.DestroyImmediate(&cells[0]->gameObject()); cells.erase(cells.begin()); }},
        {"child destroyed at the end of a frame",
         [&] {
             // This change needs a frame of its own, and that frame must not lay the grid out, so
             // the count is still 0 when the loop checks it. The rebuild belongs to the frame
             // after it.
             world.Destroy(&cells[0]->gameObject());
             cells.erase(cells.begin());
             Frame();  // still alive through this frame's layout; gone at its end
         }},
        {"child reordered", [&] { cells[0]->gameObject().SetAsLastSibling(); std::rotate(cells.begin(), cells.begin() + 1, cells.end()); }},
        {"child deactivated", [&] { cells[0]->gameObject().SetActive(false); }},
        {"child activated", [&] { cells[0]->gameObject().SetActive(true); }},
        {"child moved in",
         [&] {
             RectTransform* outsider = Element("Outsider", panel, {10, 10});
             outsider->gameObject().SetParent(&gridRect->gameObject());
             cells.push_back(outsider);
         }},
        {"child moved away", [&] { cells[0]->gameObject().SetParent(&panel->gameObject()); }},
        {"child moved by hand", [&] { cells[1]->SetAnchoredPosition({-1, -1}); }},
        {"child ignores layout", [&] { cells[1]->gameObject().AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true); }},
        {"group property", [&] { grid->SetSpacing({5, 5}); }},
        {"group resized through its parent", [&] { panel->SetSizeDelta({250, 300}); }},
        {"screen resized", [&] { world.screen().SetSize(1080, 1920); }},
        {"group disabled and enabled", [&] { grid->SetEnabled(false); grid->SetEnabled(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Reset for each change, so that a missed or doubled rebuild is reported under the name of
        // the change that caused it.
        grid->passes = 0;
        change.apply();
        EXPECT_EQ(grid->passes, 0) << "nothing is laid out before the Layout step";
        Frame();
        EXPECT_EQ(grid->passes, 1);
        Frame();
        EXPECT_EQ(grid->passes, 1) << "and nothing more after it";
    }
    // The layout reflects the last state: at 250 wide, two 100-cells with spacing 5 per row,
    // in sibling order, skipping the ignored child.
    const engine::GameObject& go = gridRect->gameObject();
    int k = 0;
    // Walks the grid's real children, because cells still holds the one moved to the panel. Three
    // are left: the ignored one and two in a single row at x = 0 and 105. A third 100-cell would
    // need 310 of the 250.
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        auto* cell = go.GetChild(i)->GetComponent<RectTransform>();
        if (cell->GetComponent<engine::LayoutElement>()) {
            // The ignored cell is the only one with a LayoutElement. The group had placed it
            // before, so it must also let go of it and not merely skip it.
            EXPECT_EQ(cell->drivenBy(), nullptr);
            continue;
        }
        EXPECT_VEC_NEAR(TopLeftIn(*cell, *gridRect), 105.0f * static_cast<float>(k % 2), 105.0f * static_cast<float>(k / 2));
        ++k;
    }
    // Without this count the loop would also pass on a grid that had lost its cells.
    EXPECT_EQ(k, 2);
}

TEST_F(RebuildTest, ManyChangesInOneFrameCoalesceIntoOneRebuild) {
    std::size_t before = Rebuilds();
    cells.push_back(Element("Cell", gridRect, {10, 10}));
    grid->SetCellSize({50, 50});
    grid->SetSpacing({10, 10});
    cells[0]->gameObject().SetActive(false);
    cells[2]->gameObject().SetAsFirstSibling();
    panel->SetSizeDelta({200, 200});
    // Marking a cell must lead to the same layout root as the setters above, so it adds no second
    // rebuild.
    engine::LayoutRebuilder::MarkLayoutForRebuild(cells[3]);
    Frame();
    EXPECT_EQ(grid->passes, 1);
    EXPECT_EQ(Rebuilds(), before + 1);
    // Three 50-cells with spacing 10 fit in 200: cells[2] first, then 1, 3, 4 (cells[0] hidden).
    EXPECT_VEC_NEAR(Cell(2), 0, 0);
    EXPECT_VEC_NEAR(Cell(1), 60, 0);
    EXPECT_VEC_NEAR(Cell(3), 120, 0);
    // Three cells take 3 * 50 + 2 * 10 = 170 of the 200 and a fourth would need 230, so it wraps
    // to y = 50 + 10.
    EXPECT_VEC_NEAR(Cell(4), 0, 60);
}

TEST_F(RebuildTest, ChangesMadeInUpdateAreLaidOutInTheSameFrame) {
    struct Mover : engine::Component {
        CountingGrid* target = nullptr;
        // Update comes before the Layout step in a frame, so a single Frame() is enough to see the
        // new size.
        void Update() override { target->SetCellSize({80, 80}); }
    };
    auto mover = world.CreateObject("Mover")->AddComponent<Mover>();
    mover->target = grid;
    Frame();
    EXPECT_VEC_NEAR(Cell(1), 80, 0);
    EXPECT_VEC_NEAR(cells[1]->rect().size(), 80, 80);
}

TEST_F(RebuildTest, ForceRebuildLayoutImmediateLaysOutAtOnce) {
    grid->SetCellSize({50, 40});
    // The setter alone moves nothing: the cell keeps its place from the 100-wide layout until the
    // forced rebuild.
    EXPECT_VEC_NEAR(Cell(1), 100, 0);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    EXPECT_VEC_NEAR(Cell(1), 50, 0);
    EXPECT_VEC_NEAR(cells[1]->rect().size(), 50, 40);
    EXPECT_EQ(grid->passes, 1);
}

TEST_F(RebuildTest, NestedGroupsRebuildAsOneRootParentsFirst) {
    // A vertical list of two rows, each row a grid; changing a cell deep inside rebuilds the list.
    RectTransform* listRect = Element("List", canvasRect, {600, 800});
    auto list = listRect->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Otherwise the 400 left over in the 800-high list would be shared out, and the row heights
    // would not show what the grids prefer.
    list->SetChildForceExpandHeight(false);
    std::vector<CountingGrid*> rowGrids;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = Element("Row", listRect, {10, 10});
        rowGrids.push_back(row->gameObject().AddComponent<CountingGrid>());
        rowGrids.back()->SetCellSize({100, 100});
        for (int c = 0; c < 9; ++c) Element("Cell", row, {10, 10});
    }
    Frame();
    // Rows take the list's width; each grid's preferred height uses that width: 6 per row, 2 rows.
    RectTransform* row1 = rowGrids[1]->GetComponent<RectTransform>();
    EXPECT_NEAR(row1->rect().width, 600, 0.01f);
    EXPECT_NEAR(row1->rect().height, 200, 0.01f);
    EXPECT_VEC_NEAR(TopLeftIn(*row1, *listRect), 0, 200);

    std::size_t before = Rebuilds();
    rowGrids[0]->passes = rowGrids[1]->passes = 0;
    Element("Cell", rowGrids[0]->GetComponent<RectTransform>(), {10, 10});
    Element("Cell", rowGrids[0]->GetComponent<RectTransform>(), {10, 10});
    Element("Cell", rowGrids[0]->GetComponent<RectTransform>(), {10, 10});
    Element("Cell", rowGrids[0]->GetComponent<RectTransform>(), {10, 10});
    Frame();
    EXPECT_EQ(Rebuilds(), before + 1);
    EXPECT_EQ(rowGrids[0]->passes, 1);
    // The second grid has no change of its own but still gets a pass, because the rebuild starts
    // at the list and takes in both rows.
    EXPECT_EQ(rowGrids[1]->passes, 1);
    EXPECT_VEC_NEAR(TopLeftIn(*row1, *listRect), 0, 300);  // 13 cells: the first row grew to 3 rows
}

TEST_F(UiTest, ADerivedGridSettingItsOwnCellSizeInItsPassesSettles) {
    RectTransform* rect = Element("Grid", canvasRect, {900, 600});
    auto grid = rect->gameObject().AddComponent<FillingGrid>();
    grid->SetSpacing({30, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell", rect, {10, 10}));
    Frame();
    EXPECT_VEC_NEAR(grid->cellSize(), 280, 140);
    EXPECT_VEC_NEAR(cells[4]->rect().size(), 280, 140);
    // Index 4 is column 1, row 1: x = 280 + 30 and y = 140 + 10.
    EXPECT_VEC_NEAR(TopLeftIn(*cells[4], *rect), 310, 150);
    EXPECT_EQ(grid->verticalInputs, 1);

    std::size_t before = Rebuilds();
    Frame();
    Frame();
    EXPECT_EQ(Rebuilds(), before) << "its own changes inside the passes do not dirty it again";

    grid->columns = 2;
    // The resize is what asks for the rebuild that reads the new column count. A cell becomes (630
    // - 30) / 2 = 300 wide, and index 3 lands in column 1, row 1.
    rect->SetSizeDelta({630, 600});
    Frame();
    EXPECT_VEC_NEAR(cells[3]->rect().size(), 300, 150);
    EXPECT_VEC_NEAR(TopLeftIn(*cells[3], *rect), 330, 160);
}

TEST_F(UiTest, AGroupOnTheBaseHelpersPlacesStretchedColumnsAndSizesItself) {
    RectTransform* rect = Element("Scaler", canvasRect, {500, 10});
    // With the pivot on the top edge, the growth from 10 to 320 goes downward.
    rect->SetPivot({0.5f, 1});
    auto scaler = rect->gameObject().AddComponent<TwoColumnScaler>();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell", rect, {10, 10}));
    Frame();
    EXPECT_VEC_NEAR(TopLeftIn(*cells[0], *rect), 0, 0);
    EXPECT_VEC_NEAR(TopLeftIn(*cells[1], *rect), 255, 0);
    EXPECT_VEC_NEAR(cells[1]->rect().size(), 245, 100);
    EXPECT_NEAR(rect->rect().height, 320, 0.01f);
    EXPECT_EQ(cells[1]->drivenBy(), scaler);
    std::size_t before = Rebuilds();
    Frame();
    // The group sets its own height inside a pass; if that marked it again, later frames would
    // keep rebuilding.
    EXPECT_EQ(Rebuilds(), before);
}

TEST_F(UiTest, AThrowingPassIsLoggedAndOtherLayoutsGoOn) {
    // Made before the working grid under the same canvas. The exception has to be caught for this
    // layout alone, since one that escaped the step could leave the other grid unplaced.
    struct Broken : GridLayoutGroup {
        void SetLayoutVertical() override { throw std::runtime_error("bad cell"); }
    };
    Element("Broken", canvasRect, {100, 100})->gameObject().AddComponent<Broken>();
    RectTransform* gridRect = Element("Grid", canvasRect, {400, 100});
    gridRect->gameObject().AddComponent<GridLayoutGroup>();
    RectTransform* a = Element("A", gridRect, {10, 10});
    RectTransform* b = Element("B", gridRect, {10, 10});
    world.log().Captured();
    Frame();
    EXPECT_TRUE(world.log().Captured().Contains(engine::LogLevel::Error, "bad cell"));
    EXPECT_VEC_NEAR(TopLeftIn(*b, *gridRect), 100, 0);
    EXPECT_VEC_NEAR(TopLeftIn(*a, *gridRect), 0, 0);
}

}  // namespace

// Layout files: what a broken file reports, how the numbers reach the objects by path, the
// orientation variants on a turn, the fallbacks and the reload of a changed file; the file of
// parts built outside any screen (the popups).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "LayoutFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/layout/ScreenLayout.h"
#include "game/layout/PartsLayout.h"
#include "game/layout/ScreenLayoutBinding.h"

namespace {

namespace fs = std::filesystem;

// One broken text and the error it must give: `where` is compared whole and is empty when the
// fault has no place inside the document, while `reason` need only occur somewhere in the message.
struct Fault {
    const char* text;
    const char* where;
    const char* reason;
};

TEST(ScreenLayoutFile, EachFaultNamesTheFileTheJsonPathAndTheReason) {
    // Two of the rows hold a number that is too large, and they fail at different stages. 1e999
    // does not fit a double, so the whole text is refused with an empty path; 1e9 is read as a
    // number and then refused as a size, with the path of that setting.
    const Fault faults[] = {
        {"{", "", "not valid JSON"},
        {R"({"screen": "S", "elements": {"A": {"size": [1e999, 1]}}})", "", "not valid JSON"},
        {R"({"elements": {}})", "screen", "must name the screen"},
        {R"({"screen": "S"})", "elements", "is missing"},
        {R"({"screen": "S", "elements": {"A": {"size": "big"}}})", R"(elements["A"].size)", "list of 2 numbers"},
        {R"({"screen": "S", "elements": {"A": {"insets": [1, 2, 3]}}})", R"(elements["A"].insets)", "list of 4 numbers"},
        {R"({"screen": "S", "elements": {"A": {"size": [1e9, 1]}}})", R"(elements["A"].size)", "out of range"},
        {R"({"screen": "S", "elements": {"A": {"grid": {"pading": [0, 0, 0, 0]}}}})", R"(elements["A"].grid.pading)",
         "is not a layout setting"},
        {R"({"screen": "S", "elements": {"A": {"grid": {"constraintCount": 0}}}})", R"(elements["A"].grid.constraintCount)",
         "1 or more"},
        {R"({"screen": "S", "elements": {"A": {"grid": {"childAlignment": "middle"}}}})",
         R"(elements["A"].grid.childAlignment)", "must be one of"},
        {R"({"screen": "S", "elements": {"A": {"page": [0, 0, 10, 10], "size": [1, 1]}}})", R"(elements["A"].page)",
         "cannot be combined"},
        {R"({"screen": "S", "elements": {"A": {"flex": {"landscape": {}}}}})", R"(elements["A"].flex)", "needs a landscape and a portrait"},
        {R"({"screen": "S", "elements": {"A": {"portrait": {"safeArea": {"x": 1}}}}})", R"(elements["A"].portrait.safeArea.x)",
         "true or false"},
        {R"({"screen": "S", "elements": {"A": {"switcher": {"landscape": {"cellSize": [1.5, 2]}, "portrait": {}}}}})",
         R"(elements["A"].switcher.landscape.cellSize)", "whole numbers"},
        {R"({"screen": "S", "elements": {"A": 3}})", R"(elements["A"])", "must be an object"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.text);
        try {
            ScreenLayout::Parse(f.text, "test.json");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file, "test.json");
            EXPECT_EQ(e.where, f.where);
            EXPECT_NE(e.reason.find(f.reason), std::string::npos) << e.reason;
        }
    }
}

// The portrait part names a rectangle of its own, so the shared anchor and size must not show
// through beneath it: a page rectangle next to a size is refused as a fault in the test above. The
// group spacing is no part of the rectangle and carries over, and landscape, which has no part
// here, takes the shared values as they are.
TEST(ScreenLayoutFile, AVariantReplacesTheSharedRectangleWholeAndKeepsTheRest) {
    ScreenLayout layout = ScreenLayout::Parse(R"({"screen": "S", "elements": {
        "A": {"anchor": [0.5, 0.5], "size": [100, 50], "group": {"spacing": 4},
              "portrait": {"page": [10, 20, 30, 40]}}}})",
                                              "t.json");
    const ScreenLayout::Entry* a = layout.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->followsScreen);
    EXPECT_EQ(a->landscape.size, (engine::Vector2{100, 50}));
    EXPECT_FALSE(a->landscape.page);
    EXPECT_FALSE(a->portrait.size);
    EXPECT_FALSE(a->portrait.anchorMin);
    EXPECT_EQ(a->portrait.page, (engine::Rect{10, 20, 30, 40}));
    ASSERT_TRUE(a->portrait.group);
    EXPECT_EQ(a->portrait.group->spacing, 4.0f);
}

// Keeps layout files in a temporary folder that belongs to one test and goes with it. A test
// writes screen.json there with Write and asks for it by the name "screen"; reports are then
// looked up in the captured log.
class LayoutBinding : public LayoutTest {
protected:
    LayoutBinding() {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("fs-layout-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // The world takes ownership; the pointer kept in `files` lets a test turn on watching or
        // supply a built-in copy later.
        files = world.SetService(std::make_unique<LayoutFiles>(LayoutFiles{folder, false, {}}));
        log = &world.log().Captured();
    }
    ~LayoutBinding() override { fs::remove_all(folder); }

    void Write(const std::string& text) {
        const fs::path file = folder / "screen.json";
        const bool existed = fs::exists(file);
        auto before = existed ? fs::last_write_time(file) : fs::file_time_type{};
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the time is set below.
        std::ofstream(file, std::ios::trunc) << text;
        // A file system with a coarse clock may give the rewrite the same time.
        if (existed) fs::last_write_time(file, before + std::chrono::seconds(1));
    }
    bool Logged(const std::string& part) const { return log->Contains(part); }
    // The 10 by 10 size is the mark of a box that no layout has touched, and tests compare against
    // it.
    engine::RectTransform* Box(const char* name) { return Element(name, canvasRect, {10, 10}); }

    fs::path folder;
    LayoutFiles* files = nullptr;
    const engine::CaptureLogSink* log = nullptr;
};

TEST_F(LayoutBinding, PutsTheNumbersOnByPathAndReportsPathsOnEitherSideWithout) {
    Write(R"({"screen": "S", "elements": {
        "Canvas/A": {"anchor": [0, 1], "pivot": [0, 1], "position": [20, -30], "size": [200, 100]},
        "Canvas/Ghost": {"size": [1, 1]}}})");
    engine::RectTransform* a = Box("A");
    engine::RectTransform* b = Box("B");
    {
        LayoutBinder binder(world, "screen");
        binder.Lay(&a->gameObject());
        binder.Lay(&b->gameObject());
        // An entry that no object claims can be known only when the last object has been laid, so
        // Finish comes before the count: one fault for B without an entry, one for Ghost without
        // an object.
        binder.Finish();
        EXPECT_EQ(binder.faults(), 2);
    }
    Frame();
    // Anchor and pivot are both the top left corner, so the top edge lies 30 below the canvas top
    // and the lower edge 30 + 100 = 130 below it, at y = 950 from the bottom.
    EXPECT_RECT_NEAR(a->screenRect(), (engine::Rect{20, 1080 - 130, 200, 100}));
    EXPECT_EQ(b->rect().size(), (engine::Vector2{10, 10}));
    const std::string file = (folder / "screen.json").string();
    EXPECT_TRUE(Logged(file + " elements[\"Canvas/B\"]: missing"));
    EXPECT_TRUE(Logged(file + " elements[\"Canvas/Ghost\"]: the screen builds no object"));
}

TEST_F(LayoutBinding, AComponentTheFileSetsButTheObjectLacksIsAFault) {
    Write(R"({"screen": "S", "elements": {"Canvas/A": {"grid": {"cellSize": [10, 10]}}}})");
    engine::RectTransform* a = Box("A");
    LayoutBinder binder(world, "screen");
    binder.Lay(&a->gameObject());
    EXPECT_EQ(binder.faults(), 1);
    EXPECT_TRUE(Logged("elements[\"Canvas/A\"].grid: \"Canvas/A\" has no grid"));
}

TEST_F(LayoutBinding, TurningTheScreenChoosesTheOtherVariantInTheSameFrame) {
    Write(R"({"screen": "S", "elements": {
        "Canvas/A": {"landscape": {"page": [100, 40, 300, 200]}, "portrait": {"page": [40, 1600, 500, 250]}},
        "Canvas/Grid": {"landscape": {"grid": {"cellSize": [300, 100]}}, "portrait": {"grid": {"cellSize": [100, 300]}}},
        "Canvas/Fixed": {"size": [80, 80]}}})");
    engine::RectTransform* a = Box("A");
    engine::RectTransform* gridBox = Box("Grid");
    // The component must be on the object before Lay, or the grid part would be reported as a
    // fault.
    auto grid = gridBox->gameObject().AddComponent<engine::GridLayoutGroup>();
    engine::RectTransform* fixed = Box("Fixed");
    {
        // The binder is gone before the first frame, so the turn further down has to work without
        // it.
        LayoutBinder binder(world, "screen");
        binder.Lay(&a->gameObject());
        binder.Lay(&gridBox->gameObject());
        binder.Lay(&fixed->gameObject());
    }
    Frame();
    // A page rectangle counts y from the top: its lower edge is 40 + 200 = 240 down, which is 1080
    // - 240 = 840 from the bottom.
    EXPECT_RECT_NEAR(a->screenRect(), (engine::Rect{100, 1080 - 240, 300, 200}));
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{300, 100}));

    world.screen().SetSize(1080, 1920);
    Frame();
    // The portrait rectangle sits in the lower half of the page: kept at its distance from the bottom.
    EXPECT_RECT_NEAR(a->screenRect(), (engine::Rect{40, 1920 - 1850, 500, 250}));
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{100, 300}));
    EXPECT_EQ(fixed->rect().size(), (engine::Vector2{80, 80}));
}

TEST_F(LayoutBinding, AMissingOrBrokenFileFallsBackToTheBuiltInCopyOrTheBuildersPlaces) {
    engine::RectTransform* a = Box("A");
    // Knows one layout, by its name without the extension; for another name it has no copy, which
    // the second half of the test needs.
    files->builtIn = [](const std::string& name) -> std::optional<std::string> {
        if (name != "screen") return std::nullopt;
        return R"({"screen": "S", "elements": {"Canvas/A": {"size": [70, 60]}}})";
    };
    Write("{ broken");
    {
        LayoutBinder binder(world, "screen");
        binder.Lay(&a->gameObject());
    }
    EXPECT_EQ(a->rect().size(), (engine::Vector2{70, 60}));
    EXPECT_TRUE(Logged("not valid JSON"));
    EXPECT_TRUE(Logged("uses the layout built into the program"));

    engine::RectTransform* b = Box("B");
    {
        LayoutBinder binder(world, "nothing");  // no file, no copy
        binder.Lay(&b->gameObject());
        EXPECT_EQ(binder.faults(), 1);  // the file, not each object
    }
    Frame();
    EXPECT_EQ(b->rect().size(), (engine::Vector2{10, 10}));
    EXPECT_TRUE(Logged("nothing.json: cannot be read"));
}

TEST_F(LayoutBinding, WatchingAppliesAChangedFileWithinHalfASecondAndKeepsTheLastGoodOne) {
    files->watch = true;
    Write(R"({"screen": "S", "elements": {"Canvas/A": {"size": [100, 100]}}})");
    engine::RectTransform* a = Box("A");
    { LayoutBinder(world, "screen").Lay(&a->gameObject()); }
    Frame();
    EXPECT_EQ(a->rect().size(), (engine::Vector2{100, 100}));

    Write(R"({"screen": "S", "elements": {"Canvas/A": {"size": [300, 120]}}})");
    // Stops as soon as the new size arrives; the limit of 40 frames keeps a missed change from
    // looping for ever.
    for (int i = 0; i < 40 && !(a->rect().size() == engine::Vector2{300, 120}); ++i) Frame();
    EXPECT_EQ(a->rect().size(), (engine::Vector2{300, 120}));

    Write(R"({"screen": "S", "elements": {"Canvas/A": {"size": "wide"}}})");
    // No change is expected, so there is nothing to wait for, and the full 40 frames run to give
    // the watcher time to read the bad file.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(a->rect().size(), (engine::Vector2{300, 120}));
    EXPECT_TRUE(Logged("elements[\"Canvas/A\"].size: must be a list of 2 numbers; the screen keeps its layout"));
}

TEST_F(LayoutBinding, APartsFileHoldsTemplatesOnlyItsPartsFollowATurnAndAnEditReachesTheNextPart) {
    files->watch = true;
    // Card differs by orientation for the turn, Spare is there to stay unused, and the element has
    // no place in a file of parts and must be reported.
    Write(R"({"screen": "P", "elements": {"Canvas/A": {"size": [1, 1]}}, "templates": {
        "Card": {"landscape": {"size": [300, 100]}, "portrait": {"size": [100, 300]}},
        "Spare": {"size": [5, 5]}}})");
    PartsLayout& parts = PartsLayout::Of(world, "screen");
    EXPECT_TRUE(Logged(R"(elements["Canvas/A"]: nothing builds a screen from this file)"));
    engine::RectTransform* a = Box("A");
    auto follower = a->gameObject().AddComponent<TemplateFollower>();
    follower->templates = parts.Templates();
    follower->Lay(&a->gameObject(), "Card");
    EXPECT_EQ(a->rect().size(), (engine::Vector2{300, 100}));
    EXPECT_EQ(parts.UnusedTemplates(), std::vector<std::string>{"Spare"});

    world.screen().SetSize(1080, 1920);
    Frame();
    EXPECT_EQ(a->rect().size(), (engine::Vector2{100, 300}));

    Write(R"({"screen": "P", "elements": {}, "templates": {"Card": {"size": [50, 60]}}})");
    engine::RectTransform* b = Box("B");
    // No frame runs between the write and this call, so the edit has to be picked up by the
    // request itself. The new Card has no variants, so its 50 by 60 holds though the screen is now
    // upright.
    parts.Templates().Lay(&b->gameObject(), "Card");
    EXPECT_EQ(b->rect().size(), (engine::Vector2{50, 60}));
}

}  // namespace

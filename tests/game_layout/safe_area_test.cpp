/*
 * Checks how a panel's anchors are fitted to the part of the screen that the insets leave free.
 * Make sets the screen and its insets and then builds the panel, the component acts when a frame
 * is run, and the tests read the anchors back as fractions of the screen size. Screen values must
 * therefore change before Frame() is called, and `panel` points at the panel that the latest Make
 * built.
 */
#include "LayoutFixture.h"
#include "game/layout/SafeArea.h"

namespace {

using engine::Vector2;
using VantreStandardClasses::SafeArea;

class SafeAreaTest : public LayoutTest {
protected:
    // A phone held upright: 1170 x 2532 with the notch's 141 at the top and 102 at the bottom.
    SafeArea* Make(bool conformX, bool conformY) {
        world.screen().SetSize(1170, 2532);
        world.screen().SetSafeAreaInsets(0, 141, 0, 102);
        engine::World::BuildScope scope(world);
        panel = world.CreateObject("Panel", &canvasRect->gameObject())->AddComponent<engine::RectTransform>();
        // These anchors differ from 0 and 1 on both axes, so an axis that was left alone can be
        // told from a fitted one.
        panel->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        panel->SetSizeDelta({0, 0});
        auto safe = panel->gameObject().AddComponent<SafeArea>();
        safe->ConformX = conformX;
        safe->ConformY = conformY;
        return safe;
    }
    engine::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, FitsOnItsFirstStartAndLeavesAnUnchangedFrameAlone) {
    Make(true, true);
    EXPECT_VEC_NEAR(panel->anchorMin(), 0.1f, 0.2f);  // nothing before the first start
    Frame();
    EXPECT_VEC_NEAR(panel->anchorMin(), 0, 102.0f / 2532);
    // The top inset comes off the height: 2532 - 141 = 2391.
    EXPECT_VEC_NEAR(panel->anchorMax(), 1, 2391.0f / 2532);
    EXPECT_RECT_NEAR(panel->screenRect(), world.screen().safeArea());

    // Anchors moved by hand stay while the safe area does not change.
    panel->SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f});
    Frame();
    Frame();
    EXPECT_VEC_NEAR(panel->anchorMin(), 0.3f, 0.3f);
    EXPECT_VEC_NEAR(panel->anchorMax(), 0.6f, 0.6f);
}

TEST_F(SafeAreaTest, ARotationRefitsInTheFrameItIsFirstReported) {
    Make(true, true);
    Frame();
    // Turned a quarter anticlockwise: the notch at the left, the home indicator at the right.
    world.screen().SetSize(2532, 1170);
    world.screen().SetSafeAreaInsets(141, 0, 102, 0);
    Frame();
    EXPECT_VEC_NEAR(panel->anchorMin(), 141.0f / 2532, 0);
    // The right inset comes off the width, 2532 - 102 = 2430, and the fitted width is 2430 - 141 =
    // 2289.
    EXPECT_VEC_NEAR(panel->anchorMax(), 2430.0f / 2532, 1);
    EXPECT_RECT_NEAR(panel->screenRect(), (engine::Rect{141, 0, 2289, 1170}));
}

TEST_F(SafeAreaTest, ConformingOnOneAxisKeepsTheOthersAuthoredAnchors) {
    struct Case {
        bool x, y;
        Vector2 min, max;
    };
    const Case cases[] = {
        {false, true, {0.1f, 102.0f / 2532}, {0.9f, 2391.0f / 2532}},
        {true, false, {0, 0.2f}, {1, 0.8f}},
        {false, false, {0.1f, 0.2f}, {0.9f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        Make(c.x, c.y);
        Frame();
        EXPECT_VEC_NEAR(panel->anchorMin(), c.min.x, c.min.y);
        EXPECT_VEC_NEAR(panel->anchorMax(), c.max.x, c.max.y);
        // The next case builds a new panel under the same canvas, so this one goes first.
        world.DestroyImmediate(&panel->gameObject());
    }
}

}  // namespace

/*
 * Checks that ScrollRect moves its content vertically by position, wheel and drag, and keeps it
 * within the view. The tests read the content's top edge on screen: 500 at the start of the list,
 * 1100 at its end, so a normalised position p puts it at 500 + (1 - p) x 600.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/ScrollRect.h"

using engine::ScrollRect;

// A 400-high view at screen y 100..500 over 1000 units of content anchored to its top: it can
// scroll 600.
class ScrollRectTest : public WidgetTest {
protected:
    void SetUp() override {
        auto* view = Element("Scroll View", canvas, 100, 100, 400, 400);
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<ScrollRect>();
        auto* viewport = Element("Viewport", view, 0, 0, 400, 400);
        scroll->viewport = viewport->GetComponent<engine::RectTransform>();
        content = Element("Content", viewport, 0, 0, 400, 1000)->GetComponent<engine::RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        // With anchors stretched across the viewport, a width of 0 means as wide as the viewport;
        // the height is not stretched and is 1000 as given.
        content->SetSizeDelta({0, 1000});
        scroll->content = content;
        // One wheel step moves the content by 100 units.
        scroll->scrollSensitivity = 100;
    }
    float ContentTop() const { return content->screenRect().yMax(); }

    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionOneIsTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    struct Case {
        float set, top, reads;
    };
    // Values outside 0..1 are clamped when set, so -1 reads back as 0 and 2 as 1.
    const Case cases[] = {{0.0f, 1100, 0.0f}, {0.5f, 800, 0.5f}, {1.0f, 500, 1.0f}, {-1.0f, 1100, 0.0f}, {2.0f, 500, 1.0f}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(ContentTop(), c.top) << c.set;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.reads) << c.set;
    }
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(ContentTop(), 500);
}

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheContent) {
    Wheel(300, 300, -2);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(ContentTop(), 700);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-5);
    Wheel(300, 300, -10);
    EXPECT_FLOAT_EQ(ContentTop(), 1100);  // the bottom, no further
    Wheel(300, 300, 100);
    EXPECT_FLOAT_EQ(ContentTop(), 500);   // the top, no further
    Wheel(1000, 300, -2);  // not over the view
    EXPECT_FLOAT_EQ(ContentTop(), 500);
}

// With 300 units in a 400-high view there is no distance to scroll, so the position reads 1
// whatever is set.
TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
    content->SetSizeDelta({0, 300});
    Wheel(300, 300, -3);
    EXPECT_FLOAT_EQ(ContentTop(), 500);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentTop(), 500);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentVerticallyOnly) {
    Pointer(engine::PointerAction::Down, 300, 200);
    Pointer(engine::PointerAction::Move, 350, 300);
    Pointer(engine::PointerAction::Move, 400, 450);
    Pointer(engine::PointerAction::Up, 400, 450);
    Frame();
    // The full distance from the press counts, 500 + (450 - 200); the 100 units moved sideways
    // leave x unchanged.
    EXPECT_FLOAT_EQ(ContentTop(), 750);
    EXPECT_FLOAT_EQ(content->screenRect().x, 100);
}

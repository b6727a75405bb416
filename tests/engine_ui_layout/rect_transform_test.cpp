/*
 * Checks how anchors, pivot, position and size turn into rects, in the element's own space and on
 * the screen. A table gives the inputs and the expected values for a 1920 x 1080 screen; one
 * parameterised test builds each element, compares the getters, then changes the screen size and
 * compares again. A separate test edits the offsets directly. No Frame() is run, so the getters
 * must reflect each setter at once.
 */
#include "UiFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct PlacementCase {
    const char* name;
    // nested: under a panel of parentSize at parentPosition and parentScale; else under the canvas.
    bool nested;
    // Read only when nested is true; the cases under the canvas leave them empty, and their zero
    // scale is never applied.
    Vector2 parentSize, parentPosition, parentScale;
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them.
    // Anchors from 0 to 1 across 1920 with a delta of -40 give a width of 1880.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Relative to the element's own pivot with y upward, so a pivot at the top left gives x = 0
    // and a negative y.
    Rect rect;
    Vector2 localPosition, offsetMin, offsetMax;
    // In pixels from the lower left corner of the screen.
    Rect screenAt1920;
};

// The corner case traced: its anchor is at (-960, 540) from the canvas centre, and adding (10,
// -20) gives the local position (-950, 520). The lower edge is 20 + 200 below the top, so the
// screen y is 1080 - 220 = 860.
const PlacementCase kCases[] = {
    {"centred", false, {}, {}, {}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {-100, -50, 200, 100}, {0, 0}, {-100, -50}, {100, 50}, {860, 490, 200, 100}},
    {"top-left corner", false, {}, {}, {}, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {300, 200},
     {0, -200, 300, 200}, {-950, 520}, {10, -220}, {310, -20}, {10, 860, 300, 200}},
    {"stretched with margins", false, {}, {}, {}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
     {-940, -530, 1880, 1060}, {0, 0}, {20, 10}, {-20, -10}, {20, 10, 1880, 1060}},
    {"top bar stretched across", false, {}, {}, {}, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 80},
     {-910, -80, 1820, 80}, {0, 490}, {50, -130}, {-50, -50}, {50, 950, 1820, 80}},
    {"lower-right of a moved panel", true, {400, 300}, {100, 50}, {1, 1}, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 40},
     {-50, 0, 50, 40}, {190, -140}, {-60, 10}, {-10, 50}, {1200, 450, 50, 40}},
    {"inside a panel scaled 2x", true, {400, 300}, {0, 0}, {2, 2}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 100},
     {-50, -50, 100, 100}, {50, 0}, {0, -50}, {100, 50}, {960, 440, 200, 200}},
};

class RectTransformTable : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectTransformTable, PlacesTheElementAtBothScreenSizes) {
    const PlacementCase& c = GetParam();
    engine::RectTransform* parent = canvasRect;
    if (c.nested) {
        parent = Element("Panel", canvasRect, c.parentSize);
        parent->SetAnchoredPosition(c.parentPosition);
        parent->SetLocalScale(c.parentScale);
    }
    engine::RectTransform* rect = Element("Element", parent, c.sizeDelta);
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.anchoredPosition);

    EXPECT_RECT_NEAR(rect->rect(), c.rect);
    EXPECT_VEC_NEAR(rect->localPosition(), c.localPosition.x, c.localPosition.y);
    EXPECT_VEC_NEAR(rect->offsetMin(), c.offsetMin.x, c.offsetMin.y);
    EXPECT_VEC_NEAR(rect->offsetMax(), c.offsetMax.x, c.offsetMax.y);
    EXPECT_RECT_NEAR(rect->screenRect(), c.screenAt1920);
    Rect screen = rect->screenRect();
    // Goes back from pixels to local space, through the canvas scale and any parent scale, and
    // must meet the centre of the local rect.
    Vector2 centre = rect->ScreenToLocal(screen.center());
    EXPECT_VEC_NEAR(centre, rect->rect().center().x, rect->rect().center().y);

    // The canvas keeps 1920 x 1080 reference units and scales them by 2/3 to the pixels.
    world.screen().SetSize(1280, 720);
    EXPECT_RECT_NEAR(rect->rect(), c.rect);
    EXPECT_VEC_NEAR(rect->localPosition(), c.localPosition.x, c.localPosition.y);
    // Both 1280 / 1920 and 720 / 1080 give this factor, so position and size shrink alike while
    // the local values above stay as they were.
    const float f = 2.0f / 3.0f;
    EXPECT_RECT_NEAR(rect->screenRect(),
                     (Rect{c.screenAt1920.x * f, c.screenAt1920.y * f, c.screenAt1920.width * f, c.screenAt1920.height * f}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "top-left corner" becomes "top_left_corner". Two case names must
                             // not become equal this way.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(UiTest, OffsetsMoveTheEdgesAndKeepTheAnchors) {
    engine::RectTransform* rect = Element("Element", canvasRect, {200, 100});
    rect->SetPivot({0, 0});
    // Moves only the lower left edges: the upper right stays at (200, 100), so the size grows to
    // 200 + 50 by 100 + 10.
    rect->SetOffsetMin({-50, -10});
    EXPECT_RECT_NEAR(rect->rect(), (Rect{0, 0, 250, 110}));
    EXPECT_VEC_NEAR(rect->offsetMax(), 200, 100);
    rect->SetOffsetMax({300, 90});
    EXPECT_VEC_NEAR(rect->sizeDelta(), 350, 100);
    EXPECT_VEC_NEAR(rect->anchorMin(), 0.5f, 0.5f);
    // Axis 0 is the width. The pivot is at the lower left, so that corner stays and the right edge
    // moves in.
    rect->SetSizeWithCurrentAnchors(0, 40);
    EXPECT_VEC_NEAR(rect->offsetMin(), -50, -10);
    EXPECT_NEAR(rect->rect().width, 40, 0.01f);
}

}  // namespace

/*
 * Gives layout tests a world with a canvas, a way to add elements and step a frame, and
 * comparisons with a tolerance. A test changes elements, calls Frame() to let layout run, then
 * compares positions through TopLeftIn.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

// A world with a canvas on a 1920 x 1080 screen, and helpers to place elements under it.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.screen().SetSize(1920, 1080);
        engine::GameObject* go = world.CreateObject("Canvas");
        canvasRect = go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
    }

    // A fixed-size element with centred anchors and pivot.
    engine::RectTransform* Element(const char* name, engine::RectTransform* parent, engine::Vector2 size) {
        auto rect = world.CreateObject(name, &parent->gameObject())->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    void Frame() { world.Step(1.0f / 60.0f); }

    std::size_t Rebuilds() { return engine::LayoutRebuilder::Of(world).rebuildCount(); }

    // The child's top-left corner measured from the parent's top-left corner, y downward.
    static engine::Vector2 TopLeftIn(const engine::RectTransform& child, const engine::RectTransform& parent) {
        // Each rect is relative to its own pivot, and the child's position is taken from the
        // parent's pivot. A centred 100 x 100 child at (-150, 100) in a centred 400 x 300 parent
        // gives x = -150 - 50 + 200 = 0 and y = 150 - (100 + 50) = 0. Scale and rotation are not
        // considered, and child must be a direct child of parent.
        engine::Rect p = parent.rect();
        engine::Rect c = child.rect();
        engine::Vector2 at = child.localPosition();
        return {at.x + c.xMin() - p.xMin(), p.yMax() - (at.y + c.yMax())};
    }

    engine::World world;
    engine::RectTransform* canvasRect = nullptr;
};

// The local copy evaluates the argument once, and the do-while makes the macro a single statement
// that is safe after an if.
#define EXPECT_VEC_NEAR(actual, ex, ey)           \
    do {                                          \
        engine::Vector2 v_ = (actual);            \
        EXPECT_NEAR(v_.x, (ex), 0.01f) << #actual; \
        EXPECT_NEAR(v_.y, (ey), 0.01f) << #actual; \
    } while (0)

#define EXPECT_RECT_NEAR(actual, expected)                     \
    do {                                                       \
        engine::Rect a_ = (actual);                            \
        engine::Rect e_ = (expected);                          \
        EXPECT_NEAR(a_.x, e_.x, 0.01f) << #actual;             \
        EXPECT_NEAR(a_.y, e_.y, 0.01f) << #actual;             \
        EXPECT_NEAR(a_.width, e_.width, 0.01f) << #actual;     \
        EXPECT_NEAR(a_.height, e_.height, 0.01f) << #actual;   \
    } while (0)

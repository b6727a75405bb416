// A frame redrawn only where it changed must come out as the same frame drawn whole: each step
// below changes one thing (a shadowed card moving, a text, motion under a pixel, a panel across
// stretched art, a clip, the clear colour) and the pixels are compared exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/support/TwoWayDrawing.h"

using engine::Color;
using engine::DrawKind;
using engine::DrawList;
using engine::Rect;

namespace {

// Holds what the steps of the test change; Build turns the present values into a new draw list for
// every frame.
struct Scene {
    Rect card{40, 40, 120, 80};
    Rect mover{300, 10, 30, 30};
    std::string label = "3 × 4";
    Color labelColour{0.1f, 0.1f, 0.4f};
    Rect clip{200, 150, 150, 60};
    Rect clipped{180, 170, 80, 20};
    bool strip = true;

    DrawList Build() const {
        DrawList list;
        // Returns the new command so that the caller can set the fields its kind needs; each
        // reference is finished with before the next command is added.
        auto add = [&](DrawKind kind, Rect rect, Color color) -> engine::DrawCommand& {
            auto& c = list.Add(kind);
            c.rect = rect;
            c.color = color;
            return c;
        };
        add(DrawKind::Panel, Rect(0, 0, 400, 240), Color(0.9f, 0.95f, 1));
        if (strip) {
            auto& t = add(DrawKind::Texture, Rect(0, 0, 400, 60), Color(1, 1, 1, 0.8f));
            t.name = "ui/bubbles";
            // One repeat is 400 / 2.7, about 148.1 pixels wide, so the seams fall between whole
            // pixels, where a partial redraw could easily round differently from a whole one.
            t.uv = Rect(0.1f, 0.3f, 2.7f, 1.3f);  // pieces stretched by a pixel here and there
        }
        auto& frame = add(DrawKind::Sprite, Rect(250, 60, 120, 70), Color::White());
        frame.name = "ui/card";
        frame.border = 14;
        auto& c = add(DrawKind::Panel, card, Color(1, 0.6f, 0.2f));
        c.cornerRadius = 12;
        c.shadow = 9;
        // The mover is see-through, so redrawing it also needs everything beneath it painted
        // again.
        add(DrawKind::Panel, mover, Color(0.2f, 0.7f, 0.3f, 0.6f)).cornerRadius = 6;
        auto& text = add(DrawKind::Text, Rect(60, 70, 0, 0), labelColour);
        text.text = label;
        text.fontPixels = 26;
        // The clip spans x 200 to 350 and the panel starts at 180, so its left 20 pixels are cut
        // off from the first frame on.
        add(DrawKind::PushClip, clip, Color::White());
        add(DrawKind::Panel, clipped, Color(0.5f, 0, 0.5f));
        add(DrawKind::PopClip, Rect(), Color::White());
        return list;
    }
};

TEST(PartialRedraw, EachChangeRedrawsLessAndMatchesTheWholeFrame) {
    engine::World world;
    world.log().Captured();
    engine::SpriteLibrary sprites;
    sprites.LoadFolder(testsupport::ArtFolder());
    testsupport::TwoWayDrawing drawing(400, 240, &sprites, &world);
    ASSERT_TRUE(drawing.ok());
    Color clear = Color::White();
    Scene scene;

    // The steps change one shared scene and their effects add up, so their order matters: the
    // mover's shift by 40 starts from where the step before put it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"the shadowed card moves", [&] { scene.card.x += 7; scene.card.y -= 5; }},
        {"the text changes", [&] { scene.label = "3 × 5"; }},
        {"the text fades", [&] { scene.labelColour.a = 0.5f; }},
        {"motion under a pixel", [&] { scene.card.x += 0.2f; }},
        {"a panel crosses the sliced frame", [&] { scene.mover = Rect(262, 95, 30, 30); }},
        {"it moves on inside the frame", [&] { scene.mover.x += 40; }},
        {"it crosses the stretched strip", [&] { scene.mover = Rect(120, 40, 30, 30); }},
        {"the clipped panel moves half out of its clip", [&] { scene.clipped.x -= 30; scene.clipped.y += 30; }},
        {"the clip narrows", [&] { scene.clip.width -= 40; }},
        {"the strip goes", [&] { scene.strip = false; }},
        {"the strip comes back", [&] { scene.strip = true; }},
        {"the clear colour changes", [&] { clear = Color(0, 0, 0); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(drawing.Draw(scene.Build(), clear), "");
        // The card goes from x = 47 to 47.2, which lands on the same pixels, so nothing may be
        // redrawn. The conversion to std::string makes this compare text and not pointers.
        if (std::string(what) == "motion under a pixel") {
            EXPECT_TRUE(drawing.partial().lastRedrawn().empty());
        }
    }
    // Repainting everything each time would pass the pixel comparisons as well. This demands that
    // at least 7 of the 13 frames were really drawn in part.
    EXPECT_GE(drawing.partialFrames(), 7);
}

}  // namespace

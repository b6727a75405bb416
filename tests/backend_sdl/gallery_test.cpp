/*
 * Composes one 1280 x 720 frame by hand as a draw list, with commands added from back to front,
 * and saves it as a PNG. Two small lambdas add shapes and centred text, the latter placed by the
 * same font metrics the backend offers. No pixel is compared: the file must exist and the world's
 * log must hold no warning.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "backends/sdl/TtfFontMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"

using engine::Color;
using engine::DrawKind;
using engine::Rect;

namespace {

// A frame like the game's, with all the shipped art, to be looked at: factsprint_backend_sdl/
// gallery.png in the temporary folder. Checked only for drawing without a warning.
TEST(Gallery, AFrameWithAllTheArtDrawsCleanly) {
    engine::World world;
    auto& captured = world.log().Captured();
    engine::SpriteLibrary sprites;
    sprites.LoadFolder(testsupport::ArtFolder());
    backends::TtfFontMetrics metrics;
    const int w = 1280, h = 720;

    engine::DrawList list;
    // Returns a reference into the list, which may move its commands as it grows; finish setting
    // one up before adding the next.
    auto add = [&](DrawKind kind, Rect rect, Color color) -> engine::DrawCommand& {
        auto& c = list.Add(kind);
        c.rect = rect;
        c.color = color;
        return c;
    };
    auto text = [&](const char* s, float size, float centreX, float baseline, Color color, bool bold) {
        // Text starts at its left edge on the baseline, so half the measured width is taken off:
        // 200 pixels centred on 640 start at 540.
        auto& t = add(DrawKind::Text, Rect(centreX - metrics.Advance(s, size, bold, false) / 2, baseline, 0, 0), color);
        t.text = s;
        t.fontPixels = size;
        t.bold = bold;
    };

    add(DrawKind::Panel, Rect(0, 0, w, h), Color::Hex(0x6C8CFF));
    auto& strip = add(DrawKind::Texture, Rect(0, 0, w, 200), Color::White());
    strip.name = "ui/strip";
    // At that height one copy is 512 * 200 / 128 = 800 pixels wide, so the frame shows 1280 / 800
    // = 1.6 copies, starting 0.3 into the first.
    strip.uv = Rect(0.3f, 0, w / 800.0f, 1);  // the 512 x 128 strip at 200 pixels high

    auto& prompt = add(DrawKind::Panel, Rect(340, 480, 600, 180), Color::White());
    prompt.cornerRadius = 48;
    prompt.shadow = 24;
    text("6 × 7", 120, 640, 525, Color::Hex(0x2B2D42), true);

    const char* answers[] = {"42", "36", "48", "49", "56"};
    const std::uint32_t colours[] = {0xFF6B6B, 0xFFB84D, 0x4CD97B, 0x4DC3FF, 0xB57BFF};
    for (int i = 0; i < 5; ++i) {
        // The last card starts at 90 + 4 * 230 = 1010 and ends at 1190, which leaves the same
        // margin of 90 on the right.
        float x = 90 + i * 230.0f;
        auto& card = add(DrawKind::Panel, Rect(x, 220, 180, 180), Color::Hex(colours[i]));
        card.cornerRadius = 36;
        card.shadow = 18;
        text(answers[i], 80, x + 90, 280, Color::White(), true);
    }
    auto& glowRight = add(DrawKind::Sprite, Rect(40, 560, 120, 120), Color::White());
    glowRight.name = "ui/light_right";
    auto& glowWrong = add(DrawKind::Sprite, Rect(1120, 560, 120, 120), Color::White());
    glowWrong.name = "ui/light_wrong";

    const char* icons[] = {"ui/back", "ui/pause", "ui/play", "ui/sound_on", "ui/sound_off", "ui/fullscreen", "ui/settings"};
    for (int i = 0; i < 7; ++i) {
        float x = 20 + i * 100.0f;
        auto& button = add(DrawKind::Panel, Rect(x, 40, 84, 84), Color::Hex(0xFF8A3D));
        button.cornerRadius = 42;
        button.shadow = 10;
        // The icon sits in the middle of its button: (84 - 50) / 2 = 17 on each side.
        auto& icon = add(DrawKind::Sprite, Rect(x + 17, 57, 50, 50), Color::White());
        icon.name = icons[i];
    }
    auto& star = add(DrawKind::Sprite, Rect(740, 30, 100, 100), Color::White());
    star.name = "ui/star";
    auto& check = add(DrawKind::Sprite, Rect(860, 45, 70, 70), Color::White());
    check.name = "ui/check";
    auto& track = add(DrawKind::Panel, Rect(960, 70, 280, 20), Color::Hex(0xFFFFFF, 0.6f));
    track.cornerRadius = 10;
    auto& fill = add(DrawKind::Panel, Rect(960, 70, 170, 20), Color::Hex(0xFF7A59));
    fill.cornerRadius = 10;
    // Centred on the end of the fill: 1095 + 35 = 960 + 170.
    auto& knob = add(DrawKind::Sprite, Rect(1095, 45, 70, 70), Color::White());
    knob.name = "ui/knob";
    auto& card = add(DrawKind::Sprite, Rect(960, 150, 300, 64), Color::White());
    card.name = "ui/card";
    // A border of 28 on a 1080-high layout, scaled to this frame's 720: about 18.7 pixels.
    card.border = 28.0f * 720 / 1080;
    text("Großartig! Żółw", 32, 1110, 171, Color::Hex(0x2B2D42), false);

    auto path = testsupport::OutputFolder() / "gallery.png";
    backends::SaveDrawListPng(list, Color::Black(), w, h, path, &sprites, &world);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(captured.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace

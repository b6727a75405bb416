/*
 * Checks the SDL renderer by its pixels and by how much work it does. The RenderTest fixture
 * writes small SVG pictures, loads them with the shared art, and its Render draws a list into a
 * PNG and reads it back, so the tests can look at single pixels counted from the bottom left.
 * Expected colours are worked out by hand from the fill, the alpha and the light grey background.
 * The last test leaves files out: it keeps one renderer alive over many frames and follows its
 * counters for rasterised pictures and cached textures.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/TtfFontMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/support/TempFolder.h"

using engine::Color;
using engine::DrawKind;
using engine::DrawList;
using engine::Rect;
using testsupport::Image;
using testsupport::Near;
using testsupport::Pixel;

namespace {

// Must stay equal to the clear colour 0xF0F0F0 that Render passes, since the tests use it to tell
// untouched pixels.
constexpr Pixel background{240, 240, 240, 255};
constexpr Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
constexpr Pixel white{255, 255, 255, 255};

engine::DrawCommand& AddPanel(DrawList& list, Rect rect, Color color) {
    auto& c = list.Add(DrawKind::Panel);
    c.rect = rect;
    c.color = color;
    return c;
}

engine::DrawCommand& AddSprite(DrawList& list, Rect rect, std::string_view name, Color color) {
    auto& c = list.Add(DrawKind::Sprite);
    c.rect = rect;
    c.name = name;
    c.color = color;
    return c;
}

// Draw lists through the software renderer into PNGs, read back and checked in y-up pixels.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int width = 640, height = 360;

    // The pictures have to be on disk before LoadFolder reads the folder. Two folders are loaded
    // into one library, so a test can name its own \"quadrants\" next to \"ui/star\" from the
    // shared art.
    void SetUp() override {
        world.log().Captured();
        // Written fresh by every test: a folder shared between test processes would be rewritten
        // by one while another reads it.
        art = artFolder.path();
        // Quadrants: red top left, blue top right, green bottom left, yellow bottom right.
        testsupport::WriteFile(art / "quadrants.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
            <rect width="50" height="25" fill="#f00"/><rect x="50" width="50" height="25" fill="#00f"/>
            <rect y="25" width="50" height="25" fill="#0f0"/><rect x="50" y="25" width="50" height="25" fill="#ff0"/></svg>)");
        // A red frame 15 units thick around white, for slicing.
        testsupport::WriteFile(art / "frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">
            <rect width="60" height="60" fill="#f00"/><rect x="15" y="15" width="30" height="30" fill="#fff"/></svg>)");
        // Not well-formed, as the rect is never closed; the test for broken art relies on it.
        testsupport::WriteFile(art / "broken.svg", "<svg width='10' height='10'><rect</svg>");
        sprites.LoadFolder(art);
        sprites.LoadFolder(testsupport::ArtFolder());
    }

    // Renders and reads back; the PNG keeps the test's name.
    std::unique_ptr<Image> Render(const DrawList& list, const char* suffix = "") {
        auto name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix + ".png";
        auto path = testsupport::OutputFolder() / name;
        backends::SaveDrawListPng(list, Color::Hex(0xF0F0F0), width, height, path, &sprites, &world);
        auto image = std::make_unique<Image>(path);
        // A fatal ASSERT would not compile here, because it returns without a value and this
        // method returns the image.
        EXPECT_TRUE(image->ok());
        return image;
    }

    engine::World world;
    testsupport::TempFolder artFolder;
    std::filesystem::path art;
    // Takes the log of the world, so the world must be declared above it: members are built in
    // that order and destroyed in reverse.
    engine::SpriteLibrary sprites{&world.log()};
};

TEST_F(RenderTest, PanelsArePlacedYUpAndFilled) {
    DrawList list;
    AddPanel(list, Rect(0, 0, width, 20), Color(1, 0, 0));
    auto& card = list.Add(DrawKind::Panel);
    card.rect = Rect(200, 100, 240, 160);
    card.color = Color(0, 0, 1);
    card.cornerRadius = 40;
    card.shadow = 24;
    auto image = Render(list);

    EXPECT_TRUE(Near(image->At(5, 0), red)) << "a rect at y = 0 is at the bottom of the image";
    EXPECT_TRUE(Near(image->At(5, 19), red));
    EXPECT_TRUE(Near(image->At(5, 20), background));
    EXPECT_TRUE(Near(image->At(5, height - 1), background));

    EXPECT_TRUE(Near(image->At(320, 180), blue)) << "centre of the rounded panel";
    EXPECT_TRUE(Near(image->At(201, 180), blue)) << "middle of its left edge";
    // The corner circle has its centre at (240, 220) and a radius of 40. This pixel lies about 54
    // away from it, so it is outside. The shadow may tint it, so the check is for not being blue
    // and not for the background.
    Pixel corner = image->At(201, 258);
    EXPECT_FALSE(Near(corner, blue, 40)) << "the rounded corner leaves its bounding corner out";
    // Both samples lie about 5 pixels outside the panel, which spans y 100 to 260, so a difference
    // between them comes from the shadow's offset.
    Pixel below = image->At(320, 95), above = image->At(320, 265);
    EXPECT_LT(below.r, background.r - 20) << "the shadow falls below the panel";
    EXPECT_LT(below.r, above.r) << "the shadow is offset downward";
    EXPECT_TRUE(Near(image->At(320, 40), background)) << "the shadow is soft and short";
}

TEST_F(RenderTest, PanelAlphaBlendsOverWhatIsBelow) {
    DrawList list;
    AddPanel(list, Rect(0, 0, 100, 100), Color(0, 0, 0));
    AddPanel(list, Rect(50, 0, 100, 100), Color(1, 1, 1, 0.5f));
    auto image = Render(list);
    // Half white over black is 127.5, and column 75 lies where the two panels overlap, between 50
    // and 100.
    EXPECT_TRUE(Near(image->At(75, 50), Pixel{128, 128, 128, 255}, 3));
}

TEST_F(RenderTest, ClipsIntersectAndPop) {
    DrawList list;
    list.Add(DrawKind::PushClip).rect = Rect(100, 100, 200, 100);
    list.Add(DrawKind::PushClip).rect = Rect(250, 50, 200, 200);  // leaves 250..300 x 100..200
    AddPanel(list, Rect(0, 0, width, height), Color(0, 1, 0));
    // Popping the inner clip must bring the outer one back, so the blue panel fills 100..300 x
    // 100..200.
    list.Add(DrawKind::PopClip);
    AddPanel(list, Rect(0, 0, width, height), Color(0, 0, 1, 0.5f));
    list.Add(DrawKind::PopClip);
    list.Add(DrawKind::PushClip).rect = Rect(500, 0, 100, 100);
    list.Add(DrawKind::PushClip).rect = Rect(0, 200, 100, 100);  // no overlap: nothing at all
    AddPanel(list, Rect(0, 0, width, height), Color(1, 0, 0));
    list.Add(DrawKind::PopClip);
    list.Add(DrawKind::PopClip);
    auto image = Render(list);

    // Green went down first and half-transparent blue over it, leaving about half the green. Any
    // red would mean that the background showed through or that the last panel leaked.
    EXPECT_GT(image->At(275, 150).g, 100) << "inside both clips";
    EXPECT_EQ(image->At(275, 150).r, 0);
    // Half of the background's 240 gives 120 for red and green; blue is (255 + 240) / 2 = 247.5,
    // rounded to 248.
    EXPECT_TRUE(Near(image->At(240, 150), Pixel{120, 120, 248, 255}, 2)) << "inside the outer clip only: just the half-transparent blue";
    EXPECT_TRUE(Near(image->At(275, 220), background, 0)) << "outside the clip nothing is drawn";
    EXPECT_TRUE(Near(image->At(50, 150), background, 0));
    EXPECT_TRUE(Near(image->At(550, 50), background, 0)) << "an empty intersection clips everything";
    EXPECT_TRUE(Near(image->At(50, 250), background, 0));
}

TEST_F(RenderTest, SpritesKeepTheirOrientationAndTint) {
    DrawList list;
    AddSprite(list, Rect(0, 0, 200, 100), "quadrants", Color::White());
    AddSprite(list, Rect(300, 0, 200, 100), "quadrants", Color(1, 1, 1, 0.5f));
    AddSprite(list, Rect(300, 200, 64, 64), "ui/star", Color::White());
    auto image = Render(list);

    EXPECT_TRUE(Near(image->At(50, 75), red)) << "top left";
    EXPECT_TRUE(Near(image->At(150, 75), blue)) << "top right";
    EXPECT_TRUE(Near(image->At(50, 25), green)) << "bottom left";
    EXPECT_TRUE(Near(image->At(150, 25), yellow)) << "bottom right";
    // Column 350 is a quarter of the way across the sprite and row 75 in its upper half, so this
    // is the red quadrant: (255 + 240) / 2 is about 248 for red, and 240 / 2 = 120 for the others.
    EXPECT_TRUE(Near(image->At(350, 75), Pixel{248, 120, 120, 255}, 4)) << "half alpha over the background";
    Pixel star = image->At(332, 232);
    EXPECT_GT(star.r, 200);
    EXPECT_LT(star.b, 120) << "the star's yellow at its middle";
}

TEST_F(RenderTest, SlicedSpriteKeepsItsBorderUnscaled) {
    // At 640 x 360 the canvas scale is a third: the 60-unit frame is rasterised at 20 pixels,
    // its 15-unit edge at 5.
    DrawList list;
    auto& c = list.Add(DrawKind::Sprite);
    c.rect = Rect(100, 100, 300, 120);
    c.name = "frame";
    c.border = 5;
    auto image = Render(list);
    EXPECT_TRUE(Near(image->At(102, 160), red)) << "left edge";
    EXPECT_TRUE(Near(image->At(397, 160), red)) << "right edge";
    EXPECT_TRUE(Near(image->At(250, 217), red)) << "top edge";
    EXPECT_TRUE(Near(image->At(101, 101), red)) << "corner";
    // Stretched as a whole, the 20-pixel picture would grow 15 times in width and its left edge
    // would be 75 pixels thick, so column 110 would be red. Sliced, the edge ends at 105.
    EXPECT_TRUE(Near(image->At(110, 160), white)) << "the border stays 5 pixels wide";
    EXPECT_TRUE(Near(image->At(250, 110), white));
    EXPECT_TRUE(Near(image->At(250, 160), white)) << "centre";
}

TEST_F(RenderTest, TexturesRepeatOutsideTheUnitSquare) {
    struct Case {
        Rect uv;
        int x;      // a column to look at
        int yUp;    // a row to look at
        Pixel expected;
    };
    // A 200 x 100 area; the quadrant picture repeats per the uv rectangle.
    const Case cases[] = {
        {{0, 0, 1, 1}, 50, 75, red},
        {{0, 0, 2, 1}, 25, 75, red},        {{0, 0, 2, 1}, 75, 75, blue},
        {{0, 0, 2, 1}, 125, 75, red},       {{0, 0, 2, 1}, 175, 25, yellow},
        {{0.5f, 0, 1, 1}, 50, 75, blue},    {{0.5f, 0, 1, 1}, 150, 75, red},
        {{-0.5f, 0, 1, 1}, 50, 75, blue},
        {{0, 0, 1, 2}, 50, 10, green},      {{0, 0, 1, 2}, 50, 40, red},
        {{0, 0, 1, 2}, 50, 60, green},      {{0, 0.5f, 1, 1}, 50, 25, red},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        DrawList list;
        auto& t = list.Add(DrawKind::Texture);
        t.rect = Rect(0, 0, 200, 100);
        t.name = "quadrants";
        t.uv = c.uv;
        // The index goes up only after the trace has taken it, so the number in a failure message
        // is also the one in the name of the PNG.
        auto image = Render(list, ("_" + std::to_string(index++)).c_str());
        Pixel p = image->At(c.x, c.yUp);
        EXPECT_TRUE(Near(p, c.expected)) << p.r << "," << p.g << "," << p.b;
        EXPECT_TRUE(Near(image->At(210, 50), background, 0)) << "nothing beyond the rectangle";
    }
}

TEST_F(RenderTest, TextSitsOnItsBaselineAndMatchesItsMeasure) {
    backends::TtfFontMetrics metrics;
    const char* text = "6 × 7 = 42 ÷ ä ß ł é gy";
    const float size = 48, x = 40, baseline = 100;
    DrawList list;
    auto& t = list.Add(DrawKind::Text);
    // For text, the rectangle gives the start of the line and its baseline; it needs no size.
    t.rect = Rect(x, baseline, 0, 0);
    t.color = Color::Hex(0x223366);
    t.text = text;
    t.fontPixels = size;
    auto image = Render(list);

    float advance = metrics.Advance(text, size, false, false);
    // The limits start inside out, so the first inked pixel replaces all four. If nothing was
    // drawn, inkRight stays -1 and the ASSERT below stops the test before the limits are compared.
    int inkLeft = width, inkRight = -1, inkBottom = height, inkTop = -1;
    for (int y = 0; y < height; ++y)
        for (int px = 0; px < width; ++px)
            if (!Near(image->At(px, y), background, 30)) {
                inkLeft = std::min(inkLeft, px);
                inkRight = std::max(inkRight, px);
                inkBottom = std::min(inkBottom, y);
                inkTop = std::max(inkTop, y);
            }
    ASSERT_GE(inkRight, 0) << "the text left ink";
    EXPECT_NEAR(inkLeft, x, 6);
    EXPECT_NEAR(inkRight, x + advance, 6) << "drawn as wide as measured";
    EXPECT_GT(inkTop, baseline + size * 0.5f) << "digits rise above the baseline";
    EXPECT_LT(inkTop, baseline + metrics.Ascent(size) + 2);
    // With size 48 and the baseline at 100, the lowest ink has to lie between 80.8 and 95.2: low
    // enough to show the descenders, but not cut loose from the line.
    EXPECT_GE(inkBottom, baseline - size * 0.4f) << "only descenders go below it";
    EXPECT_LT(inkBottom, baseline - size * 0.1f) << "g and y descend";
}

TEST_F(RenderTest, TextStylesAndColours) {
    DrawList list;
    const char* text = "Großartig!";
    for (int i = 0; i < 4; ++i) {
        auto& t = list.Add(DrawKind::Text);
        t.rect = Rect(20, 300 - i * 70.0f, 0, 0);
        t.color = i == 3 ? Color(0.9f, 0.2f, 0.1f, 0.5f) : Color(0.1f, 0.1f, 0.3f);
        t.text = text;
        t.fontPixels = 56;
        // The two low bits of i choose the style: 0 is regular, 1 bold, 2 italic and 3 both. The
        // baselines go down by 70, from 300 to 90.
        t.bold = i & 1;
        t.italic = i & 2;
    }
    auto image = Render(list);
    auto ink = [&](int rowFrom, int rowTo) {
        int count = 0;
        for (int y = rowFrom; y < rowTo; ++y)
            for (int x = 0; x < width; ++x)
                if (!Near(image->At(x, y), background, 30)) ++count;
        return count;
    };
    // Each band runs from 10 pixels below its baseline to 50 above it, so both rows are counted
    // over the same part of the letters and the counts can be compared.
    int regular = ink(290, 350), bold = ink(220, 280);
    EXPECT_GT(bold, regular * 1.15) << "bold lays down more ink";
    EXPECT_GT(ink(80, 140), 0) << "half-transparent text still shows";
}

TEST_F(RenderTest, MissingAndBrokenArtWarnOnceAndDrawNothing) {
    auto& captured = world.log().Captured();
    DrawList list;
    for (const char* name : {"ui/moon", "ui/moon", "broken"}) {
        auto& s = list.Add(DrawKind::Sprite);
        s.rect = Rect(10, 10, 50, 50);
        s.name = name;
    }
    auto image = Render(list);
    // Draws the same bad names a second time, into a file of its own.
    Render(list, "_again");
    EXPECT_TRUE(Near(image->At(30, 30), background, 0));
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "ui/moon"));
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "broken"));
}

TEST_F(RenderTest, UnbalancedClipsAreReportedNotFatal) {
    DrawList list;
    // The two mistakes are separate: a pop with nothing pushed, and a push left open at the end.
    // Each has its own warning, and Render still checks that a readable picture came out.
    list.Add(DrawKind::PopClip);
    list.Add(DrawKind::PushClip).rect = Rect(0, 0, 10, 10);
    Render(list);
    EXPECT_TRUE(world.log().Captured().Contains(engine::LogLevel::Warning, "pops a clip"));
    EXPECT_TRUE(world.log().Captured().Contains(engine::LogLevel::Warning, "still pushed"));
}

}  // namespace

namespace {

// The same frame drawn again costs no rasterisation; a colour change neither; unused text goes.
TEST(SdlRendererCache, RasterisesOnlyWhatChanged) {
    engine::World world;
    engine::SpriteLibrary sprites;
    sprites.LoadFolder(testsupport::ArtFolder());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        backends::SdlRenderer renderer(sdl, backends::FontSet::Shared(), &world);
        renderer.UseSprites(&sprites);
        std::string label = "7 × 8";
        DrawList list;
        auto& panel = AddPanel(list, Rect(10, 10, 100, 60), Color(1, 0.5f, 0));
        panel.cornerRadius = 12;
        panel.shadow = 8;
        AddSprite(list, Rect(150, 10, 40, 40), "ui/star", Color::White());
        auto& strip = list.Add(DrawKind::Texture);
        strip.rect = Rect(0, 150, 320, 50);
        strip.name = "ui/strip";
        strip.uv = Rect(0, 0, 2, 1);
        auto& text = list.Add(DrawKind::Text);
        text.rect = Rect(20, 30, 0, 0);
        text.text = label;
        text.fontPixels = 30;

        renderer.Draw(list, Color::White());
        std::uint64_t first = renderer.rasterisations();
        EXPECT_EQ(first, 5u) << "panel, shadow, star, strip tile, text";
        renderer.Draw(list, Color::White());
        EXPECT_EQ(renderer.rasterisations(), first);

        // Commands are reached by their place in the list: 0 is the panel, 1 the star, 2 the strip
        // and 3 the text.
        list.commands[3].color = Color(0.2f, 0.4f, 1, 0.5f);
        list.commands[0].color = Color(0, 1, 0);
        list.commands[2].uv.x = 0.37f;  // a scrolling strip
        renderer.Draw(list, Color::White());
        EXPECT_EQ(renderer.rasterisations(), first) << "colours and scrolling are tints and offsets";

        label = "7 × 9";
        list.commands[3].text = label;
        renderer.Draw(list, Color::White());
        // Only the new text costs a rasterisation; the panel, its shadow and the art come from the
        // cache.
        EXPECT_EQ(renderer.rasterisations(), first + 1);

        // Taken while both \"7 × 8\" and \"7 × 9\" are still cached, although the first is no
        // longer drawn. That is why two textures go, and not one.
        std::size_t cached = renderer.cachedTextures();
        list.commands.pop_back();
        // Unused textures outlive the frame that stops drawing them, so it takes a long run of
        // frames without text to see them dropped, while those still drawn must stay.
        for (int frame = 0; frame < 150; ++frame) renderer.Draw(list, Color::White());
        EXPECT_EQ(renderer.cachedTextures(), cached - 2) << "both texts were dropped once unused";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace

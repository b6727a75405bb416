#include <gtest/gtest.h>

#include "TestSupport.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using engine::Color;
using testsupport::Image;
using testsupport::Near;
using testsupport::Pixel;

namespace {

constexpr Pixel sky{0x33, 0x66, 0x99, 255}, yellow{255, 255, 0, 255};

// A canvas with one rounded yellow card of 1000 x 500 reference units at its lower-left corner.
engine::Image* BuildCard(engine::World& world) {
    auto& ui = engine::UISystem::Install(world);
    ui.clearColor = Color::Hex(0x336699);
    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* card = world.CreateObject("Card", canvas);
    auto* rt = card->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1000, 500});
    auto* image = card->AddComponent<engine::Image>();
    image->look = engine::ImageLook::Rounded;
    image->cornerRadius = 100;
    image->color = Color(1, 1, 0);
    return image;
}

// With no window and no frame run, the frame is built from the scene on the spot.
TEST(Screenshot, BuildsTheFrameFromTheUi) {
    engine::World world;
    world.screen().SetSize(384, 216);  // a fifth of the reference resolution
    auto path = testsupport::OutputFolder() / "screenshot_ui.png";
    EXPECT_THROW(backends::Screenshot(world, path), std::runtime_error) << "no UI to draw";

    BuildCard(world);
    backends::Screenshot(world, path);
    Image shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 384);
    EXPECT_EQ(shot.height(), 216);
    EXPECT_TRUE(Near(shot.At(100, 50), yellow)) << "the card, 200 x 100 pixels from the corner";
    EXPECT_TRUE(Near(shot.At(300, 150), sky)) << "the UI's clear colour";
    EXPECT_TRUE(Near(shot.At(1, 1), sky, 40)) << "rounded off at the corner";
}

// In the window, the UI draws through the front-end's renderer each frame, and a screenshot
// shows the same frame at the window's size.
TEST(Screenshot, MatchesTheWindowedFrame) {
    engine::World world;
    backends::WindowOptions options;
    options.width = 384;
    options.height = 216;
    backends::SdlFrontEnd frontEnd(world, options);
    engine::Image* card = BuildCard(world);
    ASSERT_TRUE(frontEnd.Frame());
    EXPECT_FALSE(engine::UISystem::Install(world).drawList().commands.empty()) << "the UI drew into the window";

    card->color = Color(0, 1, 0);
    auto path = testsupport::OutputFolder() / "screenshot_window.png";
    backends::Screenshot(world, path);
    Image shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(Near(shot.At(100, 50), Pixel{0, 255, 0, 255})) << "the scene as it is now";
}

TEST(Screenshot, RejectsBadSizeAndUnwritablePath) {
    engine::DrawList list;
    EXPECT_THROW(backends::SaveDrawListPng(list, Color::White(), 0, 10, "/tmp/x.png", nullptr), std::runtime_error);
    EXPECT_THROW(backends::SaveDrawListPng(list, Color::White(), 10, 10, "/nonexistent/dir/x.png", nullptr), std::runtime_error);
    // A write that is cut off is a failure too, not a PNG.
    try {
        backends::SaveDrawListPng(list, Color::White(), 10, 10, "/dev/full", nullptr);
        ADD_FAILURE() << "writing to a full device succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
    }
}

}  // namespace

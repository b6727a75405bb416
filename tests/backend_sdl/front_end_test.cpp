#include <gtest/gtest.h>

#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/TtfFontMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

TEST(ParseWindowSize, AcceptsWidthByHeightOnly) {
    EXPECT_EQ(backends::ParseWindowSize("1280x720"), std::make_pair(1280, 720));
    EXPECT_EQ(backends::ParseWindowSize("800X600"), std::make_pair(800, 600));
    for (const char* bad : {"", "1280", "x720", "1280x", "0x10", "-5x10", "12x3x4", "axb", "1280 x 720"})
        EXPECT_FALSE(backends::ParseWindowSize(bad).has_value()) << bad;
}

// Under the dummy video driver: a window, frames, input and the window mode, end to end.
TEST(SdlFrontEnd, RunsFramesIntoTheWorld) {
    engine::World world;
    backends::WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.safeTop = 12;
    {
        backends::SdlFrontEnd frontEnd(world, options);
        EXPECT_EQ(world.screen().width(), 320);
        EXPECT_EQ(world.screen().height(), 200);
        EXPECT_EQ(world.screen().safeArea(), engine::Rect(0, 0, 320, 188));
        ASSERT_NE(world.Service<engine::Renderer>(), nullptr);
        EXPECT_NE(dynamic_cast<backends::TtfFontMetrics*>(world.Service<engine::FontMetrics>()), nullptr);
        auto* input = world.Service<engine::InputQueue>();
        ASSERT_NE(input, nullptr);

        EXPECT_TRUE(frontEnd.Frame());
        EXPECT_EQ(world.time().frameCount(), 1u);
        EXPECT_GT(world.time().unscaledDeltaTime(), 0.0f);
        EXPECT_LE(world.time().unscaledDeltaTime(), 0.1f);

        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&key);
        EXPECT_TRUE(frontEnd.Frame());
        ASSERT_FALSE(input->keys().empty()) << "events reach the queue in the frame they arrive";
        EXPECT_EQ(input->keys().back().key, engine::Key::Space);

        world.screen().SetFullScreen(true);
        EXPECT_TRUE(world.screen().fullScreen()) << "the dummy driver reaches full screen";
        world.screen().SetFullScreen(false);
        EXPECT_FALSE(world.screen().fullScreen());

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(frontEnd.Frame());
        EXPECT_TRUE(world.quitRequested());
        EXPECT_EQ(world.time().frameCount(), 2u) << "a quit frame does not step";
    }
    EXPECT_EQ(world.Service<engine::Renderer>(), nullptr) << "no renderer outlives its window";
    world.screen().SetFullScreen(true);  // no window to switch: must not crash
}

// Text entry is off until a field has the focus; typing and Ctrl+V reach the field through
// SDL's own events and clipboard.
TEST(SdlFrontEnd, TextFieldsTypeThroughSdl) {
    engine::World world;
    engine::UISystem::Install(world);
    backends::WindowOptions options;
    options.width = 320;
    options.height = 200;
    engine::InputField* field = nullptr;
    {
        backends::SdlFrontEnd frontEnd(world, options);
        ASSERT_NE(world.Service<engine::Clipboard>(), nullptr);
        ASSERT_NE(world.Service<engine::TextInput>(), nullptr);
        EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard before a field asks";
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        field = world.CreateObject("Field", canvas)->AddComponent<engine::InputField>();
        field->Focus();
        EXPECT_TRUE(SDL_IsTextInputActive());

        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, "Łódź ", sizeof typed.text.text);
        SDL_PushEvent(&typed);
        world.Service<engine::Clipboard>()->SetText("6 × 7");
        SDL_Event paste{};
        paste.type = SDL_KEYDOWN;
        paste.key.keysym.sym = SDLK_v;
        paste.key.keysym.mod = KMOD_LCTRL;
        SDL_PushEvent(&paste);
        EXPECT_TRUE(frontEnd.Frame());
        EXPECT_EQ(field->text(), "Łódź 6 × 7");

        field->Blur();
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    EXPECT_EQ(world.Service<engine::Clipboard>(), nullptr) << "no SDL clipboard outlives its window";
    EXPECT_EQ(world.Service<engine::TextInput>(), nullptr);
    field->Focus();  // nothing to ask: must not crash
    EXPECT_TRUE(field->isFocused());
}

// A desktop window turns by its shape; the dummy driver knows no display orientation.
TEST(SdlFrontEnd, AResizedWindowTurnsTheScreenAndReportsThePresetDensity) {
    engine::World world;
    backends::WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.softwareRenderer = true;
    options.dpi = 460;
    backends::SdlFrontEnd frontEnd(world, options);
    EXPECT_EQ(world.screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(world.screen().dpi(), 460);
    frontEnd.Resize(200, 320);
    EXPECT_TRUE(frontEnd.FixedFrame(1.0f / 60.0f));
    EXPECT_EQ(world.screen().width(), 200);
    EXPECT_EQ(world.screen().orientation(), engine::ScreenOrientation::Portrait);
}

TEST(RunWindowed, StopsAtTheFrameLimit) {
    engine::World world;
    backends::WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.softwareRenderer = true;
    options.frameLimit = 3;
    EXPECT_EQ(backends::RunWindowed(world, options), 3u);
    EXPECT_EQ(world.time().frameCount(), 3u);
}

}  // namespace

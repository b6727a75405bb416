/*
 * Runs the SDL window loop on small worlds built by hand. Events go in through SDL's own queue,
 * Frame or FixedFrame then takes one turn of the loop, and the results are read from the world's
 * screen, clock and services or from the loop's counts of frames presented and sleeps taken. Two
 * fixtures carry much of it: one checks that drawing follows changes in the picture, the other
 * that start-up scenes stay hidden until the screen after them or a time limit. Each world is
 * created before its front end and outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/TtfFontMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

TEST(ParseWindowSize, AcceptsWidthByHeightOnly) {
    EXPECT_EQ(backends::ParseWindowSize("1280x720"), std::make_pair(1280, 720));
    EXPECT_EQ(backends::ParseWindowSize("800X600"), std::make_pair(800, 600));
    // 0x10 is read as a size here, 0 wide and 10 high, not as a hexadecimal number. 12x3x4 begins
    // with a good size, so it checks that leftovers after the height are refused too.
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
        // The inner block ends the front end's life before the world's, so the checks after it can
        // see which services went away with the window.
        backends::SdlFrontEnd frontEnd(world, options);
        EXPECT_EQ(world.screen().width(), 320);
        EXPECT_EQ(world.screen().height(), 200);
        // The list's y runs upwards, so an inset of 12 at the top leaves y at 0 and takes the
        // height from 200 to 188.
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
        // The two calls to Frame further up account for both frames.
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
    // Declared outside the block because the world owns the field: it is still there after the
    // front end is gone, and is focused once more at the end.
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
        // The text ends in a space and takes 8 bytes of UTF-8, well within the event's fixed
        // array. Typing and paste are queued in this order and handled in one frame, so the pasted
        // sum must land after the space.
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
    // Size and orientation are read only after a frame has run, which gives the loop its chance to
    // take in the resize. At 200 by 320 the window is taller than wide, hence portrait.
    EXPECT_TRUE(frontEnd.FixedFrame(1.0f / 60.0f));
    EXPECT_EQ(world.screen().width(), 200);
    EXPECT_EQ(world.screen().orientation(), engine::ScreenOrientation::Portrait);
}

// A window that draws only what changed: a scene on the software renderer whose one picture
// may move every frame, change once after a wait, or answer a tap.
class DrawOnChange : public ::testing::Test {
protected:
    // Changes the picture from inside the world's own Update. A test sets a field between two
    // frames and the next Update acts on it. The fixture fills in rt and image before the first
    // frame, and they are used without a null check.
    struct Mover : engine::Component {
        bool moving = false;
        float step = 12;  // canvas units a frame: a pixel of the 160 x 100 window
        float waitToTurnRed = 0;  // started from the next Update, as a scene starts its routines
        void Update() override {
            if (moving) rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2{step, 0});
            if (waitToTurnRed > 0) {
                // Taken in the same Update that starts the routine, so turnedAt minus startedAt
                // covers the wait and nothing that came before it.
                startedAt = world().time().time();
                StartRoutine(TurnRedAfter(waitToTurnRed));
                // Set back to zero so that the next Update does not start a second routine.
                waitToTurnRed = 0;
            }
        }
        engine::Routine TurnRedAfter(float seconds) {
            co_await engine::WaitSeconds(seconds);
            image->color = engine::Color::Hex(0xFF0000);
            // Written after the colour in the same resumption: a test that sees turnedAt leave -1
            // knows the picture is already red.
            turnedAt = world().time().time();
        }
        engine::RectTransform* rt = nullptr;
        engine::Image* image = nullptr;
        double startedAt = -1;
        double turnedAt = -1;
    };

    // Stretches one picture over the whole canvas, with anchors in opposite corners and no size of
    // its own, so a press in the middle of the window lands on it. The button tints that same
    // image, which makes a press a visible change and therefore a reason to draw.
    DrawOnChange() {
        options.width = 160;
        options.height = 100;
        options.softwareRenderer = true;
        ui = &engine::UISystem::Install(world);
        frontEnd = std::make_unique<backends::SdlFrontEnd>(world, options);
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.CreateObject("Picture", canvas);
        auto rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        mover = go->AddComponent<Mover>();
        mover->rt = rt;
        mover->image = go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        button->targetGraphic = mover->image;
        button->colors.pressed = engine::Color::Hex(0x3060C0);
    }

    // Frames until the loop has settled into presenting nothing.
    void Settle() {
        // quiet counts frames in a row that presented nothing and drops to 0 when one does
        // present. Four in a row end the loop; 30 frames end it in any case, without a failure. A
        // failed assertion leaves only this helper, not the test that called it.
        for (int quiet = 0, i = 0; quiet < 4 && i < 30; ++i) {
            const std::uint64_t before = frontEnd->framesPresented();
            ASSERT_TRUE(frontEnd->Frame());
            quiet = frontEnd->framesPresented() == before ? quiet + 1 : 0;
        }
    }
    // Only queues the event; the next Frame picks it up. 80, 50 is the middle of the 160 x 100
    // window, on the picture whichever way y runs.
    void Press(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 80;
        e.button.y = 50;
        SDL_PushEvent(&e);
    }

    // Must stay above frontEnd: members are destroyed in reverse order, and the front end needs a
    // live world to take its services out of.
    engine::World world;
    backends::WindowOptions options;
    engine::UISystem* ui = nullptr;
    std::unique_ptr<backends::SdlFrontEnd> frontEnd;
    Mover* mover = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(DrawOnChange, AStillScenePresentsNothingAndSleepsThroughASecondOfGameTime) {
    Settle();
    const std::uint64_t presented = frontEnd->framesPresented();
    const double from = world.time().time();
    const std::uint64_t framesFrom = world.time().frameCount();
    // Game time ends the loop, and 200 frames is only a cap against hanging. At 60 steps a second
    // this second would take about 60 frames, three times the limit checked below.
    for (int i = 0; i < 200 && world.time().time() - from < 1.0; ++i) ASSERT_TRUE(frontEnd->Frame());
    EXPECT_GE(world.time().time() - from, 1.0) << "game time goes on while the loop sleeps";
    EXPECT_EQ(frontEnd->framesPresented(), presented);
    EXPECT_LT(world.time().frameCount() - framesFrom, 20u) << "it slept rather than step at the display's rate";
}

TEST_F(DrawOnChange, ATapOnAnIdleScreenIsPresentedInTheNextFrame) {
    Settle();
    const std::uint64_t presented = frontEnd->framesPresented();
    Press(true);
    ASSERT_TRUE(frontEnd->Frame());
    EXPECT_EQ(frontEnd->framesPresented(), presented + 1);
    // The picture is the only graphic in the scene, so the last command in the list is its own.
    EXPECT_EQ(ui->drawList().commands.back().color, engine::Color::Hex(0x3060C0)) << "the press shows";
    Press(false);
    ASSERT_TRUE(frontEnd->Frame());
    // Letting go takes the pressed colour off again, a second change that needs a presentation of
    // its own.
    EXPECT_EQ(frontEnd->framesPresented(), presented + 2);
}

TEST_F(DrawOnChange, AMovingScenePresentsEveryFrame) {
    Settle();
    mover->moving = true;
    const std::uint64_t presented = frontEnd->framesPresented();
    // At the default step the picture moves a whole pixel each frame, so no two frames in a row
    // look alike and none may be skipped.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(frontEnd->Frame());
    EXPECT_EQ(frontEnd->framesPresented(), presented + 10);
    // SDL's software renderer has no display to wait for, whatever it reports; the loop keeps
    // to the display's pace by sleeping rather than spin.
    EXPECT_FALSE(frontEnd->vsyncInForce());
    // Half a period leaves room for uneven timing; a loop that did not sleep at all would come in
    // far below it.
    EXPECT_GE(world.time().unscaledDeltaTime(), frontEnd->framePeriod() * 0.5);
}

// Motion of less than a pixel a frame changes no pixel in most frames: those present nothing,
// but the loop stays awake for the frames that do.
TEST_F(DrawOnChange, MotionUnderAPixelPresentsOnlyWhenPixelsChangeAndNeverSleeps) {
    Settle();
    mover->moving = true;
    // One unit is a twelfth of a pixel, so 24 frames move the picture 24 / 12 = 2 pixels. That
    // means about two visible changes, and the bounds of 1 and 3 allow for where the rounding
    // falls.
    mover->step = 1;
    const std::uint64_t presented = frontEnd->framesPresented(), sleeps = frontEnd->idleSleeps();
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(frontEnd->Frame());
    EXPECT_GE(frontEnd->framesPresented(), presented + 1);
    EXPECT_LE(frontEnd->framesPresented(), presented + 3);
    EXPECT_EQ(frontEnd->idleSleeps(), sleeps);
}

// Asleep between changes, the loop wakes for a routine's timed wait, and the change shows in
// the frame the routine resumes, at the game time it waited for.
TEST_F(DrawOnChange, ATimedWaitWakesTheSleepingLoopOnTime) {
    Settle();
    mover->waitToTurnRed = 0.3f;
    const std::uint64_t presented = frontEnd->framesPresented();
    int frames = 0;
    // The first Update in this loop starts the routine; from then on nothing but its timer is due,
    // so a loop that slept without regard to timers would resume it late.
    for (; frames < 100 && mover->turnedAt < 0; ++frames) ASSERT_TRUE(frontEnd->Frame());
    ASSERT_GE(mover->turnedAt, 0.0);
    EXPECT_GE(mover->turnedAt - mover->startedAt, 0.3);
    EXPECT_LT(mover->turnedAt - mover->startedAt, 0.5) << "woken for the wait, not by the longest sleep";
    // Turning red is the one visible change, so the whole wait costs a single presentation.
    EXPECT_EQ(frontEnd->framesPresented(), presented + 1);
    // At 60 frames a second 0.3 seconds would take 18 frames.
    EXPECT_LT(frames, 10) << "it slept through the wait";
}

// An exposed window has lost what it showed: it is drawn again though nothing changed.
TEST_F(DrawOnChange, AnExposedWindowIsDrawnAgain) {
    Settle();
    const std::uint64_t presented = frontEnd->framesPresented();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    // SDL window events name their window by id, so the event has to carry the id of the front
    // end's own.
    e.window.windowID = SDL_GetWindowID(frontEnd->window());
    SDL_PushEvent(&e);
    ASSERT_TRUE(frontEnd->Frame());
    EXPECT_EQ(frontEnd->framesPresented(), presented + 1);
}

// No quit event is pushed, so the limit alone has to end the run. The returned count must agree
// with the world's own.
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

// Scenes passed through at start-up present nothing: the first frame on screen, and the first
// the window is shown for, is the screen after them. One that stays too long is shown after all.
class QuietStartup : public ::testing::Test {
protected:
    // Asks for the next scene in Update rather than while the scene is being built, so each
    // start-up scene lives through at least one frame. An empty name means the scene stays.
    struct LoadNext : engine::Component {
        std::string next;
        void Update() override {
            // exchange empties next while handing it on, so a further Update before the switch
            // asks for nothing.
            if (!next.empty()) world().scenes().LoadScene(std::exchange(next, std::string()));
        }
    };
    // Builds a scene of one picture filling the window. It is static and takes the world as a
    // parameter because the registered builders capture nothing and may not lean on the fixture.
    static void Screen(engine::World& w, engine::Color colour, const std::string& next) {
        engine::GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = w.CreateObject("Picture", canvas);
        auto rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        go->AddComponent<engine::Image>()->color = colour;
        go->AddComponent<LoadNext>()->next = next;
    }
    // Leaves the front end to each test, because the options have to be final before it is made
    // from them; the second test changes the quiet scenes and the time limit first.
    QuietStartup() {
        options.width = 160;
        options.height = 100;
        options.softwareRenderer = true;
        options.quietScenes = {"Boot", "Start"};
        engine::UISystem::Install(world);
        world.scenes().Register("Boot", [](engine::World& w) { Screen(w, engine::Color::Hex(0x2080FF), "Start"); });
        world.scenes().Register("Start", [](engine::World& w) { Screen(w, engine::Color::Hex(0x2080FF), "Title"); });
        world.scenes().Register("Title", [](engine::World& w) { Screen(w, engine::Color::Hex(0xFFC000), ""); });
        world.scenes().Register("Stuck", [](engine::World& w) { Screen(w, engine::Color::Hex(0x2080FF), ""); });
    }
    // Reads the flag from SDL itself, so frontEnd must already have been made.
    bool Shown() const { return (SDL_GetWindowFlags(frontEnd->window()) & SDL_WINDOW_SHOWN) != 0; }

    engine::World world;
    backends::WindowOptions options;
    std::unique_ptr<backends::SdlFrontEnd> frontEnd;
};

TEST_F(QuietStartup, TheFirstFramePresentedIsTheScreenAfterTheStartupScenes) {
    frontEnd = std::make_unique<backends::SdlFrontEnd>(world, options);
    world.LoadSceneNow("Boot");
    int frames = 0;
    // Shown is checked before each frame, so the window must still be hidden right up to the frame
    // that first presents. That frame is counted too: one each for Boot, Start and Title gives 3.
    for (; frames < 10 && frontEnd->framesPresented() == 0; ++frames) {
        EXPECT_FALSE(Shown()) << "frame " << frames;
        ASSERT_TRUE(frontEnd->FixedFrame(1.0f / 60.0f));
    }
    EXPECT_EQ(frontEnd->framesPresented(), 1u);
    EXPECT_EQ(world.scenes().activeSceneName(), "Title");
    EXPECT_GE(frames, 3) << "Boot and Start each had a frame";
    EXPECT_TRUE(Shown());
}

TEST_F(QuietStartup, AStartupSceneThatStaysIsShownOnceItsTimeIsUp) {
    options.quietScenes = {"Stuck"};
    options.quietSeconds = 0.05;
    frontEnd = std::make_unique<backends::SdlFrontEnd>(world, options);
    world.LoadSceneNow("Stuck");
    ASSERT_TRUE(frontEnd->FixedFrame(1.0f / 60.0f));
    EXPECT_EQ(frontEnd->framesPresented(), 0u);
    // A real delay is needed: two fixed steps add only 2/60, about 0.033 seconds of game time,
    // which is short of the 0.05 limit. The 80 milliseconds put real time past it.
    SDL_Delay(80);
    ASSERT_TRUE(frontEnd->FixedFrame(1.0f / 60.0f));
    EXPECT_EQ(frontEnd->framesPresented(), 1u);
    EXPECT_TRUE(Shown());
}

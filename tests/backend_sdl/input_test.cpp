/*
 * Feeds hand-made SDL events to the SDL input code and checks what comes out: which engine key a
 * keycode maps to, and which pointer, key and text entries land in the queue. The first two tests
 * call MapKey directly; the others use a fixture that holds a world, a queue and the input object
 * and builds events with small helpers. The pointer tests call SetGeometry first, because
 * positions are scaled by it and flipped to y up. Entries pile up within a test, so the checks
 * index them in the order the events were handled, while a quit request shows on the world
 * instead.
 */
#include <gtest/gtest.h>

#include "backends/sdl/SdlInput.h"
#include "engine/core/World.h"

using engine::Key;
using engine::PointerAction;

namespace {

TEST(SdlInput, MapsTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // The digit rows test the ends of the ranges. SDL numbers the keypad 1 to 9 and then 0, so
    // KP_0 cannot be reached by counting down from KP_1 and has its own row. V and Insert without
    // a modifier must stay Unknown, as they mean paste only in a chord.
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_TAB, Key::Tab},        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},     {SDLK_0, Key::Digit0},       {SDLK_9, Key::Digit9},
        {SDLK_5, Key::Digit5},      {SDLK_KP_0, Key::Digit0},    {SDLK_KP_1, Key::Digit1},
        {SDLK_KP_9, Key::Digit9},   {SDLK_a, Key::Unknown},      {SDLK_F1, Key::Unknown},
        {SDLK_DELETE, Key::Delete}, {SDLK_HOME, Key::Home},      {SDLK_END, Key::End},
        {SDLK_PASTE, Key::Paste},   {SDLK_v, Key::Unknown},      {SDLK_INSERT, Key::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(backends::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlInput, PasteChords) {
    struct Case {
        SDL_Keycode sdl;
        Uint16 mod;
        Key key;
    };
    // Ctrl and the GUI key count from either side of the keyboard, and Shift on top of Ctrl+V
    // still pastes. Home with Ctrl stays Home, so a modifier must not disturb a key that has its
    // own mapping.
    const Case cases[] = {
        {SDLK_v, KMOD_LCTRL, Key::Paste},          {SDLK_v, KMOD_RGUI, Key::Paste},
        {SDLK_INSERT, KMOD_LSHIFT, Key::Paste},    {SDLK_v, KMOD_LCTRL | KMOD_SHIFT, Key::Paste},
        {SDLK_v, KMOD_LCTRL | KMOD_RALT, Key::Unknown},  // AltGr+V types a character on some layouts
        {SDLK_v, KMOD_LSHIFT, Key::Unknown},       {SDLK_HOME, KMOD_LCTRL, Key::Home},
    };
    // The modifier mask is printed too, because several rows share the V key and its name alone
    // would not tell which one failed.
    for (const Case& c : cases) EXPECT_EQ(backends::MapKey(c.sdl, c.mod), c.key) << SDL_GetKeyName(c.sdl) << " " << c.mod;
}

// GoogleTest builds a new fixture for every test, so the queue starts empty and touch numbers
// start from one again.
class SdlInputTest : public ::testing::Test {
protected:
    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // type decides which member is filled. A non-zero `which` lets a test pose as the mouse SDL
    // makes up from touches.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the whole
    // window units of the mouse.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    engine::World world;
    engine::InputQueue queue;
    backends::SdlInput input;
};

TEST_F(SdlInputTest, MousePositionsAreYUpPixelCentres) {
    input.SetGeometry(400, 200, 400, 200);
    // Window row 199 of 200 is the bottom one: 200 - (199 + 0.5) = 0.5. Row 0 gives 199.5, and
    // column 10 gives 10.5.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 199), world, queue);
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 0), world, queue);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 0), world, queue);
    ASSERT_EQ(queue.pointers().size(), 3u);
    EXPECT_EQ(queue.pointers()[0].action, PointerAction::Down);
    EXPECT_EQ(queue.pointers()[0].position, engine::Vector2(0.5f, 0.5f)) << "the bottom row is y = 0";
    EXPECT_EQ(queue.pointers()[1].action, PointerAction::Move);
    EXPECT_EQ(queue.pointers()[2].position, engine::Vector2(10.5f, 199.5f));
    EXPECT_EQ(queue.pointers()[2].pointerId, 0);
}

TEST_F(SdlInputTest, HighDensityWindowsScaleToPixels) {
    // The pixel size comes first and the window size second, here two pixels to a unit. The half
    // is added before scaling: (100 + 0.5) * 2 = 201 across and (50 + 0.5) * 2 = 101 down.
    input.SetGeometry(800, 400, 400, 200);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), world, queue);
    ASSERT_EQ(queue.pointers().size(), 1u);
    EXPECT_EQ(queue.pointers()[0].position, engine::Vector2(201, 400 - 101));
}

TEST_F(SdlInputTest, TouchesAreNumberedFromOneAndScaled) {
    input.SetGeometry(1000, 500, 1000, 500);
    // Finger 77 gets number 1 and finger 91 number 2. Fractions are scaled without the half-pixel
    // shift of the mouse: 0.25 * 1000 = 250, and y = 0 at the top becomes 500.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.0f), world, queue);
    input.Handle(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f), world, queue);
    input.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.0f), world, queue);
    input.Handle(Finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f), world, queue);  // takes the freed number
    input.Handle(Finger(SDL_FINGERMOTION, 91, 0.6f, 0.5f), world, queue);
    // SDL's mouse copy of a touch is not a second pointer.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 250, 0, SDL_TOUCH_MOUSEID), world, queue);

    auto& p = queue.pointers();
    // Six events went in and five entries came out, as the mouse copy is dropped. The Up still
    // carries number 1, which is free for the next finger only after it.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].pointerId, 1);
    EXPECT_EQ(p[0].position, engine::Vector2(250, 500));
    EXPECT_EQ(p[1].pointerId, 2);
    EXPECT_EQ(p[2].action, PointerAction::Up);
    EXPECT_EQ(p[2].pointerId, 1);
    EXPECT_EQ(p[3].pointerId, 1);
    EXPECT_EQ(p[3].position, engine::Vector2(1000, 0));
    EXPECT_EQ(p[4].action, PointerAction::Move);
    EXPECT_EQ(p[4].pointerId, 2);
}

TEST_F(SdlInputTest, KeysWheelLeaveAndQuit) {
    input.SetGeometry(100, 100, 100, 100);
    input.Handle(Key(SDL_KEYDOWN, SDLK_KP_7), world, queue);
    input.Handle(Key(SDL_KEYDOWN, SDLK_KP_7, true), world, queue);
    input.Handle(Key(SDL_KEYUP, SDLK_KP_7), world, queue);
    EXPECT_FALSE(input.Handle(Key(SDL_KEYDOWN, SDLK_q), world, queue)) << "keys the game has no use for are dropped";
    ASSERT_EQ(queue.keys().size(), 3u);
    EXPECT_EQ(queue.keys()[0].key, engine::Key::Digit7);
    EXPECT_TRUE(queue.keys()[0].down);
    EXPECT_TRUE(queue.keys()[1].repeat);
    EXPECT_FALSE(queue.keys()[2].down);

    // A wheel event is built below without a position, so its entry takes the last one the mouse
    // reported. This move has to come first to set it.
    input.Handle(Mouse(SDL_MOUSEMOTION, 20, 30), world, queue);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Just the precise amount is filled in, so the expected -2 has to come from there, with its
    // sign changed for the flipped direction.
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.Handle(wheel, world, queue);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    input.Handle(leave, world, queue);
    auto& p = queue.pointers();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].action, PointerAction::Wheel);
    EXPECT_EQ(p[1].wheel.y, -2) << "a flipped wheel is turned back";
    EXPECT_EQ(p[1].position, p[0].position);
    EXPECT_EQ(p[2].action, PointerAction::Leave);

    EXPECT_FALSE(world.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit, world, queue);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(SdlInputTest, TypedAndComposedTextKeepsItsPlaceAmongTheKeys) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Łó", sizeof typed.text.text);
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING;
    SDL_strlcpy(composing.edit.text, "にほ", sizeof composing.edit.text);
    composing.edit.start = 1;
    // Shift travels in the modifier mask of the key event itself; the plain backspace before it
    // must come out without the flag.
    SDL_Event shifted = Key(SDL_KEYDOWN, SDLK_TAB);
    shifted.key.keysym.mod = KMOD_LSHIFT;

    input.Handle(typed, world, queue);
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE), world, queue);
    input.Handle(shifted, world, queue);
    input.Handle(composing, world, queue);
    ASSERT_EQ(queue.texts().size(), 2u);
    EXPECT_EQ(queue.texts()[0].action, engine::TextAction::Commit);
    EXPECT_EQ(queue.texts()[0].text, "Łó");
    // Keys and texts sit in separate lists, so keysBefore records how many keys were queued ahead
    // of a text. The commit came before both keys and has 0, the composition came after them and
    // has 2; without it the typing order would be lost.
    EXPECT_EQ(queue.texts()[0].keysBefore, 0u);
    EXPECT_EQ(queue.texts()[1].action, engine::TextAction::Compose);
    EXPECT_EQ(queue.texts()[1].text, "にほ");
    EXPECT_EQ(queue.texts()[1].cursor, 1);
    EXPECT_EQ(queue.texts()[1].keysBefore, 2u) << "after the backspace and the tab";
    ASSERT_EQ(queue.keys().size(), 2u);
    EXPECT_TRUE(queue.keys()[1].shift);
    EXPECT_FALSE(queue.keys()[0].shift);
}

}  // namespace

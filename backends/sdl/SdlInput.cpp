/*
 * Turns SDL events into the engine's pointer, key and text events and queues them, while quit and
 * pause requests go straight to the world. Handle is the entry point and leans on MapKey,
 * FromWindow and TouchId for the translation. Positions come out in render pixels with y growing
 * upwards, so SetGeometry has to run before pointer events arrive and again after a resize. The
 * last mouse position and the table of finger numbers carry over from one event to the next.
 */
#include "backends/sdl/SdlInput.h"

#include <algorithm>

#include "engine/core/World.h"

namespace backends {

using engine::Key;
using engine::PointerAction;
using engine::PointerEvent;

// Paste is tested first because V has no mapping of its own and a bare Insert is Unknown. Alt
// rules the shortcut out, since AltGr can be reported as Ctrl+Alt while typing a character.
Key MapKey(SDL_Keycode key, Uint16 modifiers) {
    const bool shortcut = (modifiers & (KMOD_CTRL | KMOD_GUI)) && !(modifiers & KMOD_ALT);
    if ((key == SDLK_v && shortcut) || (key == SDLK_INSERT && (modifiers & KMOD_SHIFT))) return Key::Paste;
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PASTE: return Key::Paste;
        // Listed apart because SDL numbers the keypad 1 to 9 and then 0, so it falls outside the
        // range test below.
        case SDLK_KP_0: return Key::Digit0;
        default: break;
    }
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    // Relies on the Key digits being consecutive: keypad 3 is 2 past keypad 1, giving Digit1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    return Key::Unknown;
}

// A 1280-wide window with 2560 output pixels gets a scale of 2. The floors of 1 and the fallback
// scale keep a zero size from dividing by zero or collapsing positions.
void SdlInput::SetGeometry(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

// With 1440 pixels over 720 window rows, row 0 maps to 1440 - 0.5 * 2 = 1439 and row 719 to 1.
engine::Vector2 SdlInput::FromWindow(float x, float y) const {
    // The centre of the pixel under the pointer, so a point on an edge row belongs to the
    // rectangle drawn over that row.
    return {(x + 0.5f) * scaleX_, pixelHeight_ - (y + 0.5f) * scaleY_};
}

// Numbers start at 1 because mouse events use 0. If fingers 1 and 2 are down and the first lifts,
// the next finger gets 1 while the other keeps 2.
int SdlInput::TouchId(SDL_FingerID finger, bool up) {
    auto it = touches_.find(finger);
    int id = 1;
    if (it != touches_.end()) {
        id = it->second;
    } else {
        // The lowest free number; a finger first seen mid-gesture (it went down outside the
        // window) gets one too.
        while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t.second == id; })) ++id;
        touches_[finger] = id;
    }
    // Released only after id is read, so the Up event still carries the finger's number.
    if (up) touches_.erase(finger);
    return id;
}

// Returns false for events it ignores, such as unmapped keys or buttons other than the left.
bool SdlInput::Handle(const SDL_Event& e, engine::World& world, engine::InputQueue& input) {
    switch (e.type) {
        case SDL_QUIT:
            world.RequestQuit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            world.SetApplicationPaused(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SetApplicationPaused(false);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    // SDL's leave event has no position, so the last known one stands in.
                    input.Push(PointerEvent{PointerAction::Leave, lastMouse_, 0, {}});
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    world.SetApplicationPaused(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    // Restoring also follows un-maximizing, when nothing was paused.
                    if (world.applicationPaused()) world.SetApplicationPaused(false);
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            lastMouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.Push(PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, lastMouse_, 0, {}});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.Push(PointerEvent{PointerAction::Move, lastMouse_, 0, {}});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // Flipped wheels report opposite signs, so 1.5 becomes -1.5.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            PointerEvent p{PointerAction::Wheel, lastMouse_, 0, {e.wheel.preciseX * flip, e.wheel.preciseY * flip}};
            input.Push(p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
            int id = TouchId(e.tfinger.fingerId, up);
            // Finger positions are fractions of the window, so they scale by pixel size directly:
            // y 0.25 of 1440 gives 1080.
            engine::Vector2 at{e.tfinger.x * pixelWidth_, (1.0f - e.tfinger.y) * pixelHeight_};
            input.Push(PointerEvent{down ? PointerAction::Down : up ? PointerAction::Up : PointerAction::Move, at, id, {}});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Uint16 mod = e.key.keysym.mod;
            Key key = MapKey(e.key.keysym.sym, mod);
            if (key == Key::Unknown) return false;
            input.Push(engine::KeyEvent{key, e.type == SDL_KEYDOWN, e.key.repeat != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0});
            return true;
        }
        case SDL_TEXTINPUT:
            input.Push(engine::TextInputEvent{engine::TextAction::Commit, e.text.text});
            return true;
        case SDL_TEXTEDITING:
            input.Push(engine::TextInputEvent{engine::TextAction::Compose, e.edit.text, e.edit.start});
            return true;
        case SDL_TEXTEDITING_EXT: {
            // The long form of a composition; its text is the receiver's to free.
            engine::TextInputEvent compose{engine::TextAction::Compose, e.editExt.text ? e.editExt.text : "", e.editExt.start};
            // Freed after compose has read it; the event keeps the old pointer, so it must not be
            // handled twice.
            SDL_free(e.editExt.text);
            input.Push(std::move(compose));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace backends

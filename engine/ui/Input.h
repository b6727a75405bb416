#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerAction { Down, Up, Move, Wheel, Leave };

// A mouse or touch event in screen pixels, y up from the lower-left corner.
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    Vector2 position;
    int pointerId = 0;      // 0 the mouse, touches from 1
    Vector2 wheel;          // Wheel: scroll amount, positive y away from the user
};

enum class Key {
    Unknown, Escape, Enter, Space, Tab, Backspace, Left, Right, Up, Down,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Delete, Home, End,
    // The platform's paste shortcut (Ctrl+V, Shift+Insert, a paste key): the front-end knows
    // which chord that is.
    Paste,
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
};

// Typed text, apart from the keys that typed it: the platform's keyboard layout, dead keys and
// input method have already made characters of them. While an input method composes, it sends
// the text so far (shown at the caret, not yet part of what was typed); a commit ends it.
enum class TextAction { Commit, Compose };

struct TextInputEvent {
    TextAction action = TextAction::Commit;
    std::string text;  // UTF-8; a Compose with empty text ends the composition
    int cursor = -1;   // Compose: the caret inside the composition in code points, -1 at its end
    // Set by the queue: the key events pushed before this one in the frame, so the UI keeps
    // typing and editing keys in the order they happened.
    std::size_t keysBefore = 0;
};

// Events collected in a frame's first step, dispatched to the UI in its fourth. The front-end
// (and the automation driver, and tests) push; the UI takes.
class InputQueue {
public:
    void Push(const PointerEvent& e) { pointers_.push_back(e); }
    void Push(const KeyEvent& e) { keys_.push_back(e); }
    void Push(TextInputEvent e) {
        e.keysBefore = keys_.size();
        texts_.push_back(std::move(e));
    }
    // A tap: down and up at one point, within one frame.
    void PushTap(Vector2 position) {
        Push(PointerEvent{PointerAction::Down, position, 0, {}});
        Push(PointerEvent{PointerAction::Up, position, 0, {}});
    }

    std::vector<PointerEvent>& pointers() { return pointers_; }
    std::vector<KeyEvent>& keys() { return keys_; }
    std::vector<TextInputEvent>& texts() { return texts_; }
    void Clear() {
        pointers_.clear();
        keys_.clear();
        texts_.clear();
    }

private:
    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
    std::vector<TextInputEvent> texts_;
};

}  // namespace engine

#pragma once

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
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
};

// Events collected in a frame's first step, dispatched to the UI in its fourth. The front-end
// (and the automation driver, and tests) push; the UI takes.
class InputQueue {
public:
    void Push(const PointerEvent& e) { pointers_.push_back(e); }
    void Push(const KeyEvent& e) { keys_.push_back(e); }
    // A tap: down and up at one point, within one frame.
    void PushTap(Vector2 position) {
        Push(PointerEvent{PointerAction::Down, position, 0, {}});
        Push(PointerEvent{PointerAction::Up, position, 0, {}});
    }

    std::vector<PointerEvent>& pointers() { return pointers_; }
    std::vector<KeyEvent>& keys() { return keys_; }
    void Clear() {
        pointers_.clear();
        keys_.clear();
    }

private:
    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
};

}  // namespace engine

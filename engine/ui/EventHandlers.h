#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Input.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the event. Positions are in screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the pointer's previous event
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;    // wheel steps, positive y away from the user
    bool dragging = false;
    GameObject* hit = nullptr;      // the top-most raycast target under the pointer, or nullptr
    GameObject* pressed = nullptr;  // the object that received the pointer's down, or nullptr
};

// Interfaces a component implements to receive input. The UI system sends a pointer event to the
// nearest object, from the top-most hit upward, that has an enabled component implementing the
// interface, and to every such component on that object.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that received the down, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same handler, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Enter and exit go to every object on the way from the hit up to the first ancestor shared with
// the previous hit.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

// A drag starts once a pressed pointer has moved beyond the system's threshold; it goes to the
// nearest drag handler above the pressed object and ends when the pointer is released.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

// Key events go first to the selected object's handlers, then to every other active handler
// in creation order, until one returns true.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual bool OnKey(const KeyEvent& e) = 0;
};

// Typed text goes to the handlers on the selected object only; with nothing selected it is
// dropped.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const TextInputEvent& e) = 0;
};

// The UI system's selection moved to (select) or away from (deselect) the object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine

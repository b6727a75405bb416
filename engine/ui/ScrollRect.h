#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: the content moves inside the viewport, by dragging and with the mouse wheel,
// and never further than its own edges (content smaller than the viewport stays at the top or
// left). The viewport clips what it shows and which pointer events reach the content; it must
// be the scroll view's own object (when left empty) or a direct child of it.
//
// Normalised positions run from 0 to 1: vertically 1 shows the top of the content and 0 its
// bottom, horizontally 0 its left edge.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;
    // Reference units moved by one wheel step.
    float scrollSensitivity = 60.0f;
    // Raised with the normalised position whenever input or a setter moves the content.
    Event<Vector2> onValueChanged;

    // The viewport, or this object's own rectangle.
    RectTransform* viewRect() const;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    // In screen pixels: how far the content reaches beyond the viewport's top and left edges,
    // and how far it can scroll along each axis.
    struct Extent {
        float top = 0.0f;
        float left = 0.0f;
        float rangeY = 0.0f;
        float rangeX = 0.0f;
    };
    bool Measure(Extent& extent) const;
    // Moves the content by screen pixels along the axes allowed, no further than its limits.
    void Move(Vector2 pixels, bool alongX, bool alongY);
};

}  // namespace engine

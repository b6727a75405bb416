/*
 * Scrolling works from the screen rectangles of content and viewport, with no scroll offset
 * stored. Measure derives how far the content sticks out at the top and left, and Move turns a
 * wanted shift into a clamped one, applies it to the anchored position and raises the event.
 * Drags, the wheel and the setters all go through Move, so they share its limits.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Extent& extent) const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    Rect cr = c->screenRect(), vr = v->screenRect();
    // Screen y grows upwards here. Content 300 high in a viewport of 100 has rangeY 200; moved up
    // by 50 it has top 50 and a vertical position of 1 - 50 / 200 = 0.75.
    extent.top = cr.yMax() - vr.yMax();
    extent.left = vr.xMin() - cr.xMin();
    extent.rangeY = cr.height - vr.height;
    extent.rangeX = cr.width - vr.width;
    return true;
}

void ScrollRect::Move(Vector2 pixels, bool alongX, bool alongY) {
    RectTransform* c = content.Get();
    Extent e;
    if (!c || !Measure(e)) return;
    // Where the edges end up, kept within the scrollable range.
    float top = alongY ? std::clamp(e.top + pixels.y, 0.0f, std::max(e.rangeY, 0.0f)) : e.top;
    // The sign differs from the y axis: content moving right has less hidden on its left. A
    // negative range, from content smaller than the viewport, counts as 0 and pins it to the edge.
    float left = alongX ? std::clamp(e.left - pixels.x, 0.0f, std::max(e.rangeX, 0.0f)) : e.left;
    Vector2 move{e.left - left, top - e.top};
    // A push against a limit ends here, without an event.
    if (move.x == 0.0f && move.y == 0.0f) return;
    RectTransform* parent = c->parentRectTransform();
    Vector2 scale = parent ? parent->lossyScale() : Vector2{1.0f, 1.0f};
    // Anchored positions are in the parent's units, so screen pixels are divided by its scale; an
    // axis scaled to zero stays put.
    Vector2 local{scale.x != 0.0f ? move.x / scale.x : 0.0f, scale.y != 0.0f ? move.y / scale.y : 0.0f};
    c->SetAnchoredPosition(c->anchoredPosition() + local);
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
    Extent e;
    if (!Measure(e) || e.rangeY <= 0.0f) return 1.0f;
    return 1.0f - e.top / e.rangeY;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Extent e;
    if (!Measure(e) || e.rangeX <= 0.0f) return 0.0f;
    return e.left / e.rangeX;
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Extent e;
    if (!Measure(e)) return;
    float target = (1.0f - std::clamp(position, 0.0f, 1.0f)) * std::max(e.rangeY, 0.0f);
    // A setter moves along its axis even where dragging is off.
    Move({0.0f, target - e.top}, false, true);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    Extent e;
    if (!Measure(e)) return;
    float target = std::clamp(position, 0.0f, 1.0f) * std::max(e.rangeX, 0.0f);
    Move({-(target - e.left), 0.0f}, true, false);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Each axis moves by itself, so a change of both raises the event twice, first with the old
    // vertical position.
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::OnDrag(const PointerEventData& e) { Move(e.delta, horizontal, vertical); }

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform* v = viewRect();
    float scale = v ? v->lossyScale().y : 1.0f;
    // Wheel away from the user shows what is above: the content moves down.
    Vector2 wheel = e.scrollDelta;
    // On a view that scrolls only sideways, a plain vertical wheel drives the horizontal axis.
    if (!vertical && horizontal && wheel.x == 0.0f) wheel.x = -wheel.y;
    Move({wheel.x * scrollSensitivity * scale, -wheel.y * scrollSensitivity * scale}, horizontal, vertical);
}

}  // namespace engine

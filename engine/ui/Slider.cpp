/*
 * Pointer, keys and setters all lead to Set, which constrains the value, stores it, redraws and
 * notifies. UpdateVisuals maps the value to a fraction and writes it into the anchors of fill and
 * handle along one axis; SetFromPointer does the reverse. The two must agree on axis and
 * direction, or the handle would leave the pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The result indexes vector components: 0 is x, 1 is y.
int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float v) const {
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    // NaN would pass through std::clamp, and since it never equals itself, Set would notify on
    // every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has changed: 5 in 0 to 10 is
    // 0.5, but in 0 to 20 it is 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    // A swapped range works too: with min 10 and max 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, std::clamp(t, 0.0f, 1.0f))); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // The fill grows from the starting edge: at t = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed. The other axis keeps its anchors.
        if (reversed()) {
            lo[a] = 1.0f - t;
            hi[a] = 1.0f;
        } else {
            lo[a] = 0.0f;
            hi[a] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The handle moves within its parent; without a handle the fill area is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRectTransform();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->parentRectTransform();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->rect();
    const int a = axis();
    float length = r.size()[a];
    // A track without length has no fraction to compute, so the value stays.
    if (length <= 0.0f) return;
    float t = (track->ScreenToLocal(screenPoint)[a] - r.position()[a]) / length;
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base records the press first, so the pressed tint shows as well.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::OnKey(const KeyEvent& e) {
    if (!e.down || !IsSelected() || !IsInteractable()) return false;
    const bool horizontal = axis() == 0;
    int sign = 0;
    if (e.key == (horizontal ? Key::Right : Key::Up)) sign = 1;
    else if (e.key == (horizontal ? Key::Left : Key::Down)) sign = -1;
    if (sign == 0) return false;
    // Keys follow the screen: on a right-to-left slider the right arrow moves back towards
    // minValue.
    if (reversed()) sign = -sign;
    float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    SetValue(value_ + sign * step);
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The value is stored directly, so a correction made on enabling raises no event.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // The fill and handle may have been assigned after the last change of the value.
    UpdateVisuals();
}

}  // namespace engine

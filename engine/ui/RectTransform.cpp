/*
 * Stores an element's placement and derives its rectangle, position and scale on demand by walking
 * up the parents; no result is cached. Most setters skip equal values, store the new one and call
 * Changed, which bumps the version and tells the LayoutRebuilder if the world has one. Placement
 * carries the pivot and scale from the root down, and the screen-space methods build on it. The
 * tracker records on each element which controller drives it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// The version goes up first, so whoever reacts to the notification already sees the new number.
void RectTransform::Changed() {
    ++version_;
    OnPlacementChanged();
}

void RectTransform::OnPlacementChanged() {
    // Before any layout component exists there is nothing to tell.
    if (auto* layout = world().Service<LayoutRebuilder>()) layout->PlacementChanged(*this);
}

void RectTransform::OnEnable() {
    if (auto* layout = world().Service<LayoutRebuilder>()) layout->MembershipChanged(*this);
}

void RectTransform::OnDisable() {
    if (auto* layout = world().Service<LayoutRebuilder>()) layout->MembershipChanged(*this);
}

void DrivenRectTransformTracker::Add(Component* driver, RectTransform* rect, DrivenTransformProperties properties) {
    if (!rect || !driver) return;
    if (driver_.Raw() != driver) driver_ = Ref<Component>(driver);
    // The same driver adds to its flags without a second entry in rects_, so the horizontal and
    // vertical passes can each add their part.
    if (rect->drivenBy_.Get() == driver) {
        rect->drivenProperties_ = rect->drivenProperties_ | properties;
        return;
    }
    // Another controller may have driven it before; the latest one owns it now.
    rect->drivenBy_ = Ref<Component>(driver);
    rect->drivenProperties_ = properties;
    rects_.emplace_back(rect);
}

void DrivenRectTransformTracker::Clear() {
    // An element since taken over by another controller keeps that owner. Only the ownership is
    // reset; the placement values stay as they are.
    for (auto& ref : rects_)
        if (RectTransform* rect = ref.Get(); rect && rect->drivenBy_ == driver_) {
            rect->drivenBy_ = nullptr;
            rect->drivenProperties_ = DrivenTransformProperties::None;
        }
    rects_.clear();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Without this test, a layout writing the same value on each pass would count as a change
    // every time.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    // One notification for both anchors, where two separate setters would send two.
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetLocalScale(Vector2 v) {
    if (v == localScale_) return;
    localScale_ = v;
    // Layout places elements by their unscaled rectangles, so a squash or a pop rebuilds nothing.
    ++version_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = parentRect().size();
    Vector2 delta = sizeDelta_;
    // The anchors already supply part of the size. With a parent 400 wide, anchors at 0.25 and
    // 0.75 and a wanted size of 300, the delta is 300 - 400 * 0.5 = 100.
    delta[axis] = size - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

// The corner offsets follow from the size and the pivot:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_.Scale(pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_.Scale(Vector2{1.0f, 1.0f} - pivot_);
}

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5 and a change
// of 10, the size shrinks by 10 and the position moves by 5, so offsetMax changes by 5 - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change.Scale(Vector2{1.0f, 1.0f} - pivot_);
    Changed();
}

// The mirror case: size grows by the change and the position moves by change * pivot, which
// cancels out in offsetMin.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change.Scale(pivot_);
    Changed();
}

// The pivot is kept; with sizeDelta and anchoredPosition at zero, both offsets are zero whatever
// it is.
void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    Changed();
}

RectTransform* RectTransform::parentRectTransform() const {
    // Objects without a RectTransform are passed over, so a plain object in between does not break
    // the chain.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::parentRect() const {
    // Tested before the canvas, so a canvas nested under another element takes that element's
    // rectangle.
    if (RectTransform* parent = parentRectTransform()) return parent->rect();
    // A canvas root fills the screen: its parent space is the screen in reference units,
    // with the origin at the lower-left corner.
    if (Canvas* c = gameObject().GetComponent<Canvas>()) {
        Vector2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    // Without a canvas the units are pixels, matching the scale of 1 that Placement uses in this
    // case.
    Screen& screen = world().screen();
    return {0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a delta of 100, the width is 400 * 0.5
    // + 100 = 300; a pivot of 0.5 then puts the left edge at -150.
    Vector2 size = p.size().Scale(anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    Rect p = parentRect();
    // The pivot picks the point between the anchors: with anchors 0.25 and 0.75, pivot 0 gives
    // 0.25 and pivot 1 gives 0.75.
    Vector2 anchorRef{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return p.position() + p.size().Scale(anchorRef) + anchoredPosition_;
}

// The pivot's place in screen pixels and the scale from this element's space to pixels.
void RectTransform::Placement(Vector2& pivotPixels, Vector2& scale) const {
    RectTransform* parent = parentRectTransform();
    Vector2 parentPivot;
    Vector2 parentScale;
    if (parent) {
        parent->Placement(parentPivot, parentScale);
    } else {
        // The root's parent space is the screen: origin at the lower-left corner.
        Canvas* c = gameObject().GetComponent<Canvas>();
        float f = c ? c->scaleFactor() : 1.0f;
        parentPivot = {0, 0};
        parentScale = {f, f};
    }
    // The parent's scale applies here, not the element's own, so scaling an element grows or
    // shrinks it around a pivot that stays in place.
    pivotPixels = parentPivot + localPosition().Scale(parentScale);
    scale = parentScale.Scale(localScale_);
}

Vector2 RectTransform::lossyScale() const {
    Vector2 pivotPixels, scale;
    Placement(pivotPixels, scale);
    return scale;
}

Rect RectTransform::screenRect() const {
    Vector2 pivotPixels, scale;
    Placement(pivotPixels, scale);
    Rect r = rect();
    Vector2 a = pivotPixels + r.position().Scale(scale);
    // A corner at 100 with a scaled width of -40 ends up as a corner at 60 with width 40.
    Vector2 size = r.size().Scale(scale);
    // A negative scale mirrors; keep the rectangle's size positive.
    if (size.x < 0) { a.x += size.x; size.x = -size.x; }
    if (size.y < 0) { a.y += size.y; size.y = -size.y; }
    return {a.x, a.y, size.x, size.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Vector2 pivotPixels, scale;
    Placement(pivotPixels, scale);
    Vector2 d = screenPoint - pivotPixels;
    // An axis scaled to zero cannot be inverted, so it reports 0, the pivot's own coordinate,
    // instead of dividing by zero.
    return {scale.x != 0 ? d.x / scale.x : 0.0f, scale.y != 0 ? d.y / scale.y : 0.0f};
}

}  // namespace engine

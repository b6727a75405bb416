#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

// The placement values of a RectTransform that a layout controller owns: writing them by hand
// lasts only until the next layout pass.
enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchorMinX = 1u << 0,
    AnchorMinY = 1u << 1,
    AnchorMaxX = 1u << 2,
    AnchorMaxY = 1u << 3,
    AnchoredPositionX = 1u << 4,
    AnchoredPositionY = 1u << 5,
    SizeDeltaX = 1u << 6,
    SizeDeltaY = 1u << 7,
    PivotX = 1u << 8,
    PivotY = 1u << 9,
    Anchors = AnchorMinX | AnchorMinY | AnchorMaxX | AnchorMaxY,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every property of `wanted` is in `set`.
constexpr bool HasAll(DrivenTransformProperties set, DrivenTransformProperties wanted) {
    return (set & wanted) == wanted;
}

// The placement of a UI element inside its parent's rectangle (y grows upward).
//
// The anchors are fractions of the parent's rectangle: (0, 0) its lower-left corner, (1, 1) its
// upper-right. The element's size is the span between the anchors plus sizeDelta; its pivot (a
// fraction of its own rectangle) sits at the pivot's point between the anchors, moved by
// anchoredPosition. All lengths are in the canvas's reference units.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 localScale() const { return localScale_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetLocalScale(float s) { SetLocalScale({s, s}); }
    // Size along one axis (0: x, 1: y) relative to the anchors, keeping the pivot in place.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Shorthand: stretch over the whole parent with no offsets.
    void StretchToParent();

    // The element's rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle in the parent's own space; the canvas's when there is no parent
    // element.
    Rect parentRect() const;
    // Where the pivot sits in the parent's space.
    Vector2 localPosition() const;
    // The rectangle in screen pixels (y up, origin at the screen's lower-left corner).
    Rect screenRect() const;
    // Product of the scales from the canvas down to this element (the canvas's scale factor
    // included): reference units to pixels.
    Vector2 lossyScale() const;
    // Screen pixels to this element's own space (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // The nearest RectTransform above, or nullptr.
    RectTransform* parentRectTransform() const;
    Canvas* canvas() const;

    // Bumped on every change of this element's placement; layout uses it to notice changes.
    unsigned version() const { return version_; }

    // The layout controller that owns some of this element's placement values, and which ones.
    Component* drivenBy() const { return drivenBy_.Get(); }
    DrivenTransformProperties drivenProperties() const {
        return drivenBy_ ? drivenProperties_ : DrivenTransformProperties::None;
    }

protected:
    // Called after any placement change; tells the layout system.
    virtual void OnPlacementChanged();
    // Turning on or off changes what the parent's layout group places.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void Placement(Vector2& pivotPixels, Vector2& scale) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 localScale_{1.0f, 1.0f};
    unsigned version_ = 0;
    Ref<Component> drivenBy_;
    DrivenTransformProperties drivenProperties_ = DrivenTransformProperties::None;

    friend class DrivenRectTransformTracker;
};

// Records which children's placement values a layout controller drives; Clear hands them back.
// Kept by the controller and refilled on every layout pass.
class DrivenRectTransformTracker {
public:
    void Add(Component* driver, RectTransform* rect, DrivenTransformProperties properties);
    void Clear();
    std::size_t count() const { return rects_.size(); }

private:
    std::vector<Ref<RectTransform>> rects_;
    Ref<Component> driver_;
};

}  // namespace engine

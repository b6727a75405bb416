#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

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

protected:
    // Called after any placement change; layout listens to it.
    virtual void OnPlacementChanged();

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
};

}  // namespace engine

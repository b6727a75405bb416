#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Padding inside a rectangle, in whole reference units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// The base of the components that place the children of their object.
//
// Positions along y are measured downward from the top edge of the padded rectangle, as a
// reader scans a page; the group converts them to the toolkit's y-up placement. The children it
// places are the active direct children with a RectTransform that do not ignore layout, in
// sibling order (rectChildren). A group also reports the space its children need (min,
// preferred and flexible size per axis) so that a parent group or a content-size fitter can size
// it in turn.
//
// A derived group implements the four passes; CalculateLayoutInputHorizontal of the base
// collects rectChildren and releases the children it drove before, so an override calls it first.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& value) { SetProperty(m_Padding, value); }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

    RectTransform* rectTransform() const;
    // Collected by the latest horizontal input pass.
    const std::vector<Ref<RectTransform>>& rectChildren() const { return m_RectChildren; }

    // ILayoutElement: what this group needs, as computed by its input passes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    // ILayoutController.
    void SetLayoutHorizontal() override = 0;
    void SetLayoutVertical() override = 0;

    // Asks for a rebuild of the layout this group belongs to.
    void SetDirty();

protected:
    LayoutGroup() = default;

    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // 0 left / top, 0.5 centre, 1 right / bottom, from the child alignment.
    float GetAlignmentOnAxis(int axis) const;
    // Where a block of the given size starts along the axis (from the left, or down from the
    // top), padding included: the child alignment shares out the room left over.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    // Places a child at `pos` along the axis (from the left edge, or down from the top edge),
    // anchored to the top-left corner, with the given size or keeping its own. The pivot is
    // taken into account; the child's scale is not.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void SetChildAlongAxis(const Ref<RectTransform>& rect, int axis, float pos) { SetChildAlongAxis(rect.Get(), axis, pos); }
    void SetChildAlongAxis(const Ref<RectTransform>& rect, int axis, float pos, float size) {
        SetChildAlongAxis(rect.Get(), axis, pos, size);
    }

    // Stores a property and marks the layout dirty when the value changed.
    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    bool isRootLayoutGroup() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;
    void OnParentChanged() override;

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> m_RectChildren;
    DrivenRectTransformTracker m_Tracker;

private:
    void Place(RectTransform* rect, int axis, float pos, float size);

    mutable Ref<RectTransform> rect_;
    Vector2 totalMinSize_;
    Vector2 totalPreferredSize_;
    Vector2 totalFlexibleSize_;
};

}  // namespace engine

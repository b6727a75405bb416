/*
 * Holds fixed layout sizes and reports them through the layout interfaces. Setters go through Set,
 * which stores a differing value and calls SetDirty, and the enable, disable and parent hooks
 * request the same rebuild.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

// Sizes authored for an element, overriding what its other components report (priority 1 by
// default, above groups and labels at 0). -1 leaves a size unset. ignoreLayout takes the element
// out of its parent group's layout altogether.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float value) { Set(minWidth_, value); }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
    void SetLayoutPriority(int value) { Set(layoutPriority_, value); }

    // The sizes are stored values, so the input passes have nothing to compute.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    // Switching the element on or off changes which sizes its object reports, so both ask for a
    // new layout.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }

private:
    // Setting an equal value returns early, so code may assign the same size repeatedly without
    // causing rebuilds.
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    // Zero is a real authored size, which is why unset needs a negative value.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace engine

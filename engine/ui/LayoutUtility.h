#pragma once

namespace engine {

class ILayoutElement;
class RectTransform;

// Reads the sizes an element asks for from the enabled ILayoutElement components of its object
// (layout elements, layout groups, labels...). For each value, the components with the highest
// layoutPriority that set it (a value of 0 or more) decide, the largest of them winning.
// Defaults when none sets it: min 0, preferred 0, flexible 0. The preferred size is never below
// the min size.
class LayoutUtility {
public:
    using Property = float (*)(const ILayoutElement&);

    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    static float GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue);
};

}  // namespace engine

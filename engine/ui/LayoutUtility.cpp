/*
 * Resolves one size value of an element from the components on its object that report it. The
 * public getters choose the width or height accessor by axis and pass it to GetLayoutProperty,
 * which scans the enabled components in one go and keeps the best value so far. Nothing is cached,
 * so each call sees the current values.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// With values 50 and 80 at priority 1 and 200 at priority 0, the result is 80: priority is
// compared first, size only within a tie.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue) {
    const GameObject& go = rect.gameObject();
    float best = defaultValue;
    int bestPriority = INT_MIN;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (!element) continue;
        float value = property(*element);
        // Skipped before its priority is read, so a high-priority component that leaves the value
        // unset does not hide a lower one.
        if (value < 0.0f) continue;
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine

/*
 * Adds up the sizes the children ask for, then divides the group's actual size among them.
 * CalcAlongAxis records the totals for an axis and SetChildrenAlongAxis reads them back, so on
 * each axis the first must run before the second. Both get a child's figures from GetChildSizes,
 * which keeps totals and shares in step. The two concrete groups differ only in the isVertical
 * flag they pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis,
                                                                                          bool controlSize, bool forceExpand) const {
    ChildSizes s;
    if (controlSize) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // With min equal to preferred, an uncontrolled child never shrinks. Its flexible size
        // stays 0 unless force expand raises it, and then only the room around it grows.
        s.min = s.preferred = child.rect().size()[axis];
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    // True when the axis is not the stacking one: a vertical group (true) is across on axis 0 and
    // stacks on axis 1.
    bool across = isVertical != (axis == 1);

    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (const auto& ref : m_RectChildren) {
        const RectTransform* child = ref.Get();
        if (!child) continue;
        ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
        if (across) {
            // Side by side across the axis, the largest child decides. Padding is added to each
            // candidate because the total already starts with it: children of 50 and 80 with
            // padding 10 give 90.
            totalMin = std::max(totalMin, s.min + padding);
            totalPreferred = std::max(totalPreferred, s.preferred + padding);
            totalFlexible = std::max(totalFlexible, s.flexible);
        } else {
            totalMin += s.min + m_Spacing;
            totalPreferred += s.preferred + m_Spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!across && !m_RectChildren.empty()) {
        // n children have n - 1 gaps.
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // A child's min can exceed its preferred size, and SetChildrenAlongAxis divides by preferred
    // minus min, so the total is never left below the min.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* own = rectTransform();
    if (!own) return;
    float size = own->rect().size()[axis];
    bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    std::size_t n = m_RectChildren.size();

    if (across) {
        float inner = size - padding;
        for (const auto& ref : m_RectChildren) {
            RectTransform* child = ref.Get();
            if (!child) continue;
            ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
            // With an inner size of 200, a child of min 50 and preferred 120 gets 120, or 200 if
            // flexible. With an inner size of 40 it gets 50 and overflows. Taking the max with
            // s.min keeps the clamp's bounds in order.
            float space = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(s.min, size) : std::max(s.min, s.preferred));
            float start = GetStartOffset(axis, space);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, space);
            } else {
                // The child keeps its own size and is aligned inside its space: 100 in 200 at
                // alignment 0.5 moves by 50.
                float offsetInCell = (space - child->rect().size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float flexMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With no flexible child the surplus stays empty and the whole run is aligned. The padding
        // comes off because GetStartOffset is given the size of the content alone, as in the
        // branch above.
        if (GetTotalFlexibleSize(axis) == 0.0f) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total every child gives up the same fraction of its preferred-over-min.
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. Otherwise a size of 150 between totals of 100 and 200
    // gives 0.5, and a child with min 20 and preferred 60 gets 40. Below the min total the
    // fraction stays 0, so children keep their min and overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minToPreferred = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);

    for (std::size_t k = 0; k < n; ++k) {
        // Reversing changes only which child is taken next; positions still advance from the left
        // or top.
        RectTransform* child = m_RectChildren[m_ReverseArrangement ? n - 1 - k : k].Get();
        if (!child) continue;
        ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
        // At most one of the two extras applies: a surplus means the fraction is already 1 or does
        // not matter. A surplus of 60 over a flexible total of 3 gives 20 a unit, so a child of
        // flexible 2 grows by 40.
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->rect().size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the allotted size, not the child's own, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + m_Spacing;
    }
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base class's step runs in the horizontal pass alone; the vertical pass goes on with the
    // same m_RectChildren.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// With isVertical false the roles swap: axis 0 stacks and axis 1 runs across.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

}  // namespace engine

/*
 * Gathers the children a layout group controls and gives derived groups the arithmetic to place
 * them. The horizontal input pass collects the children and releases the earlier ones; derived
 * passes then report totals through SetLayoutInputForAxis and position children through
 * SetChildAlongAxis, which ends in Place. Axis 0 is x and axis 1 is y throughout. Changes to the
 * group or its children only mark the layout for a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Looked up on first use and again whenever the cached reference is empty.
RectTransform* LayoutGroup::rectTransform() const {
    if (!rect_) rect_ = Ref<RectTransform>(GetComponent<RectTransform>());
    return rect_.Get();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    const GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        GameObject* child = go.GetChild(i);
        if (!child->IsAlive() || !child->activeInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        bool ignored = false;
        // One active component that asks to be ignored is enough, and the search stops there;
        // disabled ones have no say.
        for (std::size_t c = 0; c < child->componentCount() && !ignored; ++c) {
            Component* component = child->GetComponentAt(c);
            if (!component->isActiveAndEnabled()) continue;
            if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component)) ignored = ignorer->ignoreLayout();
        }
        if (!ignored) m_RectChildren.emplace_back(rect);
    }
    // Children that left the group are no longer driven after this; Place registers the current
    // ones again.
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorFractionX(m_ChildAlignment) : AnchorFractionFromTop(m_ChildAlignment);
}

// With 200 available, padding of 10 on both sides and content of 100, the surplus is 80, so
// centred content starts at 10 + 40 = 50. Content that is too large makes the surplus negative,
// and centring then spreads the excess over both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    RectTransform* rect = rectTransform();
    float available = rect ? rect->rect().size()[axis] : 0.0f;
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::Place(RectTransform* rect, int axis, float pos, float size) {
    auto properties = DrivenTransformProperties::Anchors |
                      (axis == 0 ? DrivenTransformProperties::AnchoredPositionX : DrivenTransformProperties::AnchoredPositionY) |
                      (axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    m_Tracker.Add(this, rect, properties);
    // Along x the child hangs from the left edge, along y from the top edge.
    float edge = axis == 0 ? 0.0f : 1.0f;
    // Both vectors are read first and changed on one axis only, so placing along x leaves the y
    // values alone.
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    anchorMin[axis] = edge;
    anchorMax[axis] = edge;
    rect->SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = rect->sizeDelta();
    // With both anchors on the same edge, sizeDelta is the size itself.
    sizeDelta[axis] = size;
    rect->SetSizeDelta(sizeDelta);
    Vector2 position = rect->anchoredPosition();
    float pivot = rect->pivot()[axis];
    // Converts an edge distance to the pivot's position. For pos 10, size 100 and pivot 0.5 it
    // gives 60 along x and -60 along y, where down is negative.
    position[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    rect->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    // Keeps its size: the size it has now, whatever its anchors were.
    Place(rect, axis, pos, rect->rect().size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    Place(rect, axis, pos, size);
}

// Looks at the direct parent only; a group further up does not count.
bool LayoutGroup::isRootLayoutGroup() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return true;
    for (std::size_t i = 0; i < parent->componentCount(); ++i) {
        Component* c = parent->GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<ILayoutGroup*>(c)) return false;
    }
    return true;
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::Of(world()).Register(*this, *rect);
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutGroup::OnDisable() {
    // Releases the children, since a disabled group no longer controls their position and size.
    m_Tracker.Clear();
    if (auto* rebuilder = world().Service<LayoutRebuilder>()) rebuilder->Unregister(*this);
    // The parent's layout now sees this element without a group.
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// A mark is enough here, because the next horizontal input pass collects the children afresh.
void LayoutGroup::OnChildrenChanged() { SetDirty(); }

void LayoutGroup::OnParentChanged() { SetDirty(); }

}  // namespace engine

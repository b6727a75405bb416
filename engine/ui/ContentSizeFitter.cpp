/*
 * Resizes the element in two passes, horizontal then vertical, that share one tracker of driven
 * properties. Changing a fit mode, the parent or the enabled state only marks the rect for
 * rebuild; the size itself changes when the SetLayout methods run.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

RectTransform* ContentSizeFitter::rectTransform() const {
    // Looked up on first use, and again on later calls while the reference is empty.
    if (!rect_) rect_ = Ref<RectTransform>(GetComponent<RectTransform>());
    return rect_.Get();
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (value == horizontalFit_) return;
    horizontalFit_ = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (value == verticalFit_) return;
    verticalFit_ = value;
    SetDirty();
}

// Clears the tracker for both axes, so it must run before SetLayoutVertical, whose entry would
// otherwise be lost.
void ContentSizeFitter::SetLayoutHorizontal() {
    tracker_.Clear();
    FitAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1); }

void ContentSizeFitter::FitAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rect = rectTransform();
    // An unconstrained axis leaves before the tracker is touched, so its size is neither driven
    // nor changed.
    if (!rect || fit == FitMode::Unconstrained) return;
    tracker_.Add(this, rect, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void ContentSizeFitter::OnEnable() {
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::Of(world()).Register(*this, *rect);
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void ContentSizeFitter::OnDisable() {
    tracker_.Clear();
    // The service pointer can be null, so unregistering is skipped when there is no rebuilder.
    if (auto* rebuilder = world().Service<LayoutRebuilder>()) rebuilder->Unregister(*this);
    SetDirty();
}

}  // namespace engine

/*
 * Adds up the heights of the direct children and writes the sum, gaps included, into this object's
 * size delta. Awake subscribes that calculation to the grid's OnTransformChanged and OnDestroy
 * removes it again.
 */
#include "game/layout/EnvelopeChildren.h"

#include "engine/core/GameObject.h"

namespace {
constexpr float kGap = 20.0f;
}

engine::RectTransform* EnvelopeChildren::rectTransform() {
    // Looked up on first use, and again whenever the stored reference is empty.
    if (!m_Rect) m_Rect = GetComponent<engine::RectTransform>();
    return m_Rect.Get();
}

void EnvelopeChildren::Awake() {
    if (GridScaler* grid = gridScalerInChild.Get()) grid->OnTransformChanged.AddListener(this, &EnvelopeChildren::SetLayoutVertical);
}

void EnvelopeChildren::OnDestroy() {
    // The grid may outlive this component (only the component destroyed): it must not call a
    // listener that is gone.
    if (GridScaler* grid = gridScalerInChild.Get()) grid->OnTransformChanged.RemoveListener(this, &EnvelopeChildren::SetLayoutVertical);
}

void EnvelopeChildren::SetLayoutVertical() {
    const engine::GameObject& go = gameObject();
    float total = 0.0f;
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (const auto* child = go.GetChild(i)->GetComponent<engine::RectTransform>()) total += child->rect().height;
    // Three children 100 high give 300 + 20 * 2 = 340. The check also keeps the count minus one
    // from going below zero when there are no children.
    if (go.childCount() >= 2) total += kGap * static_cast<float>(go.childCount() - 1);
    if (engine::RectTransform* rect = rectTransform()) rect->SetSizeDelta({0.0f, total});
}

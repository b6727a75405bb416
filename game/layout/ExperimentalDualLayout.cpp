/*
 * Lets GridFlex compute its cell size first, then, with UsePercentages on, overrides the
 * children's own size and pivot along one axis. The screen's shape picks both the axis and the
 * list of shares.
 */
#include "game/layout/ExperimentalDualLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void ExperimentalDualLayout::SetChildren() {
    GridFlex::SetChildren();
    if (!UsePercentages) return;

    const engine::Screen& screen = world().screen();
    HeightPerWidth = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    const bool portrait = HeightPerWidth > 1.0f;
    std::vector<float>& list = portrait ? PortraitFlexPercents : LandScapeFlexPercents;
    float sum = 0.0f;
    for (float share : list) sum += share;
    // Must come before the division, which a sum of 0 would break. Shares of 1, 1 and 2 add up to
    // 4 and become 0.25, 0.25 and 0.5; a later pass then divides by about 1, so repeated passes
    // keep the proportions.
    if (sum == 0.0f) return;
    for (float& share : list) share /= sum;

    const engine::GameObject& go = gameObject();
    const std::size_t n = go.childCount();
    const engine::RectTransform* rect = rectTransform();
    const engine::Rect own = rect ? rect->rect() : engine::Rect{};
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        auto* child = go.GetChild(i)->GetComponent<engine::RectTransform>();
        if (!child) continue;
        // From 0 at the first child to 1 at the last.
        const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        engine::Vector2 size = child->sizeDelta();
        if (portrait) {
            size.y = own.height * list[i];
            child->SetSizeDelta(size);
            // A pivot's y grows upwards, so it is flipped here: of three children the first gets
            // 1, the second 0.5 and the last 0.
            child->SetPivot({0.5f, 1.0f - along});
        } else {
            size.x = own.width * list[i];
            child->SetSizeDelta(size);
            child->SetPivot({along, 0.5f});
        }
    }
}

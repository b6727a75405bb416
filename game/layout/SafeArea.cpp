/*
 * Fits a panel's anchors to the screen's safe area. Awake finds the panel; Refresh then compares
 * the area reported now with the last one handled, and ApplySafeArea runs when they differ.
 */
#include "game/layout/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace VantreStandardClasses {

void SafeArea::Awake() { _panel = GetComponent<engine::RectTransform>(); }

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (!(r == _lastSafeArea)) ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() const { return world().screen().safeArea(); }

void SafeArea::ApplySafeArea(engine::Rect r) {
    _lastSafeArea = r;
    engine::RectTransform* panel = _panel.Get();
    if (!panel) return;
    const engine::Screen& screen = world().screen();
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());
    engine::Vector2 min = panel->anchorMin();
    engine::Vector2 max = panel->anchorMax();
    if (ConformX) {
        // Anchors are shares of the screen: x 96 and width 1728 on a 1920 wide screen give 0.05 to
        // 0.95.
        min.x = r.x / w;
        max.x = (r.x + r.width) / w;
    }
    if (ConformY) {
        min.y = r.y / h;
        max.y = (r.y + r.height) / h;
    }
    panel->SetAnchorMin(min);
    panel->SetAnchorMax(max);
}

}  // namespace VantreStandardClasses

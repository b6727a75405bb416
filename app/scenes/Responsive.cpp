#include "app/scenes/Responsive.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"

namespace app {

namespace {

engine::Vector2 PageSize(const engine::Component& on) {
    auto page = on.gameObject().GetComponent<engine::RectTransform>();
    return page ? page->rect().size() : engine::Vector2{};
}

}  // namespace

void Responsive::Update() {
    bool portrait = world().screen().height() > world().screen().width();
    if (!applied_ || portrait != portrait_ || !(PageSize(*this) == page_)) Apply();
}

void Responsive::Apply() {
    const engine::Screen& screen = world().screen();
    portrait_ = screen.height() > screen.width();
    applied_ = true;
    page_ = PageSize(*this);
    const float referenceWidth = portrait_ ? 1080.0f : 1920.0f;
    const float referenceHeight = portrait_ ? 1920.0f : 1080.0f;
    // A page smaller than the reference screen (a safe area inset from a window of exactly that
    // size) takes the whole layout scaled down to fit, centred, as a canvas does with a screen.
    float fit = 1.0f;
    if (page_.x > 0 && page_.y > 0) fit = std::min({1.0f, page_.x / referenceWidth, page_.y / referenceHeight});
    for (auto& slot : slots) {
        if (!slot.element) continue;
        const engine::Rect& r = portrait_ ? slot.portrait : slot.landscape;
        auto* rt = slot.element.Get();
        rt->SetSizeDelta({r.width, r.height});
        if (slot.centred) {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            continue;
        }
        rt->SetLocalScale(fit);
        if (fit < 1.0f) {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchoredPosition({(r.x - referenceWidth / 2) * fit, (referenceHeight / 2 - r.y) * fit});
        } else if (r.y + r.height / 2 <= referenceHeight / 2) {
            // Each element keeps its distance from the nearer edge, as a designer anchors it, so on
            // a page taller than the reference (a phone's safe area) the top row stays at the top
            // and the bottom row at the bottom.
            rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchoredPosition({r.x - referenceWidth / 2, -r.y});
        } else {
            rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            rt->SetPivot({0.0f, 0.0f});
            rt->SetAnchoredPosition({r.x - referenceWidth / 2, referenceHeight - r.y - r.height});
        }
    }
}

void OrientedGrid::Update() {
    int portrait = world().screen().height() > world().screen().width() ? 1 : 0;
    if (portrait != applied_) Apply();
}

void OrientedGrid::Apply() {
    applied_ = world().screen().height() > world().screen().width() ? 1 : 0;
    auto grid = gameObject().GetComponent<engine::GridLayoutGroup>();
    if (!grid) return;
    const Config& c = applied_ ? portrait : landscape;
    grid->SetCellSize(c.cellSize);
    grid->SetSpacing(c.spacing);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(c.columns);
}

}  // namespace app

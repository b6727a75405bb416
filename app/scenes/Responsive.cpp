#include "app/scenes/Responsive.h"

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"

namespace app {

void Responsive::Update() {
    bool portrait = world().screen().height() > world().screen().width();
    if (!applied_ || portrait != portrait_) Apply();
}

void Responsive::Apply() {
    const engine::Screen& screen = world().screen();
    portrait_ = screen.height() > screen.width();
    applied_ = true;
    const float referenceWidth = portrait_ ? 1080.0f : 1920.0f;
    for (auto& slot : slots) {
        if (!slot.element) continue;
        const engine::Rect& r = portrait_ ? slot.portrait : slot.landscape;
        auto* rt = slot.element.Get();
        if (slot.centred) {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            rt->SetSizeDelta({r.width, r.height});
            continue;
        }
        rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->SetPivot({0.0f, 1.0f});
        rt->SetAnchoredPosition({r.x - referenceWidth / 2, -r.y});
        rt->SetSizeDelta({r.width, r.height});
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

void FitGridColumns::Update() {
    auto grid = gameObject().GetComponent<engine::GridLayoutGroup>();
    auto rt = gameObject().GetComponent<engine::RectTransform>();
    if (!grid || !rt || columns < 1) return;
    float width = rt->rect().width;
    if (width == lastWidth_) return;
    lastWidth_ = width;
    float spacing = grid->spacing().x;
    float cell = (width - grid->padding().left - grid->padding().right - spacing * (columns - 1)) / columns;
    grid->SetCellSize({std::max(1.0f, cell), grid->cellSize().y});
}

}  // namespace app

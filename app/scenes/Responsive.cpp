/*
 * Re-places elements when the screen turns, by checking in each Update instead of waiting for an
 * event. Both components remember what they last applied and call Apply again when it no longer
 * matches. Responsive also watches the page size, as its placement depends on it.
 */
#include "app/scenes/Responsive.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/layout/ScreenLayout.h"

namespace app {

namespace {

engine::Vector2 PageSize(const engine::Component& on) {
    // An object without a RectTransform counts as a page of size zero.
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
    for (auto& slot : slots) {
        if (!slot.element) continue;
        const engine::Rect& r = portrait_ ? slot.portrait : slot.landscape;
        auto* rt = slot.element.Get();
        if (slot.centred) {
            rt->SetSizeDelta({r.width, r.height});
            // With both anchors on the parent's middle, the size delta is the element's full size.
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            continue;
        }
        PlaceOnPage(*rt, r, page_, portrait_);
    }
}

void OrientedGrid::Update() {
    int portrait = world().screen().height() > world().screen().width() ? 1 : 0;
    if (portrait != applied_) Apply();
}

void OrientedGrid::Apply() {
    // Noted before the grid is looked up, so an object without one is not searched again until the
    // next turn.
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

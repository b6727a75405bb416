/*
 * Combines the settings of the groups on an object and its ancestors, walking the parent chain on
 * every query, so reparenting leaves nothing stale.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <typename F>
void ForEachGroupAbove(const GameObject& go, F&& fn) {
    // Dead and disabled groups are skipped; with none left, callers keep their starting values,
    // true and 1.
    for (const GameObject* o = &go; o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i)); g && g->IsAlive() && g->enabled()) fn(*g);
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    ForEachGroupAbove(go, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

float CanvasGroup::AlphaOf(const GameObject& go) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroupAbove(go, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

}  // namespace engine

/*
 * Gathers layout roots that need a rebuild and runs them in the frame's Layout step. A mark climbs
 * to its root and is stored in dirty_; RebuildDirty polls the watched controllers, moves the marks
 * to processing_ and runs an input and a control pass per axis over each root's subtree. current_
 * names the subtree under rebuild, so marks coming from inside it are dropped. The sizes stored
 * after a rebuild keep the next poll from taking the layout's own result for a new change.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <string>

#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rounds of the Layout step: a rebuild may resize an element of another root, which is then
// rebuilt in the same frame; beyond this the rest waits for the next frame, so two layouts that
// keep resizing each other cannot stall a frame.
constexpr int kRoundsPerFrame = 4;

// An exception from one component is reported and the pass goes on with the next. Rebuild restores
// current_ by plain assignment, so an exception escaping here would leave it set and later marks
// under that root would be dropped.
template <typename F>
void Guarded(Component* c, const char* pass, F&& call) {
    try {
        call();
    } catch (...) {
        ReportFailure(std::string(pass) + " of " + c->TypeName() + " on '" + c->name() + "'", std::current_exception());
    }
}

template <typename I>
bool HasEnabled(const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return true;
    }
    return false;
}

// The passes do not descend into an object that fails this test, so its whole subtree is left out.
// `go` must not be null.
bool Visible(const GameObject* go) { return go->IsAlive() && go->activeInHierarchy(); }

void InputPass(GameObject& go, int axis) {
    // Children first: a group sums its children's sizes.
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (GameObject* child = go.GetChild(i); Visible(child)) InputPass(*child, axis);
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        // Indexing with a freshly read count holds no iterator that a callback adding components
        // could invalidate.
        Component* c = go.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (!element) continue;
        if (axis == 0) Guarded(c, "CalculateLayoutInputHorizontal", [element] { element->CalculateLayoutInputHorizontal(); });
        else Guarded(c, "CalculateLayoutInputVertical", [element] { element->CalculateLayoutInputVertical(); });
    }
}

void CallController(Component* c, ILayoutController* controller, int axis) {
    if (axis == 0) Guarded(c, "SetLayoutHorizontal", [controller] { controller->SetLayoutHorizontal(); });
    else Guarded(c, "SetLayoutVertical", [controller] { controller->SetLayoutVertical(); });
}

void ControlPass(GameObject& go, int axis) {
    // An object sizes itself before it places its children; parents before children.
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* self = dynamic_cast<ILayoutSelfController*>(c)) CallController(c, self, axis);
    }
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        // A self controller is also an ILayoutController, so without this test it would be called
        // a second time.
        if (!c->isActiveAndEnabled() || dynamic_cast<ILayoutSelfController*>(c)) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) CallController(c, controller, axis);
    }
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (GameObject* child = go.GetChild(i); Visible(child)) ControlPass(*child, axis);
}

bool Within(const GameObject& go, const GameObject& root) { return &go == &root || go.IsChildOf(&root); }

}  // namespace

LayoutRebuilder::LayoutRebuilder(World& world) : world_(world) {
    dirty_.reserve(16);
    processing_.reserve(16);
}

LayoutRebuilder& LayoutRebuilder::Of(World& world) {
    LayoutRebuilder* rebuilder = world.Service<LayoutRebuilder>();
    if (!rebuilder) rebuilder = world.SetService(std::make_unique<LayoutRebuilder>(world));
    if (!rebuilder->installPosted_) {
        // Set even when a LayoutSystem already exists, so the lookup runs once per rebuilder and
        // at most one task is posted.
        rebuilder->installPosted_ = true;
        // Adding a system while the world walks its systems would invalidate that walk, so a
        // missing one joins at the start of the next frame, outside every walk.
        if (!world.GetSystem<LayoutSystem>()) {
            World* w = &world;
            world.mainThread().Post([w] {
                // Checked again because a system may have been added between the post and this
                // call.
                if (!w->GetSystem<LayoutSystem>()) w->AddSystem(std::make_unique<LayoutSystem>());
            });
        }
    }
    return *rebuilder;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) { Of(rect.world()).Mark(rect); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect && rect->IsAlive()) MarkLayoutForRebuild(*rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Of(rect.world()).Rebuild(rect); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->IsAlive()) ForceRebuildLayoutImmediate(*rect);
}

// Returns null when no layout controls `rect`. With Panel (group) > Row (group) > Label, marking
// Label yields Panel. If Row has no group, the climb stops at once and Label yields itself if it
// has a controller, else null, even though Panel has a group.
RectTransform* LayoutRebuilder::FindRoot(RectTransform& rect) const {
    RectTransform* root = nullptr;
    const GameObject& go = rect.gameObject();
    if (HasEnabled<ILayoutController>(go)) root = &rect;
    // Climb while the parent's group places this level.
    for (GameObject* p = go.parent(); p && p->IsAlive(); p = p->parent()) {
        if (!HasEnabled<ILayoutGroup>(*p)) break;
        RectTransform* parentRect = p->GetComponent<RectTransform>();
        if (!parentRect) break;
        root = parentRect;
    }
    return root;
}

// False outside a rebuild, when current_ is null.
bool LayoutRebuilder::InsideCurrent(const RectTransform& rect) const {
    return current_ && Within(rect.gameObject(), *current_);
}

void LayoutRebuilder::Queue(RectTransform* root) {
    if (!root) return;
    for (const auto& queued : dirty_)
        if (queued.Raw() == root && queued) return;
    dirty_.emplace_back(root);
}

void LayoutRebuilder::Mark(RectTransform& rect) {
    if (!rect.IsAlive() || InsideCurrent(rect)) return;
    Queue(FindRoot(rect));
}

void LayoutRebuilder::PlacementChanged(RectTransform& rect) { Mark(rect); }

// Starts at the parent because the set of children it places has changed. An element without a
// parent marks nothing.
void LayoutRebuilder::MembershipChanged(RectTransform& rect) {
    if (InsideCurrent(rect)) return;
    GameObject* parent = rect.gameObject().parent();
    if (!parent || !parent->IsAlive()) return;
    if (RectTransform* parentRect = parent->GetComponent<RectTransform>()) Mark(*parentRect);
}

// Stores the present size without marking, so a controller that needs a first layout has to be
// marked separately. Duplicates are not checked, and Unregister removes one entry per call.
void LayoutRebuilder::Register(Component& controller, RectTransform& rect) {
    watched_.push_back({Ref<Component>(&controller), Ref<RectTransform>(&rect), rect.rect().size()});
}

void LayoutRebuilder::Unregister(Component& controller) {
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (watched_[i].controller.Raw() != &controller) continue;
        // The last entry fills the gap, so nothing is shifted but the order of entries changes.
        watched_[i] = std::move(watched_.back());
        watched_.pop_back();
        return;
    }
}

void LayoutRebuilder::Poll() {
    const Screen& screen = world_.screen();
    // The stored size starts at -1 by -1, so the first poll counts as a screen change and marks
    // the layouts of all live entries.
    bool screenChanged = screen.width() != screenWidth_ || screen.height() != screenHeight_;
    screenWidth_ = screen.width();
    screenHeight_ = screen.height();
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        Watched& w = watched_[i];
        RectTransform* rect = w.rect.Get();
        if (!rect || !w.controller) continue;
        Vector2 size = rect->rect().size();
        if (!screenChanged && size == w.lastSize) continue;
        // Stored before marking, so one size change is noticed once and not on every poll.
        w.lastSize = size;
        Mark(*rect);
    }
}

// Controllers outside `root` keep their old size on purpose: if this rebuild resized them, the
// next poll sees the difference and marks them.
void LayoutRebuilder::RememberSizesUnder(const GameObject& root) {
    for (auto& w : watched_)
        if (RectTransform* rect = w.rect.Get(); rect && Within(rect->gameObject(), root)) w.lastSize = rect->rect().size();
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    GameObject& go = root.gameObject();
    if (!Visible(&go)) return;
    // A component may force a rebuild from within a pass, so the outer root is kept and put back
    // afterwards.
    const GameObject* outer = current_;
    current_ = &go;
    ++rebuildCount_;
    InputPass(go, 0);
    ControlPass(go, 0);
    // Widths are final by now, so a height that depends on width, such as wrapped text, can be
    // computed from them.
    InputPass(go, 1);
    ControlPass(go, 1);
    current_ = outer;
    RememberSizesUnder(go);
}

void LayoutRebuilder::RebuildQueued() {
    // Marks made during the rebuilds go to the other vector, so processing_ does not grow while it
    // is walked.
    processing_.swap(dirty_);
    // The tree may have changed since the marks: a group added above, a root disabled.
    for (auto& ref : processing_) {
        RectTransform* rect = ref.Get();
        RectTransform* root = rect ? FindRoot(*rect) : nullptr;
        // Becomes null when no layout controls the element any more, and is then skipped below.
        if (root != rect) ref = Ref<RectTransform>(root);
    }
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        // Resolved anew for each entry, since an earlier rebuild in this loop may have destroyed
        // the element.
        RectTransform* root = processing_[i].Get();
        if (!root) continue;
        bool covered = false;
        // Finding the roots again can produce duplicates. For {A, B, A} with B inside A, the first
        // A is rebuilt, B is covered by A, and the last A is covered by the first.
        for (std::size_t j = 0; j < processing_.size() && !covered; ++j) {
            RectTransform* other = processing_[j].Get();
            if (!other || j == i) continue;
            // Each root once; a root inside another is rebuilt with it.
            covered = other == root ? j < i : root->gameObject().IsChildOf(&other->gameObject());
        }
        if (!covered) Rebuild(*root);
    }
    processing_.clear();
}

// The first poll turns size changes into marks. The poll after each round catches elements resized
// outside the rebuilt roots, which the next round handles. Marks left after the last round stay in
// dirty_.
void LayoutRebuilder::RebuildDirty() {
    Poll();
    for (int round = 0; round < kRoundsPerFrame && !dirty_.empty(); ++round) {
        RebuildQueued();
        Poll();
    }
}

void LayoutSystem::Layout(World& world) {
    // Looks the service up without creating it, so a world without layouts does no work here.
    if (auto* rebuilder = world.Service<LayoutRebuilder>()) rebuilder->RebuildDirty();
}

}  // namespace engine

/*
 * Turns queued input into handler calls and the object tree into a draw list. DispatchInput swaps
 * the frame's events out of the queue and runs pointer events before keys and text, so a press
 * decides which object the same frame's typing reaches. Handle keeps one Pointer record per id
 * between events, and Raycast finds what an event hits. HitTest and DrawTree take their clip
 * rectangles from ClipOf and walk children in opposite directions, which keeps what is hit in step
 * with what is drawn.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool Live(const Component* c) { return c->IsAlive() && c->isActiveAndEnabled(); }

template <typename I>
bool HasHandler(const GameObject& go) {
    // A disabled handler does not count, so FindHandler climbs past its object to an ancestor that
    // has an enabled one.
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (Component* c = go.GetComponentAt(i); Live(c) && dynamic_cast<I*>(c)) return true;
    return false;
}

// The hit object or its nearest ancestor with an enabled I.
template <typename I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (o->IsAlive() && HasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls every enabled I on the object. A handler may destroy or deactivate things, so liveness
// is checked before each call; what it throws is logged and the others still run.
template <typename I, typename F>
void Send(GameObject* go, const char* what, F&& call) {
    if (!go) return;
    // The count is read again each round because the previous handler may have added or removed
    // components.
    for (std::size_t i = 0; i < go->componentCount() && go->IsAlive(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!Live(c)) continue;
        auto* handler = dynamic_cast<I*>(c);
        if (!handler) continue;
        try {
            call(*handler);
        } catch (...) {
            ReportFailure(std::string(what) + " of " + c->TypeName() + " on '" + go->name() + "'", std::current_exception());
        }
    }
}

// The rectangle the object clips its descendants to: a RectMask, a scroll view without a
// viewport, or the viewport of a scroll view on the parent.
bool ClipOf(const GameObject& go, Rect& clip) {
    // The first match in component order wins, and clip is written only when the result is true.
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!Live(c)) continue;
        if (auto* mask = dynamic_cast<RectMask*>(c)) {
            clip = mask->clipRect();
            return true;
        }
        // With a viewport set, the scroll view's own object clips nothing; the viewport's object
        // does, so children beside the viewport are not cut.
        if (auto* scroll = dynamic_cast<ScrollRect*>(c); scroll && !scroll->viewport)
            if (RectTransform* rt = scroll->viewRect()) {
                clip = rt->screenRect();
                return true;
            }
    }
    const GameObject* parent = go.parent();
    if (!parent) return false;
    RectTransform* own = go.GetComponent<RectTransform>();
    if (!own) return false;
    // Nothing on a viewport marks it as one, so the parent's scroll views are asked whether they
    // point at this object's RectTransform. Only the direct parent is asked.
    for (std::size_t i = 0; i < parent->componentCount(); ++i)
        if (auto* scroll = dynamic_cast<ScrollRect*>(parent->GetComponentAt(i)); scroll && Live(scroll) && scroll->viewport.Raw() == own && scroll->viewport) {
            clip = own->screenRect();
            return true;
        }
    return false;
}

float Distance(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

UISystem& UISystem::Install(World& world) {
    // Both parts are looked up first, so a repeated call returns the same system and keeps the
    // queue already installed.
    if (!world.Service<InputQueue>()) world.SetService(std::make_unique<InputQueue>());
    if (UISystem* existing = world.GetSystem<UISystem>()) return *existing;
    auto system = std::make_unique<UISystem>();
    // The plain pointer is taken before the move empties the unique_ptr; the world owns the system
    // from then on.
    UISystem* raw = system.get();
    world.AddSystem(std::move(system));
    return *raw;
}

GameObject* UISystem::hovered(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.hovered.Get();
    return nullptr;
}

void UISystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before any handler runs, so a nested call starts from the new state. Moving from A to
    // B, if A's OnDeselect selects C, the nested call handles B and C, and the outer one finds C
    // selected and does not send OnSelect to B.
    selected_ = go;
    Send<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have moved the selection on already.
    if (selected_.Get() == go) Send<ISelectHandler>(go, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

UISystem::Pointer& UISystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    // An id's first event creates its record, which then stays. Growing the vector can move the
    // records, so a reference from here must not be kept past the event being handled.
    pointers_.emplace_back();
    pointers_.back().id = id;
    return pointers_.back();
}

// ---- canvases and hit testing -----------------------------------------------------------

void UISystem::CollectCanvases(GameObject& go) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // A disabled canvas does not end the walk: an enabled canvas below it is collected as an outer
    // one.
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        canvases_.push_back(c);
        return;  // a canvas inside a canvas is part of the outer tree
    }
    for (std::size_t i = 0; i < go.childCount(); ++i) CollectCanvases(*go.GetChild(i));
}

void UISystem::CollectCanvases(World& world) {
    // Rebuilt for each raycast and each draw, since handlers in between may have changed the tree
    // and these are plain pointers.
    canvases_.clear();
    for (std::size_t i = 0; i < world.rootCount(); ++i) CollectCanvases(*world.GetRoot(i));
    // Insertion sort: stable and free of allocation, and there are only a few canvases.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

GameObject* UISystem::HitTest(GameObject& go, Vector2 point) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return nullptr;
    // One non-blocking group removes the object and everything below it, before any child is
    // looked at.
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (auto* group = dynamic_cast<CanvasGroup*>(go.GetComponentAt(i)); group && Live(group) && !group->blocksRaycasts)
            return nullptr;
    Rect clip;
    // The clip limits the children only; the object's own graphics are still tested outside it,
    // just as DrawTree emits them before pushing the clip. Nested clips need no intersection,
    // because a child is reached only when the point lies inside each clip above it.
    bool clips = ClipOf(go, clip);
    // Children are drawn over their parent, and later siblings over earlier ones.
    if (!clips || clip.Contains(point))
        for (std::size_t i = go.childCount(); i-- > 0;)
            if (GameObject* hit = HitTest(*go.GetChild(i), point)) return hit;
    for (std::size_t i = go.componentCount(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(go.GetComponentAt(i));
        if (g && Live(g) && g->raycastTarget && g->Raycast(point)) return &go;
    }
    return nullptr;
}

GameObject* UISystem::Raycast(World& world, Vector2 screenPoint) {
    CollectCanvases(world);
    for (std::size_t i = canvases_.size(); i-- > 0;)
        if (GameObject* hit = HitTest(canvases_[i]->gameObject(), screenPoint)) return hit;
    return nullptr;
}

// ---- pointer events ---------------------------------------------------------------------

void UISystem::UpdateHover(Pointer& p, GameObject* hit, PointerEventData& data) {
    GameObject* old = p.hovered.Get();
    if (old == hit) return;
    // Set before the handlers run, so hovered() already gives the new object inside them.
    p.hovered = hit;
    // Objects that contain both the old and the new hit see no change.
    GameObject* common = nullptr;
    // Climbs from the new hit to the first object that is the old one or contains it. Going from
    // panel/a/icon to panel/b stops at panel: icon and a get exit, b gets enter, panel gets
    // neither. With no old or no new hit, the events reach up to the root.
    if (old && hit)
        for (GameObject* a = hit; a; a = a->parent())
            if (a == old || old->IsChildOf(a)) {
                common = a;
                break;
            }
    for (GameObject* o = old; o && o != common; o = o->parent())
        Send<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Gathered from the hit upwards and replayed backwards, so enter runs from the outermost
    // object in, while exit ran from the innermost out.
    chain_.clear();
    for (GameObject* o = hit; o && o != common; o = o->parent()) chain_.push_back(o);
    for (std::size_t i = chain_.size(); i-- > 0;)
        Send<IPointerEnterHandler>(chain_[i], "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UISystem::Moved(World& world, Pointer& p, Vector2 position) {
    PointerEventData data;
    data.pointerId = p.id;
    data.position = position;
    // Needs the previous position, so it comes before p.position is overwritten.
    data.delta = position - p.position;
    data.pressPosition = p.pressPosition;
    data.pressed = p.downHandler.Get();
    p.position = position;
    data.hit = Raycast(world, position);
    UpdateHover(p, data.hit, data);
    if (!p.down) return;

    // Measured in a straight line from the press point, not along the path. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and counts. The click is
    // then lost even if nothing takes drags, and moving back does not restore it.
    if (!p.dragging && Distance(position, p.pressPosition) >= dragThreshold) {
        p.clickCancelled = true;
        if (GameObject* target = p.dragHandler.Get()) {
            p.dragging = true;
            data.dragging = true;
            Send<IDragHandler>(target, "OnBeginDrag", [&](IDragHandler& h) { h.OnBeginDrag(data); });
        }
    }
    // The move that starts a drag sends OnBeginDrag and then OnDrag with the same data. The target
    // is the one found at the press, whatever lies under the pointer now.
    if (p.dragging) {
        data.dragging = true;
        Send<IDragHandler>(p.dragHandler.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void UISystem::Handle(World& world, const PointerEvent& e) {
    Pointer& p = PointerFor(e.pointerId);
    const int id = e.pointerId;
    switch (e.action) {
        case PointerAction::Move:
            Moved(world, p, e.position);
            return;
        case PointerAction::Down: {
            if (p.down) return;  // a second down without an up: keep the first press
            PointerEventData data;
            data.pointerId = id;
            data.position = e.position;
            data.pressPosition = e.position;
            data.hit = Raycast(world, e.position);
            p.position = e.position;
            // Hover goes first, so a finger that was over nothing sends enter before down.
            UpdateHover(p, data.hit, data);
            p.down = true;
            p.dragging = false;
            p.clickCancelled = false;
            p.pressPosition = e.position;
            p.pressHit = data.hit;
            // A press with no Selectable at or above the hit passes null and clears the selection.
            SetSelected(FindHandler<Selectable>(data.hit));
            GameObject* down = FindHandler<IPointerDownHandler>(data.hit);
            p.downHandler = down;
            // Each kind of handler is looked up separately and may sit on a different object: a
            // button can take the click while an ancestor takes the drag. The choice holds until
            // the release.
            p.clickHandler = FindHandler<IPointerClickHandler>(data.hit);
            p.dragHandler = FindHandler<IDragHandler>(data.hit);
            data.pressed = down;
            Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            return;
        }
        case PointerAction::Up: {
            if (!p.down) return;
            // A release somewhere new is first played as a move, so a jump beyond the threshold
            // becomes a drag instead of a click.
            if (!(e.position == p.position)) Moved(world, p, e.position);
            PointerEventData data;
            data.pointerId = id;
            data.position = e.position;
            data.pressPosition = p.pressPosition;
            data.dragging = p.dragging;
            // Cast again after the move, whose handlers may have changed what lies under the
            // pointer.
            data.hit = Raycast(world, e.position);
            data.pressed = p.downHandler.Get();
            p.down = false;
            Send<IPointerUpHandler>(p.downHandler.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            GameObject* click = p.clickHandler.Get();
            // The release may be on another graphic than the press, as long as both lead to the
            // same click handler.
            if (click && !p.clickCancelled && FindHandler<IPointerClickHandler>(data.hit) == click)
                Send<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            // A drag has already cancelled the click, so one release sends OnPointerClick or
            // OnEndDrag, not both.
            if (p.dragging)
                Send<IDragHandler>(p.dragHandler.Get(), "OnEndDrag", [&](IDragHandler& h) { h.OnEndDrag(data); });
            p.dragging = false;
            p.downHandler = nullptr;
            p.clickHandler = nullptr;
            p.dragHandler = nullptr;
            p.pressHit = nullptr;
            // A lifted finger is over nothing; the mouse stays where it is.
            UpdateHover(p, id == 0 ? data.hit : nullptr, data);
            return;
        }
        case PointerAction::Wheel: {
            PointerEventData data;
            data.pointerId = id;
            data.position = e.position;
            data.scrollDelta = e.wheel;
            data.hit = Raycast(world, e.position);
            // Scrolling leaves the pointer's hover, press and stored position as they were.
            Send<IScrollHandler>(FindHandler<IScrollHandler>(data.hit), "OnScroll",
                                 [&](IScrollHandler& h) { h.OnScroll(data); });
            return;
        }
        case PointerAction::Leave: {
            PointerEventData data;
            data.pointerId = id;
            data.position = e.position;
            // Only hover ends here; a press stays active, so its drag can go on when the pointer
            // moves again.
            UpdateHover(p, nullptr, data);
            return;
        }
    }
}

// ---- keys ---------------------------------------------------------------------------------

void UISystem::CollectKeyHandlers(GameObject& go) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // Gathered before any OnKey runs, so a handler enabled during dispatch waits for the next key.
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (Component* c = go.GetComponentAt(i); Live(c) && dynamic_cast<IKeyHandler*>(c)) keyHandlers_.push_back(c);
    for (std::size_t i = 0; i < go.childCount(); ++i) CollectKeyHandlers(*go.GetChild(i));
}

void UISystem::DispatchKey(World& world, const KeyEvent& key) {
    keyHandlers_.clear();
    for (std::size_t i = 0; i < world.rootCount(); ++i) CollectKeyHandlers(*world.GetRoot(i));
    // Instance ids grow with creation; the selected control (a focused text field) goes first.
    const GameObject* focus = selected_.Get();
    // With ids 3, 5 and 8, and 8 on the selected object, the order is 8, 3, 5.
    std::stable_sort(keyHandlers_.begin(), keyHandlers_.end(), [focus](const Component* a, const Component* b) {
        bool af = &a->gameObject() == focus, bf = &b->gameObject() == focus;
        if (af != bf) return af;
        return a->InstanceId() < b->InstanceId();
    });
    for (Component* c : keyHandlers_) {
        // An earlier handler may have disabled or destroyed this one since the list was built.
        if (!Live(c)) continue;
        bool handled = false;
        try {
            handled = dynamic_cast<IKeyHandler*>(c)->OnKey(key);
        } catch (...) {
            ReportFailure(std::string("OnKey of ") + c->TypeName() + " on '" + c->name() + "'", std::current_exception());
        }
        // A handler that throws leaves this false, so the key passes on to the next one.
        if (handled) break;
    }
}

void UISystem::DispatchText(const TextInputEvent& text) {
    // The selection is read for each text event, so a key that moves it redirects the text typed
    // after it. Ancestors are not tried.
    Send<ITextInputHandler>(selected_.Get(), "OnTextInput", [&](ITextInputHandler& h) { h.OnTextInput(text); });
}

void UISystem::DispatchKeys(World& world) {
    std::size_t nextText = 0;
    for (std::size_t k = 0; k < keyEvents_.size(); ++k) {
        // Text goes out once the keys typed before it are done: with two keys and keysBefore 1, it
        // waits at k = 0 and is sent at k = 1, between them. This relies on the texts being in
        // typing order.
        for (; nextText < textEvents_.size() && textEvents_[nextText].keysBefore <= k; ++nextText) DispatchText(textEvents_[nextText]);
        DispatchKey(world, keyEvents_[k]);
    }
    // Text typed after the last key, or in a frame without keys.
    for (; nextText < textEvents_.size(); ++nextText) DispatchText(textEvents_[nextText]);
}

void UISystem::DispatchInput(World& world) {
    InputQueue* queue = world.Service<InputQueue>();
    if (!queue) return;
    // Handlers may queue new events (a scripted tap); those wait for the next frame.
    pointerEvents_.swap(queue->pointers());
    keyEvents_.swap(queue->keys());
    textEvents_.swap(queue->texts());
    queue->Clear();
    for (const PointerEvent& e : pointerEvents_) Handle(world, e);
    if (!keyEvents_.empty() || !textEvents_.empty()) DispatchKeys(world);
    // Leaves empty vectors for the next swap to hand to the queue, with their memory kept for
    // reuse.
    pointerEvents_.clear();
    keyEvents_.clear();
    textEvents_.clear();
}

// ---- drawing ------------------------------------------------------------------------------

void UISystem::DrawTree(GameObject& go, float alpha, DrawList& list) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // Groups multiply down the tree through the by-value parameter: 0.5 inside 0.5 draws at 0.25,
    // and siblings are unaffected.
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (auto* group = dynamic_cast<CanvasGroup*>(go.GetComponentAt(i)); group && Live(group)) alpha *= group->alpha;
    // Cuts the whole subtree from drawing. HitTest does not look at group alpha, so a group faded
    // to zero takes hits until blocksRaycasts is off.
    if (alpha <= 0.0f) return;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(go.GetComponentAt(i));
        if (!g || !Live(g) || g->drawColor().a * alpha <= 0.0f) continue;
        // A graphic that throws is reported and the rest still draw; catching it here also lets
        // the clip pushed by an ancestor reach its PopClip.
        try {
            g->Emit(list, alpha);
        } catch (...) {
            ReportFailure(std::string("drawing ") + g->TypeName() + " on '" + go.name() + "'", std::current_exception());
        }
    }
    if (go.childCount() == 0) return;
    Rect clip;
    bool clips = ClipOf(go, clip);
    // Pushed after the object's own graphics, so only descendants are clipped; the pop below must
    // use the same condition to keep the pairs balanced.
    if (clips) list.Add(DrawKind::PushClip).rect = clip;
    for (std::size_t i = 0; i < go.childCount(); ++i) DrawTree(*go.GetChild(i), alpha, list);
    if (clips) list.Add(DrawKind::PopClip);
}

void UISystem::BuildDrawList(World& world, DrawList& list) {
    list.Clear();
    CollectCanvases(world);
    for (Canvas* c : canvases_) DrawTree(c->gameObject(), 1.0f, list);
}

void UISystem::Render(World& world) {
    Renderer* renderer = world.Service<Renderer>();
    // Without a renderer nothing is built, and drawList() keeps its earlier content.
    if (!renderer) return;
    BuildDrawList(world, drawList_);
    renderer->Draw(drawList_, clearColor);
}

}  // namespace engine

/*
 * Owns the tree of game objects and takes their components through their lifecycle, frame by
 * frame. Step sets the order: input, posted work, clock, Start, Update, routines, layout and
 * rendering, then queued destruction and a pending scene change. Refresh compares a component's
 * state with what it was last told and sends the missing hooks, each through Call. Hooks may add
 * or destroy objects while lists are being walked, so registry entries are blanked before they are
 * removed, and destroyed objects wait in a graveyard until ReleaseGraveyard frees them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <limits>

#include "engine/core/Failure.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
std::uint64_t worldGeneration = 0;
}  // namespace

std::uint64_t CurrentWorldGeneration() { return worldGeneration; }

World* World::Current() { return currentWorld; }

std::size_t World::NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

World::World()
    : random_(std::make_unique<DefaultRandom>()),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      appInfo_(AppInfo::Current()),
      scenes_(*this) {
    ++worldGeneration;
    currentWorld = this;
}

World::~World() {
    Shutdown();
    // A world built later has taken over the pointer, and the end of this one must not clear it.
    if (currentWorld == this) currentWorld = nullptr;
}

void World::SetPrefs(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }

// Reports whatever a hook throws, so one failing component does not stop the others or the frame.
// The handler still reads c, so its memory must outlast the hook even if the hook destroyed it;
// the graveyard sees to that.
template <typename F>
void World::Call(Component* c, const char* hook, F&& fn) {
    try {
        fn();
    } catch (...) {
        std::string where = std::string(hook) + " of " + c->TypeName() + " on '" + c->gameObject().name() + "'";
        ReportFailure(where, std::current_exception());
    }
}

// ---- objects ---------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    // A dead parent counts as none: the object becomes a root and starts active.
    if (parent && !parent->IsAlive()) parent = nullptr;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    Adopt(std::move(go), parent);
    return raw;
}

void World::Adopt(std::unique_ptr<GameObject> go, GameObject* parent) {
    go->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(go));
    else roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    auto& list = go->parent_ ? go->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::Register(Component* c) {
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    if (buildDepth_ > 0) {
        // Inside a build scope the hooks wait for EndBuild, so a tree can be completed before its
        // first Awake runs.
        c->deferred_ = true;
        pendingBuild_.emplace_back(c);
    } else {
        Refresh(c);
    }
}

// Brings a component's lifecycle in line with its object's state: Awake on first activation,
// OnEnable / OnDisable when the effective enabled state changes.
void World::Refresh(Component* c) {
    if (!c->IsAlive() || c->deferred_ || c->destroying_) return;
    GameObject& go = *c->owner_;
    bool active = go.activeInHierarchy_;
    if (active && !c->awoken_) {
        // Set before the call, so a Refresh reached from inside Awake does not run it again.
        c->awoken_ = true;
        Call(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are checked
        // again.
        if (!c->IsAlive() || c->destroying_) return;
        active = go.activeInHierarchy_;
    }
    // delivered_ holds which of OnEnable and OnDisable was sent last. Only a difference from want
    // sends a hook, so a second Refresh with nothing changed sends none.
    bool want = active && c->enabled_;
    if (want && !c->delivered_) {
        c->delivered_ = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
        // Enabling twice before the first Start queues the component twice; RunStarts skips the
        // repeat.
        if (c->IsAlive() && !c->started_) pendingStart_.emplace_back(c);
    } else if (!want && c->delivered_) {
        c->delivered_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Disabling the component alone leaves its routines running; an inactive object stops them.
    if (!go.activeInHierarchy_) StopRoutinesOf(*c);
}

void World::RefreshTree(GameObject* go) {
    if (!go->IsAlive()) return;
    bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    bool active = parentActive && go->activeSelf_;
    // If this object's state stays the same, so does everything below it. A child with activeSelf_
    // false under a newly activated parent comes out false again, and its whole subtree is left
    // alone.
    if (active == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = active;
    // By index, with the size read each time, since hooks may add components or children and move
    // the vectors' storage.
    for (std::size_t i = 0; i < go->components_.size(); ++i) Refresh(go->components_[i].get());
    for (std::size_t i = 0; i < go->children_.size(); ++i) RefreshTree(go->children_[i].get());
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Components created by these Awakes are handled by nested builds or at once.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingBuild_);
    // Two passes: all marks are cleared before the first Awake, so a hook that changes another
    // component of the batch can already refresh it.
    for (auto& ref : batch)
        if (Component* c = ref.Get()) c->deferred_ = false;
    for (auto& ref : batch)
        if (Component* c = ref.Get()) Refresh(c);
}

// The object stays alive until the end of the frame. It may be queued twice: after the first
// destruction the second Ref gives null, which DestroyImmediate ignores.
void World::Destroy(Object* object) {
    if (object && object->IsAlive()) toDestroy_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c, true);
        return;
    }
    auto go = static_cast<GameObject*>(object);
    if (go->destroying_) return;
    // The hooks run over the whole tree while its game objects still count as alive and linked.
    // Then the tree is marked dead and unlinked, and its memory goes to the graveyard, so pointers
    // held further up the call stack stay readable until the release.
    DestroyTree(go);
    GameObject* parent = go->parent_;
    MarkTreeDestroyed(go);
    if (auto owned = Detach(go)) graveyard_.push_back(std::move(owned));
    if (parent && parent->IsAlive()) parent->NotifyChildrenChanged();
}

// detach is false when the whole object goes: the component stays in its object's list, so the
// walk over that list keeps its place, and is freed along with the object.
void World::DestroyComponent(Component* c, bool detach) {
    if (c->destroying_ || !c->IsAlive()) return;
    c->destroying_ = true;
    StopRoutinesOf(*c);
    if (c->delivered_) {
        c->delivered_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Blanked rather than erased, because RunUpdates may be partway through the registry;
    // ReleaseGraveyard closes the hole.
    registry_[c->registryIndex_] = nullptr;
    ++registryHoles_;
    c->MarkDestroyed();
    if (!detach) return;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

// OnDisable and OnDestroy for every component of the tree, parents first.
void World::DestroyTree(GameObject* go) {
    go->destroying_ = true;
    for (std::size_t i = 0; i < go->components_.size(); ++i) DestroyComponent(go->components_[i].get(), false);
    for (std::size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* child = go->children_[i].get();
        if (!child->destroying_) DestroyTree(child);
    }
}

void World::MarkTreeDestroyed(GameObject* go) {
    for (auto& c : go->components_)
        if (c->IsAlive()) DestroyComponent(c.get(), false);  // added during destruction
    for (auto& child : go->children_) MarkTreeDestroyed(child.get());
    go->MarkDestroyed();
}

GameObject* World::Find(std::string_view path) const { return GameObject::FindIn(roots_, path, true); }

namespace {
GameObject* FindTagIn(GameObject* go, std::string_view tag) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return nullptr;
    if (go->CompareTag(tag)) return go;
    for (std::size_t i = 0; i < go->childCount(); ++i)
        if (GameObject* found = FindTagIn(go->GetChild(i), tag)) return found;
    return nullptr;
}
void CollectTag(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    if (go->CompareTag(tag)) out.push_back(go);
    for (std::size_t i = 0; i < go->childCount(); ++i) CollectTag(go->GetChild(i), tag, out);
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots_)
        if (GameObject* found = FindTagIn(root.get(), tag)) return found;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) CollectTag(root.get(), tag, out);
    return out;
}

// ---- frames ----------------------------------------------------------------------------

void World::AddSystem(std::unique_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }

void World::Step(float unscaledSeconds) {
    // Forgotten at the start of each frame, so whoever needs a wake-up must ask again every frame.
    wakeAfter_ = std::numeric_limits<double>::infinity();
    for (auto& s : systems_) s->CollectInput(*this);
    mainThread_.Drain();
    time_.Advance(std::max(0.0f, unscaledSeconds));
    RunStarts();
    for (auto& s : systems_) s->DispatchInput(*this);
    RunUpdates();
    ResumeRoutines(false);
    for (auto& s : systems_) s->Layout(*this);
    for (auto& s : systems_) s->Render(*this);
    EndOfFrame();
}

void World::WakeAfter(double seconds) { wakeAfter_ = std::min(wakeAfter_, std::max(0.0, seconds)); }

double World::SecondsUntilDue() const {
    if (!pendingStart_.empty() || scenes_.loadPending() || !mainThread_.Empty()) return 0.0;
    double due = wakeAfter_;
    const double now = time_.time();
    for (const RoutineSlot& slot : routines_) {
        if (slot.dead) continue;
        const Routine::promise_type& p = slot.handle.promise();
        switch (p.wait) {
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            // An operation may be finished by a poll at the start of a frame (HTTP), which
            // nothing outside the loop announces.
            case WaitKind::Async: return 0.0;
            case WaitKind::Seconds:
                // Waits end in game time, so dividing by the scale gives real seconds: 3 left at
                // scale 0.5 is 6. At scale 0 the wait cannot end, so it sets no limit.
                if (time_.timeScale > 0.0f) due = std::min(due, std::max(0.0, (p.until - now) / time_.timeScale));
                break;
            case WaitKind::Watch:
            case WaitKind::None: break;
        }
    }
    return due;
}

void World::RunStarts() {
    // Components enabled by a Start are started in the same pass.
    while (!pendingStart_.empty()) {
        // The swap leaves pendingStart_ empty for components that these Starts enable, and the
        // outer loop then takes them in another round.
        pendingStartSwap_.swap(pendingStart_);
        for (auto& ref : pendingStartSwap_) {
            Component* c = ref.Get();
            // A component disabled before its Start is dropped here; Refresh queues it again at
            // its next OnEnable.
            if (!c || c->started_ || !c->delivered_) continue;
            c->started_ = true;
            Call(c, "Start", [c] { c->Start(); });
        }
        pendingStartSwap_.clear();
    }
}

void World::RunUpdates() {
    // Components added during this pass have not started, so they wait for the next frame.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (!c || !c->started_ || !c->delivered_) continue;
        Call(c, "Update", [c] { c->Update(); });
    }
}

void World::EndOfFrame() {
    ResumeRoutines(true);
    if (!toDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out first, so a Destroy call made by one of these hooks waits for the end of the
        // next frame.
        batch.swap(toDestroy_);
        for (auto& ref : batch) DestroyImmediate(ref.Get());
    }
    // Comes before the release, so that objects destroyed by the scene change are freed in the
    // same frame.
    scenes_.ApplyPending();
    ReleaseGraveyard();
}

void World::ReleaseGraveyard() {
    // Destructors may queue further destruction; keep going until none is left.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // A destructor that adds to graveyard_ then meets an empty vector, not the one being
        // cleared.
        batch.swap(graveyard_);
        batch.clear();
    }
    if (registryHoles_ > 0) {
        registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
        // Entries have moved, and with an old index DestroyComponent would blank some other
        // component's entry.
        for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
        registryHoles_ = 0;
    }
}

// Acts at once, freeing destroyed objects and packing the registry, so it belongs between frames
// and not inside a hook. An unknown name is logged, and a load that was already pending is still
// applied.
void World::LoadSceneNow(std::string_view name) {
    scenes_.LoadScene(name);
    scenes_.ApplyPending();
    ReleaseGraveyard();
}

void World::DestroyNonPersistent() {
    // Persistent roots stay, in their order.
    std::vector<GameObject*> doomed;
    // Collected first, because DestroyImmediate takes roots out of roots_. A root already
    // destroyed by an earlier one's hook is still readable in the graveyard, and is skipped.
    for (auto& root : roots_)
        if (root->IsAlive() && !root->persistent_) doomed.push_back(root.get());
    for (GameObject* go : doomed) DestroyImmediate(go);
}

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        // enabled_ is not tested: a disabled component is told too, once it has had Awake and
        // while its object is active.
        if (!c || !c->awoken_ || !c->owner_->activeInHierarchy_) continue;
        Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    while (!roots_.empty()) {
        GameObject* go = roots_.front().get();
        if (go->IsAlive()) DestroyImmediate(go);
        else graveyard_.push_back(Detach(go));
    }
    for (auto& slot : routines_)
        if (!slot.dead && slot.handle) slot.handle.destroy();
    routines_.clear();
    ReleaseGraveyard();
    pendingStart_.clear();
    pendingBuild_.clear();
    toDestroy_.clear();
}

// ---- routines --------------------------------------------------------------------------

namespace detail {
// Stamps the wait with the current frame and game time for ResumeRoutines to compare. A wait of 2
// seconds begun at time 10 is due at 12.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds, const AsyncStateBase* op) {
    p.wait = kind;
    p.frame = p.world->time_.frameCount();
    p.until = p.world->time_.time() + seconds;
    p.op = op;
}
}  // namespace detail

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // From here on this method owns the coroutine, so each path must either destroy it or store it
    // in a slot.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.IsAlive() || !owner.owner_->activeInHierarchy_) {
        log_.Warning(std::string("A routine could not start because '") + owner.gameObject().name() +
                     "' is inactive or destroyed");
        h.destroy();
        return 0;
    }
    h.promise().world = this;
    RoutineId id = nextRoutineId_++;
    // 0 is the answer for no running routine, so the counter skips it when it wraps.
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    routines_.push_back({h, &owner, id, false, false});
    const std::size_t index = routines_.size() - 1;
    ++routinePasses_;  // keeps the slot in place while it runs
    // Runs the routine at once, up to its first wait. One that ends or is stopped in that stretch
    // gives 0, as nothing is left to stop.
    ResumeSlot(index);
    const bool finished = routines_[index].dead;
    --routinePasses_;
    CompactRoutines();
    return finished ? 0 : id;
}

void World::ResumeSlot(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    // While this is set, the stop methods only mark the slot dead. A coroutine must not be
    // destroyed while it executes, so that is done below, once resume returns.
    routines_[index].running = true;
    h.resume();
    RoutineSlot& slot = routines_[index];  // the vector may have grown meanwhile
    slot.running = false;
    if (h.done()) {
        if (auto error = h.promise().error) {
            std::string where = std::string("a routine of ") + slot.owner->TypeName() + " on '" +
                                slot.owner->gameObject().name() + "'";
            ReportFailure(where, error);
        }
        h.destroy();
        slot.dead = true;
        routinesDirty_ = true;
    } else if (slot.dead) {
        h.destroy();  // stopped while it ran
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    const std::uint64_t frame = time_.frameCount();
    const double now = time_.time();
    // While the count is above 0, CompactRoutines erases nothing, so i keeps its meaning when a
    // resumed routine stops others. It is a count because StartRoutine can run inside this pass.
    ++routinePasses_;
    // Routines started during this pass wait for a later one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.dead) continue;
        const Routine::promise_type& p = slot.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
            // A wait begun in frame 7 is not ready in that frame's pass, but in frame 8.
            case WaitKind::Watch: ready = !endOfFrame && p.frame < frame; break;
            case WaitKind::Seconds: ready = !endOfFrame && p.frame < frame && now >= p.until; break;
            case WaitKind::Async: ready = !endOfFrame && p.op->done; break;
            // A wait begun earlier in this frame ends with this frame. One begun again during this
            // pass lasts until the next frame's end, since each slot is visited once.
            case WaitKind::EndOfFrame: ready = endOfFrame && p.frame <= frame; break;
            case WaitKind::None: break;
        }
        if (ready) ResumeSlot(i);
    }
    --routinePasses_;
    CompactRoutines();
}

void World::CompactRoutines() {
    if (routinePasses_ > 0 || !routinesDirty_) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.dead; }),
                    routines_.end());
    routinesDirty_ = false;
}

void World::StopRoutine(RoutineId id) {
    for (auto& slot : routines_) {
        if (slot.id != id || slot.dead) continue;
        slot.dead = true;
        routinesDirty_ = true;
        if (!slot.running) slot.handle.destroy();
        break;
    }
    CompactRoutines();
}

void World::StopRoutinesOf(const Component& owner) {
    bool any = false;
    for (auto& slot : routines_) {
        if (slot.owner != &owner || slot.dead) continue;
        slot.dead = true;
        any = true;
        if (!slot.running) slot.handle.destroy();
    }
    if (any) {
        routinesDirty_ = true;
        CompactRoutines();
    }
}

// Dead slots can linger until the outermost pass ends, so they are left out.
std::size_t World::routineCount() const {
    std::size_t n = 0;
    for (const auto& slot : routines_) n += !slot.dead;
    return n;
}

}  // namespace engine

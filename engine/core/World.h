#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "engine/routine/Routine.h"

namespace engine {

class PreferenceStore;

// A part of the engine that joins the frame at fixed steps: input, layout, rendering.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void CollectInput(World&) {}   // step 1
    virtual void DispatchInput(World&) {}  // step 4
    virtual void Layout(World&) {}         // step 7
    virtual void Render(World&) {}         // step 8
};

// Owns the scenes, their objects and the services, and runs frames.
//
// One frame (World::Step), in this order:
//  1. frame systems collect platform events and input; work posted to the main thread runs
//  2. time: unscaledDeltaTime = the frame's real time, deltaTime = that x timeScale
//  3. Start of every component that has not started yet
//  4. input dispatch (frame systems)
//  5. Update of every enabled component, in creation order
//  6. routines whose wait is over resume (NextFrame, WaitSeconds, Await)
//  7. layout (frame systems)
//  8. render (frame systems)
//  9. end of frame: WaitEndOfFrame routines resume, objects marked by Destroy are destroyed,
//     then a pending scene load is applied
//
// Exactly one World exists at a time; creating one resets all class-wide state (WorldStatic).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world alive now, or nullptr.
    static World* Current();

    // Services.
    Time& time() { return time_; }
    Log& log() { return log_; }
    RandomSource& random() { return *random_; }
    void SetRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    PreferenceStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PreferenceStore> prefs);
    Screen& screen() { return screen_; }
    AppInfo& appInfo() { return appInfo_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    SceneManager& scenes() { return scenes_; }

    // Further services by type (audio, content, clients); nullptr when none was set.
    template <typename S>
    S* Service() const {
        std::size_t id = ServiceSlot<S>();
        return id < services_.size() ? static_cast<S*>(services_[id].get()) : nullptr;
    }
    template <typename S>
    S* SetService(std::unique_ptr<S> service) {
        std::size_t id = ServiceSlot<S>();
        if (services_.size() <= id) services_.resize(id + 1);
        S* raw = service.get();
        services_[id] = std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<S*>(p); });
        return raw;
    }

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame; until then the object stays alive.
    void Destroy(Object* object);
    // Destroys now: OnDisable, then OnDestroy; the memory is released at the end of the frame.
    void DestroyImmediate(Object* object);
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t index) const { return roots_.at(index).get(); }
    // An active object by path from a root ("Canvas/Panel/Title"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // The first active object with the tag, in tree order; nullptr if none.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (root->IsAlive())
                if (auto t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : roots_)
            if (root->IsAlive())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        return found;
    }

    // While a BuildScope is open, new components wait: when the outermost scope closes, each
    // of them gets Awake and OnEnable in creation order. Scene builders and prefabs run inside
    // one, so the builder can set up fields and siblings before any Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
        ~BuildScope() { world_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Frames.
    void AddSystem(std::unique_ptr<FrameSystem> system);
    template <typename S>
    S* GetSystem() const {
        for (const auto& s : systems_)
            if (auto t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    void Step(float unscaledSeconds);
    // For a front-end that sleeps while nothing changes: the real seconds until the world next
    // has something to do when no input comes, measured from the end of the last Step. 0 when
    // the next frame is due at once (a routine waiting a frame or an operation, work posted to
    // the main thread, a component not started, a scene to load, a component's request);
    // infinity when nothing is scheduled. A wait in game time counts through the time scale,
    // so a pause schedules nothing.
    double SecondsUntilDue() const;
    // A component whose look changes with time while nothing else moves (a caret's blink, a
    // clock's next second, an animator between keys) asks for a frame within `seconds` of real
    // time. A request holds for the frame it is made in; ask again each frame.
    void WakeAfter(double seconds);
    // Builds a scene at once, outside any frame (the first scene of the app, tests).
    void LoadSceneNow(std::string_view name);
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Destroys every object, persistent ones included. The destructor does it too.
    void Shutdown();

    // Routines (Component::StartRoutine is the usual way in).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    std::size_t routineCount() const;

    std::size_t componentCount() const { return registry_.size() - registryHoles_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void detail::BeginWait(Routine::promise_type&, WaitKind, double, const AsyncStateBase*);

    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        bool running;
        bool dead;
    };

    static std::size_t NextServiceSlot();
    template <typename S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    void Register(Component* c);
    void Refresh(Component* c);
    void RefreshTree(GameObject* go);
    void EndBuild();
    void DestroyComponent(Component* c, bool detach);
    void DestroyTree(GameObject* go);
    void MarkTreeDestroyed(GameObject* go);
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go, GameObject* parent);
    void DestroyNonPersistent();
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines(bool endOfFrame);
    void ResumeSlot(std::size_t index);
    void CompactRoutines();
    void EndOfFrame();
    void ReleaseGraveyard();

    template <typename F>
    void Call(Component* c, const char* hook, F&& fn);

    Time time_;
    Log log_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<PreferenceStore> prefs_;
    Screen screen_;
    AppInfo appInfo_;
    MainThreadQueue mainThread_;
    SceneManager scenes_;
    std::vector<std::shared_ptr<void>> services_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;  // every live component, in creation order (holes: nullptr)
    std::size_t registryHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingStartSwap_;
    std::vector<Ref<Component>> pendingBuild_;
    std::vector<Ref<Object>> toDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutineId_ = 1;
    int routinePasses_ = 0;
    bool routinesDirty_ = false;
    int buildDepth_ = 0;
    double wakeAfter_ = std::numeric_limits<double>::infinity();  // the nearest WakeAfter of this frame
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine

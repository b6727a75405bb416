#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class World;

// A behaviour attached to a GameObject. The world calls the lifecycle hooks below at fixed
// moments (see World.h for the frame order):
//   Awake       when its object is created active, or first becomes active
//   OnEnable    whenever the component and its object become enabled and active
//   Start       once, in the frame after it was first enabled, before its first Update
//   Update      once per frame while enabled
//   OnDisable   whenever it stops being enabled and active, and before OnDestroy
//   OnDestroy   when destroyed (only if it was ever awoken)
//   OnApplicationPause(paused) when the app is paused or resumed
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The class name, for log lines: "ScoreLabel".
    const char* TypeName() const { return typeName_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Returns 0 if it finished in that first step or could not start (inactive object).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The object was moved under another parent.
    virtual void OnParentChanged() {}
    // A child was added to, removed from or reordered under the object.
    virtual void OnChildrenChanged() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    const char* typeName_ = "Component";
    std::size_t registryIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool delivered_ = false;  // OnEnable called without a matching OnDisable
    bool deferred_ = false;   // created inside a build; its lifecycle waits for the build to end
    bool destroying_ = false;
};

}  // namespace engine

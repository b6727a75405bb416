#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still while the time scale is 0
    UnscaledTime,  // real time: for menus and popups that must move during a pause
};

// Runs an AnimatorController on its object: holds this object's parameter values, the current
// state and its own instances of the state behaviours.
//
// Each Update (one per frame, while enabled):
//  - the first one enters the default state (OnStateEnter) at time 0;
//    later ones advance the state's time by deltaTime x speed x state speed x multiplier;
//  - the transitions are tried in the order added, those from the current state and those from
//    any state; the first that holds is taken (its triggers reset, OnStateExit of the old state,
//    OnStateEnter of the new one at time 0). At most one transition per frame;
//  - without a transition, OnStateUpdate of the current state;
//  - the current state's tracks are written.
// With the time scale at 0 nothing moves, but transitions on parameters are still taken.
// Disabling the animator freezes it where it is.
//
// Parameters are addressed by name or by StringToHash(name). Naming a parameter or state the
// controller does not have logs a warning (once per name) and changes nothing.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Multiplies the playback speed of every state.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // The steps, in seconds of the state's time, in which a moving state writes its tracks, and
    // how soon it asks the front-end for its next frame. 0 is every frame; a slow decorative drift
    // looks the same at a few steps a second and lets an idle screen sleep in between.
    float wakeInterval = 0.0f;
    // A time limit for motion that would otherwise go on (a decorative loop): after this many
    // seconds of the animator's own time (game or real, as updateMode says), counted from its
    // first Update, the last Play, SetController or RestartPlayLimit, it comes to rest. Resting,
    // it writes the pose at restTime once and then stands still and asks for no frame, its
    // parameters unread, until one of those starts the count again. 0 plays on without end.
    float playLimit = 0.0f;
    // Seconds into the current state of the pose it rests at; below 0, wherever it stands when
    // the time is up. A restart moves on from the rest pose.
    float restTime = -1.0f;
    // Starts the play limit's count again, say on input: a resting animator moves on.
    void RestartPlayLimit();
    bool resting() const { return resting_; }

    // Parameters go back to their defaults, behaviours are made afresh, and the default state is
    // entered at the next Update. nullptr leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    bool HasParameter(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    // GetBool reads bools and triggers.
    bool GetBool(int id) const { return ReadBool(id, {}); }
    bool GetBool(std::string_view name) const { return ReadBool(StringToHash(name), name); }
    void SetBool(int id, bool value) { WriteBool(id, {}, value, AnimatorParameterType::Bool); }
    void SetBool(std::string_view name, bool value) { WriteBool(StringToHash(name), name, value, AnimatorParameterType::Bool); }
    // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(int id) { WriteBool(id, {}, true, AnimatorParameterType::Trigger); }
    void SetTrigger(std::string_view name) { WriteBool(StringToHash(name), name, true, AnimatorParameterType::Trigger); }
    void ResetTrigger(int id) { WriteBool(id, {}, false, AnimatorParameterType::Trigger); }
    void ResetTrigger(std::string_view name) { WriteBool(StringToHash(name), name, false, AnimatorParameterType::Trigger); }
    int GetInteger(int id) const { return ReadInteger(id, {}); }
    int GetInteger(std::string_view name) const { return ReadInteger(StringToHash(name), name); }
    void SetInteger(int id, int value) { WriteInteger(id, {}, value); }
    void SetInteger(std::string_view name, int value) { WriteInteger(StringToHash(name), name, value); }
    float GetFloat(int id) const { return ReadFloat(id, {}); }
    float GetFloat(std::string_view name) const { return ReadFloat(StringToHash(name), name); }
    void SetFloat(int id, float value) { WriteFloat(id, {}, value); }
    void SetFloat(std::string_view name, float value) { WriteFloat(StringToHash(name), name, value); }

    // Switches now, without a transition: OnStateExit of the current state, OnStateEnter of the
    // named one (short name or "Base Layer.<name>") at the given normalised time, tracks written.
    void Play(int stateNameHash, float normalizedTime = 0.0f) { PlayState(stateNameHash, {}, normalizedTime); }
    void Play(std::string_view stateName, float normalizedTime = 0.0f) {
        PlayState(StringToHash(stateName), stateName, normalizedTime);
    }

    // Takes up parameter changes now instead of at the next Update, without letting time pass:
    // the first call enters the default state, then at most one transition is taken and the
    // tracks are written. A bool set and cleared again between two Updates is otherwise never
    // seen, and a newly made object shows its authored look for a frame before its first state.
    // Does nothing while the animator is disabled or its object inactive.
    void Evaluate();

    // The current state; before the first Update, the default state at time 0. Empty without a
    // controller. There is one layer: any other layerIndex throws std::out_of_range.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    bool HasState(int layerIndex, int stateNameHash) const;

    // This animator's instances of behaviours of type T, in state order.
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& list : behaviours_)
            for (const auto& slot : *list)
                if (auto t = dynamic_cast<T*>(slot.instance.get())) found.push_back(t);
        return found;
    }
    template <typename T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

protected:
    void Update() override;

private:
    struct Value {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool flag = false;
        int integer = 0;
        float number = 0.0f;
    };
    struct BehaviourSlot {
        std::shared_ptr<StateMachineBehaviour> instance;
        const char* typeName;
    };
    enum class Hook { Enter, Update, Exit };

    // `name` is empty when the caller passed a hash; it only makes warnings readable.
    const Value* FindValue(int id, std::string_view name, AnimatorParameterType type, bool orTrigger) const;
    bool ReadBool(int id, std::string_view name) const;
    void WriteBool(int id, std::string_view name, bool value, AnimatorParameterType type);
    int ReadInteger(int id, std::string_view name) const;
    void WriteInteger(int id, std::string_view name, int value);
    float ReadFloat(int id, std::string_view name) const;
    void WriteFloat(int id, std::string_view name, float value);
    void PlayState(int id, std::string_view name, float normalizedTime);
    void WarnOnce(int id, const std::string& text) const;
    const Value* Lookup(int id) const;
    int StateOrDefault() const;
    AnimatorStateInfo MakeInfo(int state, float seconds) const;
    float SpeedMultiplier(const AnimatorState& state) const;
    bool Holds(const AnimatorTransition& transition) const;
    const AnimatorTransition* FindTransition() const;
    // Whether letting time pass would change anything: the default state still to enter, a
    // track between its keys or looping, a behaviour's per-frame hook, an exit time ahead.
    bool TimeMatters() const;
    // False when the switch was cut short: the animator was destroyed or a hook switched again.
    bool SwitchTo(int state, float seconds);
    bool RunHooks(int state, Hook hook, const AnimatorStateInfo& info);
    void ApplyTracks();
    // One step of the machine: `dt` seconds pass; OnStateUpdate only for a step that lets time pass.
    void Advance(float dt, bool timePasses);
    // The play limit is reached: the rest pose is written and time stops mattering.
    void Rest();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    // Per state index. Shared so that a hook replacing the controller cannot free the list being
    // walked, without copying the list for every hook call.
    std::vector<std::shared_ptr<const std::vector<BehaviourSlot>>> behaviours_;
    int current_ = -1;
    float stateTime_ = 0.0f;   // seconds into the current state, unwrapped
    bool entered_ = false;     // OnStateEnter of current_ has been run
    float played_ = 0.0f;      // seconds played towards playLimit
    bool resting_ = false;     // playLimit reached
    unsigned serial_ = 0;      // counts switches and controller changes, to spot re-entrant ones
    mutable std::vector<int> warned_;
    std::vector<const AnimationTrack*> warnedTracks_;
};

}  // namespace engine

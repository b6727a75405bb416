/*
 * Runs a state machine on one object and writes the current state's tracks to it and its
 * descendants. Update and Evaluate both go through Advance, which enters the default state if none
 * is current, moves the state's time, takes at most one transition and writes the tracks; Play
 * jumps straight to a state. Hooks and track setters may switch state, replace the controller or
 * destroy the animator in mid-step. SwitchTo and SetController therefore raise serial_, and the
 * loops that call hooks and setters stop when it no longer matches the value they began with.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Takes a plain int because Hook is private to Animator; the cases must stay in the order of that
// enum, with Exit as the default.
const char* HookName(int hook) {
    switch (hook) {
        case 0: return "OnStateEnter";
        case 1: return "OnStateUpdate";
        default: return "OnStateExit";
    }
}

template <typename T>
bool Compare(AnimatorCompare compare, T value, T threshold) {
    switch (compare) {
        case AnimatorCompare::Greater: return value > threshold;
        case AnimatorCompare::Less: return value < threshold;
        case AnimatorCompare::Equals: return value == threshold;
        case AnimatorCompare::NotEqual: return value != threshold;
    }
    return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    behaviours_.clear();
    warned_.clear();
    // These are addresses of the old controller's tracks; a track of the new one could land at the
    // same address and lose its warning.
    warnedTracks_.clear();
    current_ = -1;
    stateTime_ = 0.0f;
    entered_ = false;
    played_ = 0.0f;
    resting_ = false;
    ++serial_;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        Value v;
        v.hash = p.nameHash;
        v.type = p.type;
        v.flag = p.defaultBool;
        v.integer = p.defaultInt;
        v.number = p.defaultFloat;
        values_.push_back(v);
    }
    behaviours_.reserve(controller_->stateCount());
    for (std::size_t i = 0; i < controller_->stateCount(); ++i) {
        // Every state gets a list, even an empty one, so that a state index can be used directly
        // on behaviours_.
        auto list = std::make_shared<std::vector<BehaviourSlot>>();
        for (const auto& factory : controller_->GetState(i).behaviours())
            list->push_back({std::shared_ptr<StateMachineBehaviour>(factory.make()), factory.typeName});
        behaviours_.push_back(std::move(list));
    }
}

// ---- parameters ------------------------------------------------------------------------

void Animator::WarnOnce(int id, const std::string& text) const {
    // Parameter and state ids share this list, so an id that has warned as a missing parameter
    // stays quiet as a missing state until the controller changes.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    world().log().Warning("Animator on '" + gameObject().name() + "': " + text, &gameObject());
}

const Animator::Value* Animator::Lookup(int id) const {
    for (const auto& v : values_)
        if (v.hash == id) return &v;
    return nullptr;
}

bool Animator::HasParameter(int id) const { return Lookup(id) != nullptr; }

// orTrigger lets GetBool read a trigger as well; the writers pass false, so SetBool on a trigger
// changes nothing and counts as a wrong type.
const Animator::Value* Animator::FindValue(int id, std::string_view name, AnimatorParameterType type,
                                           bool orTrigger) const {
    std::string label = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
    const Value* v = Lookup(id);
    if (!v) {
        WarnOnce(id, "no parameter " + label);
        return nullptr;
    }
    if (v->type != type && !(orTrigger && v->type == AnimatorParameterType::Trigger)) {
        WarnOnce(id, std::string("parameter ") + label + " is of type " + AnimatorParameterTypeName(v->type) + ", not " +
                         AnimatorParameterTypeName(type));
        return nullptr;
    }
    return v;
}

bool Animator::ReadBool(int id, std::string_view name) const {
    const Value* v = FindValue(id, name, AnimatorParameterType::Bool, true);
    return v && v->flag;
}

void Animator::WriteBool(int id, std::string_view name, bool value, AnimatorParameterType type) {
    if (auto v = const_cast<Value*>(FindValue(id, name, type, false))) v->flag = value;
}

int Animator::ReadInteger(int id, std::string_view name) const {
    const Value* v = FindValue(id, name, AnimatorParameterType::Int, false);
    return v ? v->integer : 0;
}

void Animator::WriteInteger(int id, std::string_view name, int value) {
    if (auto v = const_cast<Value*>(FindValue(id, name, AnimatorParameterType::Int, false))) v->integer = value;
}

float Animator::ReadFloat(int id, std::string_view name) const {
    const Value* v = FindValue(id, name, AnimatorParameterType::Float, false);
    return v ? v->number : 0.0f;
}

void Animator::WriteFloat(int id, std::string_view name, float value) {
    if (auto v = const_cast<Value*>(FindValue(id, name, AnimatorParameterType::Float, false))) v->number = value;
}

// ---- states ----------------------------------------------------------------------------

int Animator::StateOrDefault() const {
    if (!controller_) return -1;
    return current_ >= 0 ? current_ : controller_->defaultState();
}

float Animator::SpeedMultiplier(const AnimatorState& state) const {
    if (!state.hasSpeedParameter()) return 1.0f;
    const Value* v = Lookup(state.speedParameterHash());
    return v ? v->number : 1.0f;
}

AnimatorStateInfo Animator::MakeInfo(int state, float seconds) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = controller_->GetState(static_cast<std::size_t>(state));
    info.name = s.name();
    info.fullPathHash = s.fullPathHash();
    info.shortNameHash = s.nameHash();
    // Not wrapped: 5 seconds into a looping state of 2 seconds gives 2.5, two full passes and a
    // half. A state without length counts as finished, at 1.
    info.normalizedTime = s.length() > 0.0f ? seconds / s.length() : 1.0f;
    info.length = s.length();
    info.speed = s.speed();
    info.speedMultiplier = SpeedMultiplier(s);
    info.tag = s.tag();
    info.tagHash = s.tagHash();
    info.loop = s.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0)
        throw std::out_of_range("Animator has one layer (index 0), not layer " + std::to_string(layerIndex));
    int state = StateOrDefault();
    return MakeInfo(state, current_ >= 0 ? stateTime_ : 0.0f);
}

bool Animator::HasState(int layerIndex, int stateNameHash) const {
    return layerIndex == 0 && controller_ && controller_->FindState(stateNameHash) >= 0;
}

void Animator::PlayState(int id, std::string_view name, float normalizedTime) {
    int state = controller_ ? controller_->FindState(id) : -1;
    if (state < 0) {
        WarnOnce(id, "no state " + (name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'"));
        return;
    }
    float length = controller_->GetState(static_cast<std::size_t>(state)).length();
    RestartPlayLimit();
    // The start is a share of the length: 0.5 of a 2 second state begins at 1 second, and a
    // negative value begins at 0. Tracks are written here only if no hook cut the switch short.
    if (SwitchTo(state, std::max(0.0f, normalizedTime) * length)) ApplyTracks();
}

void Animator::RestartPlayLimit() {
    played_ = 0.0f;
    resting_ = false;
}

// A negative restTime keeps the pose that the step just before left.
void Animator::Rest() {
    resting_ = true;
    if (restTime < 0.0f || current_ < 0) return;
    stateTime_ = restTime;
    ApplyTracks();
}

// ---- the frame -------------------------------------------------------------------------

bool Animator::Holds(const AnimatorTransition& transition) const {
    // The time is unwrapped, so in a looping state an exit time of 0.75 still holds at 1.1, on the
    // second pass.
    if (transition.hasExitTime() && MakeInfo(current_, stateTime_).normalizedTime < transition.exitTime()) return false;
    for (const auto& c : transition.conditions()) {
        const Value* v = Lookup(c.parameterHash);
        if (!v) return false;
        if (v->type == AnimatorParameterType::Int) {
            if (!Compare(c.compare, v->integer, c.intThreshold)) return false;
        } else if (v->type == AnimatorParameterType::Float) {
            if (!Compare(c.compare, v->number, c.threshold)) return false;
        } else if (v->flag != c.expected) {
            return false;
        }
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition() const {
    for (std::size_t i = 0; i < controller_->transitionCount(); ++i) {
        const AnimatorTransition& t = controller_->GetTransition(i);
        // An any-state transition back to the current state needs canTransitionToSelf; without
        // that test, one whose condition stays true would restart the state at each step.
        bool fromHere = t.source() == current_ ||
                        (t.source() == AnimatorTransition::kAnyState &&
                         (t.destination() != current_ || t.canTransitionToSelf()));
        if (fromHere && Holds(t)) return &t;
    }
    return nullptr;
}

// False tells the caller to drop the rest of its step, because the animator was destroyed or a
// hook switched state or controller. A hook that throws is reported, and the next one still runs
// if neither has happened.
bool Animator::RunHooks(int state, Hook hook, const AnimatorStateInfo& info) {
    if (state < 0 || static_cast<std::size_t>(state) >= behaviours_.size() || behaviours_[state]->empty()) return true;
    // Held here: a hook may replace the controller, and with it the animator's lists.
    std::shared_ptr<const std::vector<BehaviourSlot>> slots = behaviours_[state];
    unsigned serial = serial_;
    for (const auto& slot : *slots) {
        try {
            switch (hook) {
                case Hook::Enter: slot.instance->OnStateEnter(*this, info, 0); break;
                case Hook::Update: slot.instance->OnStateUpdate(*this, info, 0); break;
                case Hook::Exit: slot.instance->OnStateExit(*this, info, 0); break;
            }
        } catch (...) {
            // The object may be destroyed by now, but its memory lives until the end of the frame.
            std::string where = std::string(HookName(static_cast<int>(hook))) + " of " + slot.typeName + " (state '" +
                                info.name + "') on '" + gameObject().name() + "'";
            ReportFailure(where, std::current_exception());
        }
        if (!IsAlive() || serial_ != serial) return false;
    }
    return true;
}

// The new state is in place before the hooks run, so a hook can switch again. Going from A to B,
// if A's OnStateExit plays C, the inner call finds entered_ false, skips the exit of B and enters
// C; the outer call then sees a new serial_ and returns false, so B is never entered.
bool Animator::SwitchTo(int state, float seconds) {
    int old = current_;
    bool oldEntered = entered_;
    // Taken before the fields change, so OnStateExit gets the time the old state had reached.
    AnimatorStateInfo oldInfo = oldEntered ? MakeInfo(old, stateTime_) : AnimatorStateInfo{};
    current_ = state;
    stateTime_ = seconds;
    entered_ = false;
    unsigned serial = ++serial_;
    if (oldEntered && !RunHooks(old, Hook::Exit, oldInfo)) return false;
    if (!IsAlive() || serial_ != serial) return false;
    // Set before the hooks, so that an OnStateEnter which switches away again still gets this
    // state its OnStateExit.
    entered_ = true;
    return RunHooks(state, Hook::Enter, MakeInfo(state, stateTime_));
}

void Animator::ApplyTracks() {
    if (current_ < 0) return;
    // A setter may replace the controller; the state being written must outlive the loop.
    std::shared_ptr<const AnimatorController> keep = controller_;
    unsigned serial = serial_;
    const AnimatorState& state = controller_->GetState(static_cast<std::size_t>(current_));
    // A state that does not loop holds its end pose; a looping one wraps, so 5 seconds into a
    // length of 2 is read at 1.
    float time = std::min(stateTime_, state.length());
    if (state.loop() && state.length() > 0.0f) time = std::fmod(stateTime_, state.length());
    // In steps of the wake interval, so the frames in between draw nothing new and an idle
    // front-end may sleep through them; the end of a state is always written as it is.
    if (wakeInterval > 0.0f && time < state.length()) time = std::floor(time / wakeInterval) * wakeInterval;
    for (const auto& track : state.tracks()) {
        GameObject* target = track->path().empty() ? &gameObject() : gameObject().Find(track->path());
        if (!target) {
            if (std::find(warnedTracks_.begin(), warnedTracks_.end(), track.get()) == warnedTracks_.end()) {
                warnedTracks_.push_back(track.get());
                world().log().Warning("Animator on '" + gameObject().name() + "': state '" + state.name() +
                                          "' animates '" + track->path() + "', which does not exist",
                                      &gameObject());
            }
            continue;
        }
        try {
            track->Apply(*target, time);
        } catch (...) {
            ReportFailure("track '" + track->path() + "' of state '" + state.name() + "' on '" + gameObject().name() + "'",
                          std::current_exception());
        }
        // A setter may have switched state, and the tracks left here would overwrite the pose of
        // the new one.
        if (!IsAlive() || serial_ != serial) return;
    }
}

void Animator::Update() {
    if (resting_) return;
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? world().time().unscaledDeltaTime()
                                                              : world().time().deltaTime();
    // The frame that enters the first state lets no time pass in it.
    const bool entering = current_ < 0;
    Advance(dt, true);
    if (!IsAlive()) return;
    float wake = wakeInterval;
    // With a playLimit of 10, 9.75 seconds played and a wakeInterval of 0.5, the wake is shortened
    // to 0.25. The count takes dt before any speed factor, so a faster animator does not rest
    // sooner.
    if (playLimit > 0.0f) {
        if (!entering) played_ += dt;
        if (played_ >= playLimit) {
            Rest();
            return;
        }
        // The frame that brings the rest comes when it is due, not a wake step later.
        if (wake > 0.0f) wake = std::min(wake, playLimit - played_);
    }
    // A front-end that sleeps while the screen stands still must not sleep through a state
    // that holds a key for a while before it moves on.
    if (TimeMatters()) world().WakeAfter(wake);
}

bool Animator::TimeMatters() const {
    if (!controller_ || controller_->stateCount() == 0) return false;
    // Comes before the time scale test, because the default state is entered even during a pause.
    if (current_ < 0) return true;
    if (updateMode == AnimatorUpdateMode::Normal && world().time().timeScale <= 0.0f) return false;
    const AnimatorState& state = controller_->GetState(static_cast<std::size_t>(current_));
    if (speed * state.speed() * SpeedMultiplier(state) <= 0.0f) return false;
    if (static_cast<std::size_t>(current_) < behaviours_.size() && !behaviours_[current_]->empty()) return true;
    if (state.loop() || stateTime_ < state.length()) return true;
    // Past the end of a state that does not loop, only an exit time can still be ahead: with a
    // length of 2 seconds and an exit time of 1.5, frames are asked for until 3 seconds.
    const float normalized = MakeInfo(current_, stateTime_).normalizedTime;
    for (std::size_t i = 0; i < controller_->transitionCount(); ++i) {
        const AnimatorTransition& t = controller_->GetTransition(i);
        bool fromHere = t.source() == current_ || t.source() == AnimatorTransition::kAnyState;
        if (fromHere && t.hasExitTime() && normalized < t.exitTime()) return true;
    }
    return false;
}

void Animator::Evaluate() {
    if (!isActiveAndEnabled() || resting_) return;
    // A step of 0 seconds adds nothing to the play limit and runs no OnStateUpdate.
    Advance(0.0f, false);
}

void Animator::Advance(float dt, bool timePasses) {
    if (!controller_ || controller_->stateCount() == 0) return;
    std::shared_ptr<const AnimatorController> keep = controller_;
    bool justEntered = false;
    if (current_ < 0) {
        // Transitions are still tried in the step that enters the default state: a bool set before
        // the first Update can run its OnStateEnter, its OnStateExit and the next state's
        // OnStateEnter in one go.
        if (!SwitchTo(controller_->defaultState(), 0.0f)) return;
        justEntered = true;
    } else {
        const AnimatorState& state = controller_->GetState(static_cast<std::size_t>(current_));
        // 0.1 seconds at speed 2 and state speed 1.5, with a multiplier of 1, adds 0.3. The time
        // may run past the length but not below 0.
        stateTime_ = std::max(0.0f, stateTime_ + dt * speed * state.speed() * SpeedMultiplier(state));
    }
    if (const AnimatorTransition* t = FindTransition()) {
        // Triggers are reset before the switch, so one that a hook sets again stays set for the
        // next step; triggers this transition does not test are left alone.
        for (const auto& c : t->conditions())
            if (c.isTrigger)
                for (auto& v : values_)
                    if (v.hash == c.parameterHash) v.flag = false;
        if (!SwitchTo(t->destination(), 0.0f)) return;
    } else if (!justEntered && timePasses) {
        if (!RunHooks(current_, Hook::Update, MakeInfo(current_, stateTime_))) return;
    }
    ApplyTracks();
}

}  // namespace engine

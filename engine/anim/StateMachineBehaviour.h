#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Script attached to one state of a controller. Every animator gets its own instances, made from
// the controller's factories when the controller is assigned. Hooks run inside Animator::Update
// (or Animator::Play); one that throws is logged and the animator carries on.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // The state was entered; stateInfo describes it at its start.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // Every further frame the animator stays in the state.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // The state was left; stateInfo describes it as it was at the moment of leaving. The
    // animator's object may be destroyed from here.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine

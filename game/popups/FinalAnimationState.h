#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace VantrePopupManager {

// Attached to the state of a popup's animator in which its closing animation ends: leaving that
// state means the popup is gone from view.
class FinalAnimationState : public engine::StateMachineBehaviour {
public:
    engine::Event<> FinalStateReached;

    engine::AnimatorStateInfo StateInfo() const { return stateInfo; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

protected:
    engine::AnimatorStateInfo stateInfo;
};

}  // namespace VantrePopupManager

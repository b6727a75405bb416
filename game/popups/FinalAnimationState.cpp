/*
 * Keeps the info passed on entering the animator state and raises FinalStateReached on leaving it.
 */
#include "game/popups/FinalAnimationState.h"

namespace VantrePopupManager {

void FinalAnimationState::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) { stateInfo = info; }

void FinalAnimationState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) { FinalStateReached.Invoke(); }

}  // namespace VantrePopupManager

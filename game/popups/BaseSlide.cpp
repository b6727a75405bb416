/*
 * Shows or hides a slide through its game object and announces changes to its forward condition.
 */
#include "game/popups/BaseSlide.h"

#include "engine/core/GameObject.h"

namespace VantrePopupManager {

void BaseSlide::SetForwardConditionSatisfied(bool value) {
    // During this call ForwardConditionSatisfied() still returns the old value; listeners must use
    // the argument.
    ForwardConditionUpdated.Invoke(value);
    forwardConditionSatisfied = value;
}

void BaseSlide::Open() { gameObject().SetActive(true); }

void BaseSlide::Close() { gameObject().SetActive(false); }

}  // namespace VantrePopupManager

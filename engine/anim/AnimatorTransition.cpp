/*
 * Records when a transition may be taken; nothing is evaluated here. The When calls look their
 * parameter up in the owning controller, which throws on an unknown name or a wrong type, and only
 * then append one condition, so a failed call leaves the list as it was. Conditions accumulate,
 * whereas the exit time and the self flag are single values that a later call overwrites.
 */
#include "engine/anim/AnimatorTransition.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorTransition::AnimatorTransition(const AnimatorController& owner, int source, int destination,
                                       std::string description)
    : owner_(&owner), source_(source), destination_(destination), description_(std::move(description)) {}

AnimatorTransition& AnimatorTransition::WhenBool(std::string_view parameter, bool value) {
    const auto& p = owner_->RequireParameter(parameter, AnimatorParameterType::Bool, "transition " + description_);
    AnimatorCondition c;
    c.parameterHash = p.nameHash;
    c.expected = value;
    conditions_.push_back(c);
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string_view parameter) {
    const auto& p = owner_->RequireParameter(parameter, AnimatorParameterType::Trigger, "transition " + description_);
    AnimatorCondition c;
    c.parameterHash = p.nameHash;
    // expected keeps its default of true, so the condition asks for a trigger that is set.
    c.isTrigger = true;
    conditions_.push_back(c);
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenInteger(std::string_view parameter, AnimatorCompare compare, int value) {
    const auto& p = owner_->RequireParameter(parameter, AnimatorParameterType::Int, "transition " + description_);
    AnimatorCondition c;
    c.parameterHash = p.nameHash;
    c.isNumber = true;
    c.compare = compare;
    // Kept as an int, since a float would round large values: 16777217 would become 16777216.
    c.intThreshold = value;
    conditions_.push_back(c);
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloat(std::string_view parameter, AnimatorCompare compare, float value) {
    const auto& p = owner_->RequireParameter(parameter, AnimatorParameterType::Float, "transition " + description_);
    if (!std::isfinite(value))
        throw std::invalid_argument("transition " + description_ + ": threshold must be finite");
    AnimatorCondition c;
    c.parameterHash = p.nameHash;
    c.isNumber = true;
    c.compare = compare;
    c.threshold = value;
    conditions_.push_back(c);
    return *this;
}

AnimatorTransition& AnimatorTransition::AtTime(float normalizedTime) {
    // NaN fails the comparison and infinity fails isfinite. Values above 1 are allowed: 2.5 in a
    // looping state means halfway through the third pass.
    if (!(normalizedTime >= 0.0f) || !std::isfinite(normalizedTime))
        throw std::invalid_argument("transition " + description_ + ": exit time must be a finite number >= 0");
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool allowed) {
    canTransitionToSelf_ = allowed;
    return *this;
}

}  // namespace engine

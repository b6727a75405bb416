#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

enum class AnimatorCompare { Greater, Less, Equals, NotEqual };

// One test on a parameter. Bools and triggers hold when their value equals `expected`.
struct AnimatorCondition {
    int parameterHash = 0;
    bool isTrigger = false;
    bool isNumber = false;
    bool expected = true;
    AnimatorCompare compare = AnimatorCompare::Equals;
    float threshold = 0.0f;  // float parameters
    int intThreshold = 0;    // int parameters
};

// A way out of a state (or out of any state): taken when every condition holds, and, with an exit
// time, once the state's normalised time has reached it. Made by AnimatorController and set up
// fluently:
//
//   controller.AddTransition("Idle", "Pressed").WhenTrigger("Press");
//   controller.AddTransition("Pressed", "Idle").AtEnd();
class AnimatorTransition {
public:
    static constexpr int kAnyState = -1;

    AnimatorTransition(const AnimatorTransition&) = delete;
    AnimatorTransition& operator=(const AnimatorTransition&) = delete;

    // Conditions name parameters the controller has declared, of the matching type; anything else
    // throws std::invalid_argument.
    AnimatorTransition& WhenBool(std::string_view parameter, bool value);
    // Taking the transition resets the trigger.
    AnimatorTransition& WhenTrigger(std::string_view parameter);
    AnimatorTransition& WhenInteger(std::string_view parameter, AnimatorCompare compare, int value);
    AnimatorTransition& WhenFloat(std::string_view parameter, AnimatorCompare compare, float value);
    // Exit time: the state's normalised time has reached 1 (AtEnd) or the given fraction.
    AnimatorTransition& AtEnd() { return AtTime(1.0f); }
    AnimatorTransition& AtTime(float normalizedTime);
    // An any-state transition skips its own destination unless allowed to restart it.
    AnimatorTransition& CanTransitionToSelf(bool allowed = true);

    // kAnyState for a transition from any state.
    int source() const { return source_; }
    int destination() const { return destination_; }
    bool hasExitTime() const { return hasExitTime_; }
    float exitTime() const { return exitTime_; }
    bool canTransitionToSelf() const { return canTransitionToSelf_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

private:
    friend class AnimatorController;
    AnimatorTransition(const AnimatorController& owner, int source, int destination, std::string description);

    const AnimatorController* owner_;
    int source_;
    int destination_;
    std::string description_;  // "Idle -> Pressed", for error messages
    bool hasExitTime_ = false;
    float exitTime_ = 1.0f;
    bool canTransitionToSelf_ = false;
    std::vector<AnimatorCondition> conditions_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// The description of a state machine: parameters, states and transitions. One controller is
// shared by many animators (every card of a prefab uses the same one); finish building it before
// handing it to an animator. Mistakes in the description throw std::invalid_argument at once.
//
//   auto controller = std::make_shared<engine::AnimatorController>();
//   controller->AddBool("Show");
//   controller->AddState("Hidden");
//   controller->AddState("Opening", 0.25f).Track("", setScale, 0.0f, 1.0f, engine::Ease::BackOut);
//   controller->AddTransition("Hidden", "Opening").WhenBool("Show", true);
class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // Parameters; names are unique across all types.
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddInteger(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);

    // States; the first one added is the default state unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string name, float length = 0.0f);
    AnimatorController& SetDefaultState(std::string_view name);

    // Transitions between states added before; they are tried in the order added.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(int nameHash) const;
    // The declared parameter of that name and type; throws std::invalid_argument naming `use`.
    const AnimatorParameter& RequireParameter(std::string_view name, AnimatorParameterType type,
                                              const std::string& use) const;

    std::size_t stateCount() const { return states_.size(); }
    const AnimatorState& GetState(std::size_t index) const { return *states_.at(index); }
    // The index of the state whose short name or full path has this hash; -1 if none.
    int FindState(int nameHash) const;
    // -1 while there are no states.
    int defaultState() const { return states_.empty() ? -1 : defaultState_; }

    std::size_t transitionCount() const { return transitions_.size(); }
    const AnimatorTransition& GetTransition(std::size_t index) const { return *transitions_.at(index); }

private:
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
    int RequireState(std::string_view name) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<std::unique_ptr<AnimatorTransition>> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine

/*
 * Builds and looks up the description of a state machine. Names are turned into hashes on entry
 * and lookups compare the hashes alone; transitions refer to states by index, which stays good
 * because nothing here removes a state. Parameters must be added before a state or transition uses
 * them, and states before a transition or the default names them, since references are resolved at
 * the call. A failed lookup throws before anything is stored.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
    }
    // Reached only by a value outside the enum, as the enumerators all return above.
    return "unknown";
}

// The returned reference points into a vector, so it holds only until the next parameter is added;
// the public Add functions use it at once to write the default. The clash test ignores the type,
// so a bool and a float can't share a name.
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    if (name.empty()) throw std::invalid_argument("animator parameter: empty name");
    if (FindParameter(AnimatorHash(name)))
        throw std::invalid_argument("animator parameter '" + name + "' is declared twice");
    AnimatorParameter& p = parameters_.emplace_back();
    // Hashed before the move below, which leaves name unspecified.
    p.nameHash = AnimatorHash(name);
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool).defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger);
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int).defaultInt = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float).defaultFloat = defaultValue;
    return *this;
}

const AnimatorParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const auto& p : parameters_)
        if (p.nameHash == nameHash) return &p;
    return nullptr;
}

const AnimatorParameter& AnimatorController::RequireParameter(std::string_view name, AnimatorParameterType type,
                                                              const std::string& use) const {
    const AnimatorParameter* p = FindParameter(AnimatorHash(name));
    if (!p)
        throw std::invalid_argument(use + ": no parameter '" + std::string(name) + "' is declared");
    if (p->type != type)
        throw std::invalid_argument(use + ": parameter '" + std::string(name) + "' is of type " +
                                    AnimatorParameterTypeName(p->type) + ", not " + AnimatorParameterTypeName(type));
    return *p;
}

// Because FindState also matches full paths, adding "Base Layer.Idle" after "Idle" is refused as
// well. An empty name is left for the AnimatorState constructor to refuse. The state lives on the
// heap, so the returned reference survives later additions.
AnimatorState& AnimatorController::AddState(std::string name, float length) {
    if (FindState(AnimatorHash(name)) >= 0)
        throw std::invalid_argument("animator state '" + name + "' is added twice");
    states_.push_back(std::unique_ptr<AnimatorState>(new AnimatorState(*this, std::move(name), length)));
    return *states_.back();
}

int AnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->nameHash() == nameHash || states_[i]->fullPathHash() == nameHash) return static_cast<int>(i);
    return -1;
}

// Throws instead of passing on -1, which as a transition's source would equal kAnyState.
int AnimatorController::RequireState(std::string_view name) const {
    int index = FindState(AnimatorHash(name));
    if (index < 0) throw std::invalid_argument("animator state '" + std::string(name) + "' does not exist");
    return index;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    defaultState_ = RequireState(name);
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    int source = RequireState(from);
    int destination = RequireState(to);
    transitions_.push_back(std::unique_ptr<AnimatorTransition>(
        new AnimatorTransition(*this, source, destination, std::string(from) + " -> " + std::string(to))));
    return *transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    int destination = RequireState(to);
    transitions_.push_back(std::unique_ptr<AnimatorTransition>(new AnimatorTransition(
        *this, AnimatorTransition::kAnyState, destination, "any state -> " + std::string(to))));
    return *transitions_.back();
}

}  // namespace engine

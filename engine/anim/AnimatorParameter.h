#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

// A parameter declared by a controller, with the value every animator starts from.
struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

}  // namespace engine

#include "engine/anim/AnimationTrack.h"

#include <string>

namespace engine {

void AnimationTrack::Validate(bool hasSetter, const std::vector<float>& times) const {
    std::string where = "animation track '" + path_ + "': ";
    if (!hasSetter) throw std::invalid_argument(where + "no property setter");
    if (times.empty()) throw std::invalid_argument(where + "no keyframes");
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i] < 0.0f) throw std::invalid_argument(where + "keyframe at a negative time");
        // Equal times are allowed: a jump from one value to the next.
        if (i > 0 && times[i] < times[i - 1])
            throw std::invalid_argument(where + "keyframe times must not go backwards");
    }
}

}  // namespace engine

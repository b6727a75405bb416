#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

// A snapshot of the state an animator is in, as passed to state behaviours.
struct AnimatorStateInfo {
    std::string name;
    int fullPathHash = 0;   // of "Base Layer.<name>"
    int shortNameHash = 0;  // of "<name>"
    // Seconds in the state over its length: 1 at the end of the first pass, counting on past 1
    // (loops and states held at their end). Always 1 in a state of no length.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    std::string tag;
    int tagHash = AnimatorHash("");
    bool loop = false;

    // Matches the short name ("Closed") or the full path ("Base Layer.Closed").
    bool IsName(std::string_view stateName) const {
        int hash = AnimatorHash(stateName);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsTag(std::string_view stateTag) const { return AnimatorHash(stateTag) == tagHash; }
};

}  // namespace engine

#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

DefaultRandom::DefaultRandom() : engine_(std::random_device{}()) {}

int DefaultRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float DefaultRandom::Value() {
    // Draw on a 2^24 grid so that both 0 and 1 can come out.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    return static_cast<float>(dist(engine_)) / static_cast<float>(1u << 24);
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    int result;
    if (maxExclusive <= minInclusive) {
        result = minInclusive;
    } else if (!ints_.empty()) {
        result = std::clamp(ints_.front(), minInclusive, maxExclusive - 1);
        ints_.pop_front();
    } else {
        result = fallback_ == Fallback::Lower ? minInclusive : maxExclusive - 1;
    }
    draws.push_back({minInclusive, maxExclusive, result});
    return result;
}

float ScriptedRandom::Value() {
    ++fractionDraws;
    if (fractions_.empty()) return 0.0f;
    float v = std::clamp(fractions_.front(), 0.0f, 1.0f);
    fractions_.pop_front();
    return v;
}

}  // namespace engine

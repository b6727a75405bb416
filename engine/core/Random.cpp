#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

DefaultRandom::DefaultRandom() : engine_(std::random_device{}()) {}

namespace {
// A uniform integer in [0, range), range >= 1, from a generator of full 32-bit words: the
// multiply-and-shift method with rejection of the biased low products. Written out rather than
// left to std::uniform_int_distribution, whose mapping is each standard library's own, so that a
// seed gives the same game on every platform. It draws exactly what libstdc++'s distribution
// draws from a 32-bit generator, so seeds recorded on the desktop keep their games.
std::uint32_t Below(std::mt19937& engine, std::uint32_t range) {
    std::uint64_t product = std::uint64_t(std::uint32_t(engine())) * range;
    auto low = std::uint32_t(product);
    if (low < range) {
        const std::uint32_t threshold = std::uint32_t(0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(std::uint32_t(engine())) * range;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> 32);
}
}  // namespace

int DefaultRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto range = std::uint32_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    return int(std::int64_t(minInclusive) + Below(engine_, range));
}

float DefaultRandom::Value() {
    // Draw on a 2^24 grid so that both 0 and 1 can come out.
    return static_cast<float>(Below(engine_, (1u << 24) + 1)) / static_cast<float>(1u << 24);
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

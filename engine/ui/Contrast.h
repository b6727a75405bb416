#pragma once

// How well one colour reads on another: the ratio of their relative luminances (sRGB), from 1
// (the same) to 21 (black on white). Text wants 4.5 at ordinary sizes and 3 when it is large.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline float RelativeLuminance(const Color& c) {
    auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Text at this size in reference units or larger counts as large.
inline constexpr float kLargeTextSize = 24.0f;
inline float RequiredContrast(float fontSize) { return fontSize >= kLargeTextSize ? 3.0f : 4.5f; }

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The identifier of an animator parameter, state or tag name: 32-bit FNV-1a of the UTF-8 bytes.
// Stable across runs and builds, so it can be computed once and kept in a static.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine

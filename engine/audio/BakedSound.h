#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/audio/Synthesizer.h"

namespace engine {

// A sound synthesized ahead of time, kept beside its description as "<stem>.pcm": a platform
// with no worker threads (the browser) loads it instead of synthesizing while the game runs.
// The file names the description it was made from by a hash of its compact JSON text, so a
// description edited since is synthesized afresh rather than played stale.
std::uint64_t DescriptionHash(std::string_view compactJson);
// Throws std::runtime_error when the file cannot be written whole.
void WriteBakedSound(const std::filesystem::path& file, std::uint64_t descriptionHash, const SynthesizedSound& sound);
// Nothing when the file is missing, damaged, or made from another description.
std::optional<SynthesizedSound> ReadBakedSound(const std::filesystem::path& file, std::uint64_t descriptionHash);

}  // namespace engine

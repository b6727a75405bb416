#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A whole file's bytes in one read of its size: streaming it through a stringstream costs a
// call per character, which the browser build pays dearly for at start-up. Nothing when the file
// cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine

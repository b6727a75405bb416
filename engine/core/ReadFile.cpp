#include "engine/core/ReadFile.h"

#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    // The size is a hint only: a file that grows or shrinks meanwhile is still read to its end.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) bytes.append(chunk, n);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace engine

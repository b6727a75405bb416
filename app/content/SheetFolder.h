#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A grown-up's folder of sheet files is read with care, as anything may have been put there:
// only regular files ending in ".json", none larger than maxBytes, at most maxFiles of them (in
// name order), and a link only when it leads to a regular file inside the folder.
struct SheetFolderLimits {
    std::size_t maxFiles = 50;
    std::uintmax_t maxBytes = 256 * 1024;
};

struct SheetFolderFile {
    std::filesystem::path path;
    std::string text;   // the file's bytes, when it was read
    std::string error;  // why it was not, in a grown-up's words
};

// One file read the same way; the reason when it cannot be, with `text` left empty.
std::string ReadSheetFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& text);

// The .json entries of the folder in name order; none when there is no such folder.
std::vector<SheetFolderFile> ReadSheetFolder(const std::filesystem::path& folder, const SheetFolderLimits& limits = {});

}  // namespace app

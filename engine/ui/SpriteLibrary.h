#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Log;

// Every picture of the game, one per SVG file under the art folder. A sprite is named by its
// path relative to that folder without the extension ("ui/star", "flags/de"); its natural size
// comes from the file's root element. A world service: the UI looks sprites up by name and the
// renderer finds the file to rasterise through PathOf.
class SpriteLibrary {
public:
    // Warnings go to `log`, or to the current world's log when none is given.
    explicit SpriteLibrary(Log* log = nullptr) : log_(log) {}

    // Adds every .svg file under the folder, recursively, and returns how many were added.
    // Throws std::runtime_error when the folder does not exist. A file whose size cannot be
    // read is still added, at 100 x 100, with a warning. Links are followed while they stay
    // inside the folder; one that loops, leads out of it or leads nowhere is skipped with a
    // warning.
    std::size_t LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces one sprite.
    Ref<Sprite> Add(std::string name, std::filesystem::path file, Vector2 size);

    // The sprite, or an empty Ref and one warning per missing name.
    Ref<Sprite> Get(std::string_view name);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The sprite or null, with no warning: for callers that report absence themselves.
    const Sprite* Find(std::string_view name) const;
    // The file behind a sprite; empty when there is none.
    std::filesystem::path PathOf(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t size() const { return entries_.size(); }

    // The natural size of an SVG document: its root element's width and height (px, pt, pc,
    // mm, cm, in; no unit means px), completed from the viewBox where one is missing or given
    // in percent. Nothing when neither says.
    static std::optional<Vector2> ReadSvgSize(std::string_view document);

private:
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        std::filesystem::path file;
    };
    void Warn(const std::string& text);
    // Every .svg file under dir; chain holds the real paths of the folders being walked, the
    // art folder's first.
    void CollectFiles(const std::filesystem::path& dir, std::vector<std::filesystem::path>& chain,
                      std::vector<std::filesystem::path>& files);

    Log* log_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> warned_;
};

}  // namespace engine

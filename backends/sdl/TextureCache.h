#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace backends {

// Textures (or CPU-side surfaces, see Keep) by key, freed when unused for `keepFrames` frames
// (0: never for age) or, least recently used first, when the total passes `byteBudget`. Items
// used in the current frame are never freed, whatever the budget.
class TextureCache {
public:
    TextureCache(std::size_t byteBudget, std::uint64_t keepFrames) : budget_(byteBudget), keepFrames_(keepFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Item {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // only for items kept with Keep
        int width = 0;
        int height = 0;
        int offset = 0;  // the inserter's own number (a text's baseline, a shadow's margin)
        bool empty() const { return !texture && !surface; }
    };
    // The item, marked used this frame; null texture and surface when absent.
    Item Find(const std::string& key);
    // Makes a texture from the surface (and frees the surface); null texture on failure.
    Item Insert(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface, int offset = 0);
    // Keeps the surface itself, for pixels the caller reads back; null surface when given none.
    Item Keep(const std::string& key, SDL_Surface* surface, int offset = 0);

    void EndFrame();
    // Frees everything not used in the current frame (a new screen has drawn its first).
    void DropUnused();
    void Clear();
    std::size_t count() const { return items_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::uint64_t inserted() const { return inserted_; }
    // Bytes freed so far, for age, budget or Clear.
    std::size_t freed() const { return freed_; }
    // Bytes added so far.
    std::size_t insertedBytes() const { return insertedBytes_; }

private:
    struct Entry {
        Item item;
        std::size_t bytes;
        std::uint64_t lastUsed;
    };
    using Map = std::unordered_map<std::string, Entry>;
    Item Add(const std::string& key, const Item& item);
    Map::iterator Drop(Map::iterator it);

    Map items_;
    std::size_t budget_;
    std::uint64_t keepFrames_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t inserted_ = 0;
    std::size_t freed_ = 0;
    std::size_t insertedBytes_ = 0;
};

}  // namespace backends

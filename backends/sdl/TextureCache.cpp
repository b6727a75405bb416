/*
 * Keeps each item with its byte size and the number of the frame that last used it. Find and Add
 * stamp the current frame number; EndFrame frees by age, then by budget, and only then advances
 * the number. DropUnused therefore has to run before EndFrame: just after it, no item carries the
 * new number and everything would be freed.
 */
#include "backends/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace backends {

TextureCache::Item TextureCache::Find(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return {};
    it->second.lastUsed = frame_;
    return it->second.item;
}

// Takes over the surface whether or not the texture can be made, so the caller must not touch it
// afterwards.
TextureCache::Item TextureCache::Insert(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface, int offset) {
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Item item{texture, nullptr, surface->w, surface->h, offset};
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Add(key, item);
}

TextureCache::Item TextureCache::Keep(const std::string& key, SDL_Surface* surface, int offset) {
    if (!surface) return {};
    return Add(key, Item{nullptr, surface, surface->w, surface->h, offset});
}

TextureCache::Item TextureCache::Add(const std::string& key, const Item& item) {
    auto it = items_.find(key);
    // Inserting under a key already present frees the old item, so earlier copies of its pointers
    // become invalid.
    if (it != items_.end()) Drop(it);
    // Counts four bytes a pixel whatever the surface's format: 100 x 50 is 20,000 bytes.
    std::size_t bytes = static_cast<std::size_t>(item.width) * item.height * 4;
    items_.emplace(key, Entry{item, bytes, frame_});
    bytes_ += bytes;
    insertedBytes_ += bytes;
    ++inserted_;
    return item;
}

TextureCache::Map::iterator TextureCache::Drop(Map::iterator it) {
    if (it->second.item.texture) SDL_DestroyTexture(it->second.item.texture);
    if (it->second.item.surface) SDL_FreeSurface(it->second.item.surface);
    bytes_ -= it->second.bytes;
    freed_ += it->second.bytes;
    return items_.erase(it);
}

void TextureCache::EndFrame() {
    for (auto it = items_.begin(); it != items_.end();) {
        // With keepFrames_ at 3, an item last used in frame 10 goes at the end of frame 13.
        if (keepFrames_ > 0 && frame_ - it->second.lastUsed >= keepFrames_)
            it = Drop(it);
        else
            ++it;
    }
    if (bytes_ > budget_) {
        // Pointers to the keys are enough here, since erasing from an unordered_map leaves its
        // other elements in place.
        std::vector<std::pair<std::uint64_t, const std::string*>> candidates;
        for (auto& [key, entry] : items_)
            if (entry.lastUsed != frame_) candidates.emplace_back(entry.lastUsed, &key);
        std::sort(candidates.begin(), candidates.end());
        for (auto& [used, key] : candidates) {
            if (bytes_ <= budget_) break;
            Drop(items_.find(*key));
        }
    }
    ++frame_;
}

void TextureCache::DropUnused() {
    for (auto it = items_.begin(); it != items_.end();) it = it->second.lastUsed == frame_ ? std::next(it) : Drop(it);
}

void TextureCache::Clear() {
    // The running totals of items inserted and bytes freed carry on across a Clear.
    for (auto it = items_.begin(); it != items_.end();) it = Drop(it);
    bytes_ = 0;
}

}  // namespace backends

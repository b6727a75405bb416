#include "backends/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace backends {

TextureCache::Item TextureCache::Find(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return {};
    it->second.lastUsed = frame_;
    return it->second.item;
}

TextureCache::Item TextureCache::Insert(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface, int offset) {
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Item item{texture, surface->w, surface->h, offset};
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto it = items_.find(key);
    if (it != items_.end()) {
        SDL_DestroyTexture(it->second.item.texture);
        bytes_ -= it->second.bytes;
        items_.erase(it);
    }
    std::size_t bytes = static_cast<std::size_t>(item.width) * item.height * 4;
    items_.emplace(key, Entry{item, bytes, frame_});
    bytes_ += bytes;
    ++inserted_;
    return item;
}

void TextureCache::EndFrame() {
    std::vector<std::pair<std::uint64_t, const std::string*>> candidates;
    for (auto it = items_.begin(); it != items_.end();) {
        if (keepFrames_ > 0 && frame_ - it->second.lastUsed >= keepFrames_) {
            SDL_DestroyTexture(it->second.item.texture);
            bytes_ -= it->second.bytes;
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ > budget_) {
        for (auto& [key, entry] : items_)
            if (entry.lastUsed != frame_) candidates.emplace_back(entry.lastUsed, &key);
        std::sort(candidates.begin(), candidates.end());
        for (auto& [used, key] : candidates) {
            if (bytes_ <= budget_) break;
            auto it = items_.find(*key);
            SDL_DestroyTexture(it->second.item.texture);
            bytes_ -= it->second.bytes;
            items_.erase(it);
        }
    }
    ++frame_;
}

void TextureCache::Clear() {
    for (auto& [key, entry] : items_) SDL_DestroyTexture(entry.item.texture);
    items_.clear();
    bytes_ = 0;
}

}  // namespace backends

#pragma once

// The same frames drawn by two software renderers on surfaces of their own: one redrawing every
// frame whole, one redrawing only where the frame changed. After each frame the two surfaces
// must hold the same pixels.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/FontSet.h"
#include "backends/sdl/SdlRenderer.h"

namespace testsupport {

class TwoWayDrawing {
public:
    TwoWayDrawing(int width, int height, const engine::SpriteLibrary* sprites, engine::World* world)
        : width_(width), height_(height) {
        for (int i = 0; i < 2; ++i) {
            surfaces_[i] = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl_[i] = surfaces_[i] ? SDL_CreateSoftwareRenderer(surfaces_[i]) : nullptr;
            if (!sdl_[i]) continue;
            renderers_[i] = std::make_unique<backends::SdlRenderer>(sdl_[i], backends::FontSet::Shared(), world);
            renderers_[i]->UseSprites(sprites);
        }
        if (renderers_[1]) renderers_[1]->SetPartialRedraw(true);
    }
    ~TwoWayDrawing() {
        for (int i = 0; i < 2; ++i) {
            renderers_[i].reset();
            if (sdl_[i]) SDL_DestroyRenderer(sdl_[i]);
            if (surfaces_[i]) SDL_FreeSurface(surfaces_[i]);
        }
    }
    TwoWayDrawing(const TwoWayDrawing&) = delete;
    TwoWayDrawing& operator=(const TwoWayDrawing&) = delete;

    bool ok() const { return renderers_[0] && renderers_[1]; }

    // Draws the frame both ways; empty when the pixels agree, else where they first differ.
    std::string Draw(const engine::DrawList& list, engine::Color clear) {
        ++frames_;
        renderers_[0]->Draw(list, clear);
        renderers_[1]->Draw(list, clear);
        std::int64_t area = 0;
        for (const SDL_Rect& r : renderers_[1]->lastRedrawn()) area += static_cast<std::int64_t>(r.w) * r.h;
        if (area < static_cast<std::int64_t>(width_) * height_) ++partialFrames_;
        SDL_RenderFlush(sdl_[0]);
        SDL_RenderFlush(sdl_[1]);
        for (int y = 0; y < height_; ++y) {
            const auto* a = static_cast<const std::uint32_t*>(Row(0, y));
            const auto* b = static_cast<const std::uint32_t*>(Row(1, y));
            if (std::memcmp(a, b, static_cast<std::size_t>(width_) * 4) == 0) continue;
            int x = 0;
            while (a[x] == b[x]) ++x;
            char text[128];
            std::snprintf(text, sizeof text, "frame %d differs first at x %d, y %d (down): %08x whole, %08x in parts", frames_,
                          x, y, static_cast<unsigned>(a[x]), static_cast<unsigned>(b[x]));
            return text;
        }
        return {};
    }
    // Frames the partial renderer redrew less than whole (nothing at all included).
    int partialFrames() const { return partialFrames_; }
    backends::SdlRenderer& partial() { return *renderers_[1]; }

private:
    const void* Row(int i, int y) const { return static_cast<const unsigned char*>(surfaces_[i]->pixels) + y * surfaces_[i]->pitch; }

    int width_, height_;
    SDL_Surface* surfaces_[2] = {nullptr, nullptr};
    SDL_Renderer* sdl_[2] = {nullptr, nullptr};
    std::unique_ptr<backends::SdlRenderer> renderers_[2];
    int frames_ = 0;
    int partialFrames_ = 0;
};

}  // namespace testsupport

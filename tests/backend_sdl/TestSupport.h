#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl/Screenshot.h"
#include "engine/ui/DrawList.h"

namespace testsupport {

// The shipped art, found from this file's place in the tree.
inline std::filesystem::path ArtFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "art";
}

// Where the PNGs of a test run go (kept, to be looked at).
inline std::filesystem::path OutputFolder() {
    auto folder = std::filesystem::temp_directory_path() / "factsprint_backend_sdl";
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct Pixel {
    int r, g, b, a;
};

// A PNG read back, addressed in the draw list's y-up pixels.
class Image {
public:
    explicit Image(const std::filesystem::path& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image() { SDL_FreeSurface(surface_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel At(int x, int yUp) const {
        int row = surface_->h - 1 - yUp;
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline bool Near(Pixel p, Pixel q, int tolerance = 6) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

}  // namespace testsupport

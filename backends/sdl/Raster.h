#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Surface;
typedef struct _RsvgHandle RsvgHandle;

namespace backends {

// Pictures made on the CPU with cairo, as SDL surfaces of straight (not premultiplied) alpha
// that the caller frees with SDL_FreeSurface.

// A white rounded rectangle filling the surface, anti-aliased; the colour comes from tinting.
SDL_Surface* RoundedRectSurface(int width, int height, float radius);

// The soft shadow of a white rounded rectangle of that size: the shape blurred by about `blur`
// pixels, on a surface `pad` pixels larger on every side.
SDL_Surface* ShadowSurface(int width, int height, float radius, float blur, int& pad);
// The `pad` ShadowSurface gives for `blur`.
int ShadowPad(float blur);

// SVG files rasterised with librsvg. Parsed documents are kept, so a picture drawn at a new
// size costs only the rasterisation.
class SvgRasterizer {
public:
    SvgRasterizer() = default;
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    // The picture stretched to exactly width x height pixels; null with `error` set when the
    // file cannot be read.
    SDL_Surface* Rasterise(const std::filesystem::path& file, int width, int height, std::string& error);

private:
    std::unordered_map<std::string, RsvgHandle*> handles_;
};

}  // namespace backends

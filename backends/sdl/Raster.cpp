/*
 * Draws shapes and SVG files with cairo on the CPU and hands them back as SDL surfaces. Rounded
 * rectangles and SVGs are painted in premultiplied ARGB and go through ToSdl, which undoes the
 * premultiplication. Shadows are painted as coverage only, blurred as a float field, then turned
 * into white pixels with that alpha. The functions keep no state between calls, except that
 * SvgRasterizer holds its parsed documents by path until it is destroyed.
 */
#include "backends/sdl/Raster.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace backends {

namespace {

// The radius is limited to half the shorter side, so opposite corners never overlap: a 100 x 20
// rectangle with radius 50 gets 10, a pill shape.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double quarter = M_PI / 2;
    // Starts without a current point; otherwise cairo would draw a line from an earlier point to
    // the first arc.
    cairo_new_sub_path(cr);
    // Angles grow clockwise because y points down. Each arc starts where a straight edge ends, and
    // cairo adds that edge itself, so only the four corners are listed: top right, bottom right,
    // bottom left, top left.
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

// Copies a cairo image (premultiplied ARGB in native order) into a new SDL surface of the same
// packed layout with straight alpha.
SDL_Surface* ToSdl(cairo_surface_t* image) {
    // cairo may hold pending drawing; the pixels can be read directly only after a flush.
    cairo_surface_flush(image);
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const unsigned char* src = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        // Rows are found through each surface's own stride or pitch, which may be larger than the
        // width times four.
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * stride);
        auto* px = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = in[x];
            std::uint32_t a = p >> 24;
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (a == 0) {
                px[x] = 0;
                continue;
            }
            // Divides the colour by alpha, rounding to nearest: c = 64 at a = 128 gives (64 * 255
            // + 64) / 128 = 128. The cap keeps a channel that exceeds its alpha from spilling into
            // the neighbouring bits.
            auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            px[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    return out;
}

// A white surface whose alpha is `alpha`.
SDL_Surface* WhiteWithAlpha(const std::vector<float>& alpha, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<std::uint32_t>(std::clamp(alpha[y * w + x], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[x] = (a << 24) | 0x00ffffffu;
        }
    }
    return out;
}

// One box-blur pass along rows (step 1) or columns (step w) of a w x h field.
void BoxPass(std::vector<float>& field, int w, int h, int radius, bool rows) {
    // Replaces each value by the mean of the 2 * radius + 1 values around it, using a running sum
    // so the cost does not grow with the radius. Values beyond the edge count as zero, which makes
    // the field fade there.
    int length = rows ? w : h, lines = rows ? h : w;
    std::size_t step = rows ? 1 : static_cast<std::size_t>(w);
    std::vector<float> line(static_cast<std::size_t>(length));
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        std::size_t base = rows ? static_cast<std::size_t>(l) * w : static_cast<std::size_t>(l);
        // The line is copied first because results overwrite the field while later sums still need
        // the old values.
        for (int i = 0; i < length; ++i) line[i] = field[base + i * step];
        auto at = [&](int i) { return i < 0 || i >= length ? 0.0f : line[i]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            field[base + i * step] = sum * scale;
            // Slides the window one place: with radius 1, going from i = 0 to 1 adds value 2 and
            // drops value -1, which is zero.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
}

}  // namespace

SDL_Surface* RoundedRectSurface(int width, int height, float radius) {
    width = std::max(1, width);
    height = std::max(1, height);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    RoundedRectPath(cr, 0, 0, width, height, radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    SDL_Surface* out = ToSdl(image);
    cairo_surface_destroy(image);
    return out;
}

// The extra pixel leaves a clear border. A blur of 12 gives a box radius of 4 and a pad of 13; a
// blur of 0 still gives radius 1 and pad 4.
int ShadowPad(float blur) {
    // Three box passes approximate a gaussian; their reach is three box radii.
    return 3 * std::max(1, static_cast<int>(std::lround(blur / 3.0f))) + 1;
}

SDL_Surface* ShadowSurface(int width, int height, float radius, float blur, int& pad) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Must stay the same formula as in ShadowPad, or the blur would reach past the padding and be
    // cut off.
    int box = std::max(1, static_cast<int>(std::lround(blur / 3.0f)));
    pad = ShadowPad(blur);
    int w = width + 2 * pad, h = height + 2 * pad;
    // One byte of coverage per pixel is enough, since the shadow's colour is set to white at the
    // end.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(image);
    RoundedRectPath(cr, pad, pad, width, height, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);

    std::vector<float> field(static_cast<std::size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) field[y * w + x] = data[y * stride + x] / 255.0f;
    cairo_surface_destroy(image);
    // A box blur separates into rows and columns, so each round needs only two one-dimensional
    // passes.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(field, w, h, box, true);
        BoxPass(field, w, h, box, false);
    }
    return WhiteWithAlpha(field, w, h);
}

SvgRasterizer::~SvgRasterizer() {
    for (auto& [file, handle] : handles_) g_object_unref(handle);
}

SDL_Surface* SvgRasterizer::Rasterise(const std::filesystem::path& file, int width, int height, std::string& error) {
    width = std::max(1, width);
    height = std::max(1, height);
    // A reference into the map: a new path starts as null and is filled by the load below. A
    // failed load erases the entry, so the next call tries the file again.
    RsvgHandle*& handle = handles_[file.string()];
    if (!handle) {
        GError* gerror = nullptr;
        handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
        if (!handle) {
            error = gerror ? gerror->message : "unreadable SVG";
            if (gerror) g_error_free(gerror);
            handles_.erase(file.string());
            return nullptr;
        }
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    // Render at the document's own size, scaled to the target: a picture drawn at another
    // aspect stretches, as an image element asks, instead of being letterboxed.
    double naturalW = 0, naturalH = 0;
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Without a size in pixels, for example when width and height are percentages, the viewBox
    // supplies the proportions.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &naturalW, &naturalH)) {
        gboolean hasWidth = false, hasHeight = false, hasBox = false;
        RsvgLength w, h;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasBox, &box);
        if (hasBox) {
            naturalW = box.width;
            naturalH = box.height;
        }
    }
    // A 100 x 50 document drawn to 200 x 200 is scaled by 2 and 4. With no usable size there is no
    // scaling, and the viewport stays the target rectangle.
    if (naturalW > 0 && naturalH > 0) {
        cairo_scale(cr, width / naturalW, height / naturalH);
        viewport = {0, 0, naturalW, naturalH};
    }
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    SDL_Surface* out = nullptr;
    if (ok) {
        out = ToSdl(image);
    } else {
        error = gerror ? gerror->message : "SVG rendering failed";
    }
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(image);
    return out;
}

}  // namespace backends

/*
 * Replays a draw list as calls into the page's canvas code, once per changed frame. Draw first
 * compares the list, clear colour and size with the last ones kept and returns early when they
 * match; otherwise it walks the commands in order, keeping its own stack of clips beside the
 * page's. Rectangles pass through ToPixels before anything is drawn, and sprites and textures
 * fetch a picture handle through Picture and then copy parts of it. Pushes and pops sent to the
 * page must balance between begin and end.
 */
#include "backends/web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"

// clang-format off
EM_JS(void, fs_canvas_begin, (float r, float g, float b, float a), { Module.fsWeb.begin(r, g, b, a); });
EM_JS(void, fs_canvas_end, (), { Module.fsWeb.end(); });
EM_JS(void, fs_canvas_panel, (int x, int y, int w, int h, float radius, float shadow, float r, float g, float b, float a), {
    Module.fsWeb.panel(x, y, w, h, radius, shadow, r, g, b, a);
});
EM_JS(int, fs_canvas_picture, (const char* path, int w, int h, float r, float g, float b), {
    return Module.fsWeb.picture(UTF8ToString(path), w, h, r, g, b);
});
EM_JS(void, fs_canvas_blit, (int handle, float alpha, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh), {
    Module.fsWeb.blit(handle, alpha, sx, sy, sw, sh, dx, dy, dw, dh);
});
EM_JS(void, fs_canvas_text, (const char* text, int length, float x, float baseline, int px, int bold, int italic, float r, float g, float b, float a), {
    Module.fsWeb.text(UTF8ToString(text, length), x, baseline, px, bold, italic, r, g, b, a);
});
EM_JS(void, fs_canvas_push_clip, (int x, int y, int w, int h), { Module.fsWeb.pushClip(x, y, w, h); });
EM_JS(void, fs_canvas_pop_clip, (), { Module.fsWeb.popClip(); });
EM_JS(int, fs_canvas_take_redraw, (), { return Module.fsWeb.takeRedraw() ? 1 : 0; });
// clang-format on

namespace backends {

using engine::DrawCommand;
using engine::DrawKind;

namespace {

constexpr int maxPicturePixels = 4096;

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Each repetition of the unit interval inside [from, from + length): the pieces of a tiled axis.
struct Piece {
    // start and end are in the uv range's own units; tileFrom and tileTo are the same two points
    // as fractions of the one tile they fall in.
    float start, end, tileFrom, tileTo;
};
std::vector<Piece> Pieces(float from, float length) {
    std::vector<Piece> pieces;
    const float to = from + length;
    for (float k = std::floor(from); k < to && pieces.size() < 256; k += 1.0f) {
        const float s = std::max(from, k), e = std::min(to, k + 1.0f);
        if (e > s) pieces.push_back({s, e, s - k, e - k});
    }
    return pieces;
}

}  // namespace

// Rounds the edges, not the size, so two rectangles that share an edge still share it in pixels.
// On a canvas 100 high, y 10.4 with height 20.3 gives bottom 100 - 10 = 90 and top 100 - 31 = 69,
// so the box is 21 high.
CanvasRenderer::Box CanvasRenderer::ToPixels(const engine::Rect& r) const {
    const int x0 = Round(r.x), x1 = Round(r.x + r.width);
    const int top = height_ - Round(r.y + r.height), bottom = height_ - Round(r.y);
    return {x0, top, x1 - x0, bottom - top};
}

// Draw can meet the same fault in frame after frame, so each distinct text is logged once in the
// renderer's life.
void CanvasRenderer::Warn(const std::string& text) {
    if (warned_.insert(text).second) world_.log().Warning(text);
}

void CanvasRenderer::Draw(const engine::DrawList& list, engine::Color clearColor) {
    // A picture that finished decoding since shows only in a new drawing.
    if (fs_canvas_take_redraw()) shown_.Forget();
    if (width_ == shownWidth_ && height_ == shownHeight_ && clearColor == shownClear_ && shown_.Matches(list)) return;
    // Kept before the drawing is done, even if a picture turns out not to be ready and is left
    // out. Such a frame counts as shown until the redraw flag or Invalidate makes the renderer
    // forget it.
    shown_.Keep(list);
    shownClear_ = clearColor;
    shownWidth_ = width_;
    shownHeight_ = height_;

    fs_canvas_begin(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    clips_.clear();
    clipDepth_ = 0;
    emptyClipDepth_ = 0;
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawKind::PushClip) {
            Box b = ToPixels(c.rect);
            // Each stored clip is already cut to the one around it, so comparing with the top of
            // the stack is enough. A clip from x 80 to 150 inside one from 0 to 100 becomes 80 to
            // 100, 20 wide; clips that do not meet get size 0, not a negative one.
            if (!clips_.empty()) {
                const Box& o = clips_.back();
                const int x0 = std::max(o.x, b.x), y0 = std::max(o.y, b.y);
                const int x1 = std::min(o.x + o.w, b.x + b.w), y1 = std::min(o.y + o.h, b.y + b.h);
                b = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            clips_.push_back(b);
            ++clipDepth_;
            // Only the outermost empty clip is remembered; the ones nested in it are empty as well
            // and must not move the mark.
            if (emptyClipDepth_ == 0 && (b.w <= 0 || b.h <= 0)) emptyClipDepth_ = clipDepth_;
            fs_canvas_push_clip(b.x, b.y, b.w, b.h);
            continue;
        }
        if (c.kind == DrawKind::PopClip) {
            if (clips_.empty()) {
                Warn("draw list pops a clip it never pushed");
                continue;
            }
            // Drawing resumes only when the clip that started the hiding is popped, so this is
            // compared before the depth goes down.
            if (emptyClipDepth_ == clipDepth_) emptyClipDepth_ = 0;
            clips_.pop_back();
            --clipDepth_;
            fs_canvas_pop_clip();
            continue;
        }
        // Comes after the clip commands on purpose: pushes and pops inside a hidden area must
        // still be counted and sent, or the stacks would no longer match.
        if (emptyClipDepth_ != 0 || c.color.a <= 0.0f) continue;
        const Box d = ToPixels(c.rect);
        switch (c.kind) {
            case DrawKind::Panel:
                if (d.w > 0 && d.h > 0) {
                    // A corner cannot be rounder than half the shorter side: radius 30 on a 40 x
                    // 20 panel becomes 10.
                    const float radius = std::clamp(c.cornerRadius, 0.0f, std::min(d.w, d.h) / 2.0f);
                    fs_canvas_panel(d.x, d.y, d.w, d.h, radius, c.shadow, c.color.r, c.color.g, c.color.b, c.color.a);
                }
                break;
            case DrawKind::Sprite: DrawSprite(c, d); break;
            case DrawKind::Texture: DrawTexture(c, d); break;
            case DrawKind::Text: {
                const int px = Round(c.fontPixels);
                if (c.text.empty() || px < 1) break;
                // The baseline is flipped to y-down like the boxes but not rounded, so text keeps
                // its fractional position; only the font size is a whole number.
                fs_canvas_text(c.text.data(), static_cast<int>(c.text.size()), c.rect.x, static_cast<float>(height_) - c.rect.y,
                               px, c.bold, c.italic, c.color.r, c.color.g, c.color.b, c.color.a);
                break;
            }
            default: break;
        }
    }
    // Clips left open are popped on the page too, so they do not reach into the next drawing.
    if (!clips_.empty()) {
        Warn("draw list ends with " + std::to_string(clips_.size()) + " clip(s) still pushed");
        for (std::size_t i = 0; i < clips_.size(); ++i) fs_canvas_pop_clip();
        clips_.clear();
    }
    fs_canvas_end();
    ++drawn_;
}

// Sizes are held between 1 and maxPicturePixels. A negative handle is a failure and is warned
// about; a 0 from the page is passed on silently, and callers skip the picture for this drawing.
int CanvasRenderer::Picture(std::string_view name, int w, int h, engine::Color tint) {
    w = std::clamp(w, 1, maxPicturePixels);
    h = std::clamp(h, 1, maxPicturePixels);
    const auto* sprites = world_.Service<engine::SpriteLibrary>();
    const std::filesystem::path file = sprites ? sprites->PathOf(name) : std::filesystem::path();
    if (file.empty()) {
        Warn("sprite not found: " + std::string(name));
        return 0;
    }
    path_ = file.string();
    const int handle = fs_canvas_picture(path_.c_str(), w, h, tint.r, tint.g, tint.b);
    if (handle < 0) {
        Warn("sprite " + std::string(name) + " cannot be drawn");
        return 0;
    }
    return handle;
}

void CanvasRenderer::DrawSprite(const DrawCommand& c, const Box& d) {
    if (d.w <= 0 || d.h <= 0) return;
    // Without a border the picture is rasterised at exactly the box's size and copied one to one.
    if (c.border <= 0.0f) {
        if (int pic = Picture(c.name, d.w, d.h, c.color)) fs_canvas_blit(pic, c.color.a, 0, 0, d.w, d.h, d.x, d.y, d.w, d.h);
        return;
    }
    // Nine-slice: the picture at its natural size times the canvas scale, so a border authored
    // in the art's units lands on the art's corners; the corners stay, the edges stretch.
    const auto* sprites = world_.Service<engine::SpriteLibrary>();
    float naturalW = static_cast<float>(d.w), naturalH = static_cast<float>(d.h);
    if (const engine::Sprite* sprite = sprites ? sprites->Find(c.name) : nullptr) {
        naturalW = sprite->width();
        naturalH = sprite->height();
    }
    // The shorter side is measured against 1080 and the longer against 1920, so turning the screen
    // does not change the scale; the smaller ratio wins. 1280 x 720 gives 0.667 by both, 1000 x
    // 1000 gives 0.926 and 0.521, so 0.521.
    float scale = std::min(width_, height_) / 1080.0f;
    scale = std::min(scale, std::max(width_, height_) / 1920.0f);
    const int sw = std::max(1, Round(naturalW * scale)), sh = std::max(1, Round(naturalH * scale));
    const int pic = Picture(c.name, sw, sh, c.color);
    if (!pic) return;
    // The border may take at most half of the picture and half of the box in either direction, so
    // opposite corners do not overlap. In a box 30 high a border of 24 becomes 15; the middle row
    // then has height 0 and is skipped below.
    const int b = std::max(1, std::min({Round(c.border), sw / 2, sh / 2, d.w / 2, d.h / 2}));
    const int srcX[4] = {0, b, sw - b, sw}, srcY[4] = {0, b, sh - b, sh};
    const int dstX[4] = {d.x, d.x + b, d.x + d.w - b, d.x + d.w}, dstY[4] = {d.y, d.y + b, d.y + d.h - b, d.y + d.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int sW = srcX[col + 1] - srcX[col], sH = srcY[row + 1] - srcY[row];
            const int tW = dstX[col + 1] - dstX[col], tH = dstY[row + 1] - dstY[row];
            if (sW > 0 && sH > 0 && tW > 0 && tH > 0)
                fs_canvas_blit(pic, c.color.a, srcX[col], srcY[row], sW, sH, dstX[col], dstY[row], tW, tH);
        }
}

// Fills the box with the part of an endlessly repeated picture that the uv rectangle names, one
// blit for each tile or cut tile.
void CanvasRenderer::DrawTexture(const DrawCommand& c, const Box& d) {
    if (d.w <= 0 || d.h <= 0 || c.uv.width <= 0 || c.uv.height <= 0) return;
    // One repetition covers rect / uv-size pixels; tiles get whole-pixel edges so they meet
    // without seams.
    const int tileW = std::max(1, Round(d.w / c.uv.width)), tileH = std::max(1, Round(d.h / c.uv.height));
    const int pic = Picture(c.name, tileW, tileH, c.color);
    if (!pic) return;
    // Pieces are placed with the unrounded scale so rounding errors do not add up. Three repeats
    // over 100 pixels have edges at 0, 33, 67 and 100: neighbours share an edge, and the 33 pixel
    // picture is stretched to 34 in the middle.
    const float fx = d.w / c.uv.width, fy = d.h / c.uv.height;
    for (const Piece& py : Pieces(c.uv.y, c.uv.height)) {
        // Texture v grows upward like the screen's y; the picture's rows grow downward.
        const int bottom = d.y + d.h - Round((py.start - c.uv.y) * fy);
        const int top = d.y + d.h - Round((py.end - c.uv.y) * fy);
        // The lowest quarter of a tile 40 high (tileFrom 0, tileTo 0.25) is read from rows 30 to
        // 40.
        const int srcTop = Round((1.0f - py.tileTo) * tileH), srcBottom = Round((1.0f - py.tileFrom) * tileH);
        for (const Piece& px : Pieces(c.uv.x, c.uv.width)) {
            const int left = d.x + Round((px.start - c.uv.x) * fx), right = d.x + Round((px.end - c.uv.x) * fx);
            const int srcLeft = Round(px.tileFrom * tileW), srcRight = Round(px.tileTo * tileW);
            // A sliver that rounds to no pixels in the picture or on the canvas is left out.
            if (srcRight > srcLeft && srcBottom > srcTop && right > left && bottom > top)
                fs_canvas_blit(pic, c.color.a, srcLeft, srcTop, srcRight - srcLeft, srcBottom - srcTop, left, top, right - left,
                               bottom - top);
        }
    }
}

}  // namespace backends

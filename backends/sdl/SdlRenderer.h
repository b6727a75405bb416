#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "backends/sdl/FontSet.h"
#include "backends/sdl/Raster.h"
#include "backends/sdl/TextureCache.h"
#include "engine/ui/DrawList.h"

namespace engine {
class Log;
class SpriteLibrary;
class World;
}  // namespace engine

namespace backends {

// Draws the UI's lists on an SDL renderer: a window's, or a software renderer on a surface
// (screenshots). Turns the list's y-up pixels into SDL's y-down ones. Everything that costs a
// rasterisation (rounded panels, shadows, sprites at a size, text) is kept as a texture while
// it stays in use, so a frame that changes nothing rasterises nothing. On a software renderer,
// whose blitter copies a tinted texture several times slower than a plain one, panels and
// texts are kept as white surfaces and drawn from copies already in their colour.
class SdlRenderer : public engine::Renderer {
public:
    // Sprites and warnings come from `world`'s services when it is given, else from
    // UseSprites / UseLog. The SDL renderer stays the caller's.
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts, engine::World* world = nullptr);
    ~SdlRenderer() override;

    void UseSprites(const engine::SpriteLibrary* sprites) { sprites_ = sprites; }
    void UseLog(engine::Log* log) { log_ = log; }
    // Present after every Draw (a window); off for surfaces. A window is only drawn and
    // presented again when the list, the clear colour or the output size differ from the
    // frame it shows, or after Invalidate.
    void SetPresent(bool present) { present_ = present; }
    // The window lost what it showed (exposed, resized, a lost device): the next Draw draws.
    void Invalidate() {
        shown_.Forget();
        tilesKnown_ = false;
    }
    // Redraw only the parts of the frame whose pixels change (compared with the frame drawn
    // before, which the target must still hold), and present only those. For a software
    // renderer, where every pixel redrawn costs: a window's surface keeps what was drawn.
    void SetPartialRedraw(bool partial) {
        partial_ = partial;
        tilesKnown_ = false;
    }
    // Rectangles (y-down pixels) the last drawn frame redrew: the whole output when it redrew
    // everything.
    const std::vector<SDL_Rect>& lastRedrawn() const { return passes_; }

    void Draw(const engine::DrawList& list, engine::Color clearColor) override;
    // While `hold` says so, Draw draws and counts nothing (frames of a screen not to be shown);
    // it is told whether the list is empty.
    void SetHold(std::function<bool(bool empty)> hold) { hold_ = std::move(hold); }
    // Called just before the first present (a window is mapped then).
    void SetBeforeFirstPresent(std::function<void()> call) { beforeFirstPresent_ = std::move(call); }
    // A new screen: once the next frame is drawn, whatever it did not use is freed, so memory
    // follows the screen shown rather than the screens seen.
    void ForgetUnusedAfterNextFrame() { forgetUnused_ = true; }

    // Frames drawn so far; the front-end uses it to notice a frame nobody drew.
    std::uint64_t framesDrawn() const { return frames_; }
    // Whether the last frame drawn had anything on it but the clear colour.
    bool paintedSomething() const { return painted_; }
    // Frames put on the window: a Draw that changes nothing presents nothing.
    std::uint64_t framesPresented() const { return presented_; }
    // Frames whose list differed from the one before; more than those presented where the
    // changes do not reach a whole pixel (redrawing only what changed).
    std::uint64_t framesChanged() const { return changed_; }
    // Shapes, pictures and texts kept (on a software renderer shapes and texts are surfaces).
    std::size_t cachedTextures() const { return shapes_.count() + pictures_.count() + texts_.count(); }
    // Coloured copies of shapes and texts kept by a software renderer.
    std::size_t colouredTextures() const { return coloured_.count(); }
    // Bytes the caches hold now (coloured copies included).
    std::size_t cachedBytes() const { return shapes_.bytes() + pictures_.bytes() + texts_.bytes() + coloured_.bytes(); }
    // Shapes, pictures and texts made so far: each one a rasterisation. Colouring is not one.
    // A shadow kept in two parts is one.
    std::uint64_t rasterisations() const {
        return shapes_.inserted() + pictures_.inserted() + texts_.inserted() - splitParts_;
    }

private:
    void DrawPanel(const engine::DrawCommand& c);
    // The shadow of an opaque rounded panel `d`, whose `band` hides what lies beneath it.
    void DrawCutShadow(const SDL_Rect& d, const SDL_Rect& band, float radius, int blur, const std::string& shape,
                       SDL_Color shade);
    void DrawSprite(const engine::DrawCommand& c);
    void DrawTexture(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    struct Clip {
        SDL_Rect rect;
        bool empty;
    };
    // The clip `rect` makes inside the one in force.
    Clip MakeClip(const engine::Rect& rect) const;
    void PushClip(const engine::Rect& rect);
    void PopClip();
    // Tells SDL the clip in force: the innermost pushed clip within the rectangle being redrawn.
    void ApplyClip();

    // One piece of a frame that draws pixels: where (clipped) and a digest of everything that
    // decides its pixels there. `scaled` pieces are stretched by SDL, whose clipped stretch does
    // not sample like an unclipped one: they are redrawn whole or not at all.
    struct Footprint {
        SDL_Rect bounds;
        std::uint64_t digest;
        bool scaled;
    };
    void MeasureFootprints(const engine::DrawList& list);
    void AddFootprint(const SDL_Rect& bounds, std::uint64_t digest, bool scaled);
    // The rectangles to redraw, from the tiles whose footprints changed; false when the whole
    // frame is better redrawn.
    bool FindDamage(engine::Color clearColor);
    // A sliced sprite's or a tiled texture's pieces, (source, target) pairs, from its picture.
    struct Piece {
        SDL_Rect source, target;
    };
    void SlicePieces(const engine::DrawCommand& c, const SDL_Rect& d, TextureCache::Item& item);
    void TilePieces(const engine::DrawCommand& c, const SDL_Rect& d, TextureCache::Item& item);
    // A text's rasterisation (made when missing), with its baseline as the offset.
    TextureCache::Item TextItem(const engine::DrawCommand& c);

    // y-up float rectangle to y-down whole pixels, edges rounded so neighbours meet exactly.
    SDL_Rect ToPixels(const engine::Rect& r) const;
    void Tint(SDL_Texture* texture, engine::Color color) const;
    // Keeps a new shape or text under key_: a texture to tint, or on a software renderer the
    // surface to colour copies from.
    TextureCache::Item Store(TextureCache& cache, SDL_Surface* surface, int offset = 0);
    // Copies a stored shape or text (all of it, or `source`) to `target` in `color`.
    void CopyInColour(const TextureCache::Item& item, SDL_Color color, const SDL_Rect& target, const SDL_Rect* source = nullptr);
    // The picture at exactly w x h pixels, or a null texture (with one warning per name).
    TextureCache::Item Picture(std::string_view name, int w, int h);
    const engine::SpriteLibrary* Sprites() const;
    void Warn(const std::string& text);

    SDL_Renderer* renderer_;
    std::shared_ptr<FontSet> fonts_;
    engine::World* world_;
    const engine::SpriteLibrary* sprites_ = nullptr;
    engine::Log* log_ = nullptr;
    bool present_ = false;
    std::function<bool(bool)> hold_;
    std::function<void()> beforeFirstPresent_;
    bool software_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t presented_ = 0;
    std::uint64_t changed_ = 0;
    engine::DrawListRecord shown_;  // what the window shows
    engine::Color shownClear_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;

    std::vector<Clip> clips_;
    SDL_Rect pass_{};       // the rectangle being redrawn
    bool wholePass_ = true;  // it is the whole output
    bool clipEmpty_ = false;

    bool partial_ = false;
    bool tilesKnown_ = false;  // tiles_ describe what the target shows
    int tilesWidth_ = 0;   // the output size tiles_ were made for
    int tilesHeight_ = 0;
    std::vector<Footprint> footprints_;
    std::vector<std::uint64_t> tiles_;
    std::vector<std::uint64_t> newTiles_;
    std::vector<SDL_Rect> passes_;
    std::vector<Piece> pieces_;

    SvgRasterizer svg_;
    TextureCache shapes_;
    TextureCache pictures_;
    TextureCache texts_;
    TextureCache coloured_;  // by the stored item's key and the colour
    std::unordered_set<std::string> warned_;
    std::unordered_set<std::string> broken_;  // sprites whose file failed: not retried
    std::size_t freedAtTrim_ = 0;
    bool painted_ = false;
    bool forgetUnused_ = false;
    std::uint64_t splitParts_ = 0;
    std::string key_;  // scratch, to spare an allocation per command
    std::string colourKey_;
};

}  // namespace backends

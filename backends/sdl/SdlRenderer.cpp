#include "backends/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"

namespace backends {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect;

namespace {

constexpr std::size_t megabyte = 1024 * 1024;
// Text is short-lived (timers, scores): a text not drawn for two seconds goes.
constexpr std::uint64_t textKeepFrames = 120;
// Shapes and pictures live as long as a screen shows them; drawn frames are counted, so an idle
// screen keeps what it shows. One a screen has stopped drawing goes after some seconds of others.
constexpr std::uint64_t shapeKeepFrames = 300;
// Memory handed back to the system once the caches have freed this much since the last time:
// big surfaces freed in the middle of the heap otherwise stay resident.
constexpr std::size_t trimAfterBytes = 4 * megabyte;
constexpr float shadowAlpha = 0.28f;
constexpr float shadowDrop = 0.4f;  // of the shadow size, downward
constexpr int maxPicturePixels = 4096;
// Coloured copies are cheap to remake, so a colour not drawn for half a second goes; the budget
// bounds a colour animated on many large panels.
constexpr std::uint64_t colouredKeepFrames = 30;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
int Round(float v) { return static_cast<int>(std::lround(v)); }

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

// Start and end of each repetition of the unit interval inside [from, from + length), with the
// matching part of one repetition: the pieces of a tiled axis.
struct Span {
    float start, end;        // in texture coordinates
    float tileFrom, tileTo;  // inside one tile, 0..1
};
std::vector<Span> Pieces(float from, float length) {
    std::vector<Span> pieces;
    float to = from + length;
    for (float k = std::floor(from); k < to && pieces.size() < 256; k += 1.0f) {
        float s = std::max(from, k), e = std::min(to, k + 1.0f);
        if (e > s) pieces.push_back({s, e, s - k, e - k});
    }
    return pieces;
}

// The surface's pixels modulated by the colour, as the blitter's tint would do it, on a new
// surface.
SDL_Surface* Coloured(SDL_Surface* white, SDL_Color color) {
    SDL_Surface* source = white;
    if (white->format->format != SDL_PIXELFORMAT_ARGB8888) source = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        const std::uint32_t r = color.r, g = color.g, b = color.b, a = color.a;
        for (int y = 0; y < source->h; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(source->pixels) + y * source->pitch);
            auto* px = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < source->w; ++x) {
                std::uint32_t p = in[x];
                std::uint32_t alpha = (p >> 24) * a / 255;
                px[x] = alpha == 0 ? 0
                                   : (alpha << 24) | (((p >> 16) & 0xff) * r / 255) << 16 | (((p >> 8) & 0xff) * g / 255) << 8 |
                                         ((p & 0xff) * b / 255);
            }
        }
    }
    if (source != white) SDL_FreeSurface(source);
    return out;
}

// Copies pixels between surfaces of one format as they are, alpha included.
void Copy(SDL_Surface* from, SDL_Rect source, SDL_Surface* to, SDL_Rect target) {
    if (source.w <= 0 || source.h <= 0) return;
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &source, to, &target);
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Damage is found per square of this many pixels: small enough that a ticking clock redraws
// little more than itself, large enough that a full-screen picture touches few.
constexpr int tilePixels = 32;
// Redrawing in more pieces than this, or most of the frame, costs more than it saves.
constexpr std::size_t maxPasses = 16;

// FNV-1a over what decides a footprint's pixels.
class Digest {
public:
    Digest& Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Digest& Add(const SDL_Rect& r) { return Add(r.x).Add(r.y).Add(r.w).Add(r.h); }
    Digest& Add(SDL_Color c) { return Add(static_cast<std::int64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
    Digest& Add(std::string_view text) {
        Add(static_cast<std::int64_t>(text.size()));
        for (char ch : text) Byte(static_cast<unsigned char>(ch));
        return *this;
    }
    std::uint64_t value() const { return h_; }

private:
    void Byte(unsigned char b) { h_ = (h_ ^ b) * 1099511628211ull; }
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts, engine::World* world)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      world_(world),
      shapes_(16 * megabyte, shapeKeepFrames),
      pictures_(24 * megabyte, shapeKeepFrames),
      texts_(8 * megabyte, textKeepFrames),
      coloured_(16 * megabyte, colouredKeepFrames) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

const engine::SpriteLibrary* SdlRenderer::Sprites() const {
    if (sprites_) return sprites_;
    return world_ ? world_->Service<engine::SpriteLibrary>() : nullptr;
}

void SdlRenderer::Warn(const std::string& text) {
    if (!warned_.insert(text).second) return;
    engine::Log* log = log_;
    if (!log && world_) log = &world_->log();
    if (!log && engine::World::Current()) log = &engine::World::Current()->log();
    if (log) log->Warning(text);
}

SDL_Rect SdlRenderer::ToPixels(const Rect& r) const {
    int x0 = Round(r.x), x1 = Round(r.x + r.width);
    int top = outputHeight_ - Round(r.y + r.height), bottom = outputHeight_ - Round(r.y);
    return {x0, top, x1 - x0, bottom - top};
}

void SdlRenderer::Tint(SDL_Texture* texture, Color color) const {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

TextureCache::Item SdlRenderer::Store(TextureCache& cache, SDL_Surface* surface, int offset) {
    return software_ ? cache.Keep(key_, surface, offset) : cache.Insert(renderer_, key_, surface, offset);
}

void SdlRenderer::CopyInColour(const TextureCache::Item& item, SDL_Color color, const SDL_Rect& target, const SDL_Rect* source) {
    if (!software_) {
        SDL_SetTextureColorMod(item.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(item.texture, color.a);
        SDL_RenderCopy(renderer_, item.texture, source, &target);
        return;
    }
    static const char digits[] = "0123456789abcdef";
    colourKey_ = key_;
    colourKey_ += '#';
    for (Uint8 v : {color.r, color.g, color.b, color.a}) {
        colourKey_ += digits[v >> 4];
        colourKey_ += digits[v & 15];
    }
    auto coloured = coloured_.Find(colourKey_);
    if (!coloured.texture) coloured = coloured_.Insert(renderer_, colourKey_, Coloured(item.surface, color), item.offset);
    if (coloured.texture) SDL_RenderCopy(renderer_, coloured.texture, source, &target);
}

void SdlRenderer::Draw(const engine::DrawList& list, Color clearColor) {
    if (hold_ && hold_(list.commands.empty())) return;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    if (present_ || partial_) {
        const bool same = outputWidth_ == shownWidth_ && outputHeight_ == shownHeight_ && clearColor == shownClear_ &&
                          shown_.Matches(list);
        if (same) {
            passes_.clear();
            ++frames_;
            return;
        }
        ++changed_;
        shown_.Keep(list);
        shownClear_ = clearColor;
        shownWidth_ = outputWidth_;
        shownHeight_ = outputHeight_;
    }
    bool whole = true;
    if (partial_) {
        MeasureFootprints(list);
        whole = !FindDamage(clearColor);
        // A list that differs but draws the same pixels (motion of less than a pixel).
        if (!whole && passes_.empty()) {
            ++frames_;
            return;
        }
    }
    if (whole) passes_.assign(1, SDL_Rect{0, 0, outputWidth_, outputHeight_});
    painted_ = !list.commands.empty();
    // Each pass draws the whole list within its rectangle, so passes that overlap agree.
    for (const SDL_Rect& pass : passes_) {
        pass_ = pass;
        wholePass_ = whole;
        clips_.clear();
        ApplyClip();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(clearColor.r), Channel(clearColor.g), Channel(clearColor.b),
                               Channel(clearColor.a));
        // A clear ignores the clip.
        if (whole)
            SDL_RenderClear(renderer_);
        else
            SDL_RenderFillRect(renderer_, &pass_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

        for (const DrawCommand& c : list.commands) {
            if (c.kind == DrawKind::PushClip) {
                PushClip(c.rect);
                continue;
            }
            if (c.kind == DrawKind::PopClip) {
                PopClip();
                continue;
            }
            if (clipEmpty_) continue;
            if (c.color.a <= 0.0f) continue;
            switch (c.kind) {
                case DrawKind::Panel: DrawPanel(c); break;
                case DrawKind::Sprite: DrawSprite(c); break;
                case DrawKind::Texture: DrawTexture(c); break;
                case DrawKind::Text: DrawText(c); break;
                default: break;
            }
        }
        if (!clips_.empty()) {
            Warn("draw list ends with " + std::to_string(clips_.size()) + " clip(s) still pushed");
            clips_.clear();
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (present_) {
        if (presented_ == 0 && beforeFirstPresent_) beforeFirstPresent_();
        SDL_Window* window = whole ? nullptr : SDL_RenderGetWindow(renderer_);
        if (window) {
            // Only what was redrawn goes to the screen.
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window, passes_.data(), static_cast<int>(passes_.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
        ++presented_;
    }
    if (forgetUnused_) {
        forgetUnused_ = false;
        for (TextureCache* cache : {&shapes_, &pictures_, &texts_, &coloured_}) cache->DropUnused();
    }
    shapes_.EndFrame();
    pictures_.EndFrame();
    texts_.EndFrame();
    coloured_.EndFrame();
    // Rasterising goes through full-size scratch images (cairo's, librsvg's) that are freed at
    // once but would stay resident: they count like bytes freed.
    const std::size_t freed = shapes_.freed() + pictures_.freed() + texts_.freed() + coloured_.freed() +
                              shapes_.insertedBytes() + pictures_.insertedBytes() + texts_.insertedBytes();
    if (freed - freedAtTrim_ >= trimAfterBytes) {
        freedAtTrim_ = freed;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    ++frames_;
}

void SdlRenderer::AddFootprint(const SDL_Rect& bounds, std::uint64_t digest, bool scaled) {
    SDL_Rect b = bounds;
    const SDL_Rect output{0, 0, outputWidth_, outputHeight_};
    if (!clips_.empty() && !Intersect(b, clips_.back().rect, b)) return;
    if (!Intersect(b, output, b)) return;
    Digest d;
    d.Add(static_cast<std::int64_t>(digest)).Add(b);
    if (!clips_.empty()) d.Add(clips_.back().rect);
    footprints_.push_back({b, d.value(), scaled});
}

void SdlRenderer::MeasureFootprints(const engine::DrawList& list) {
    footprints_.clear();
    clips_.clear();
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawKind::PushClip) {
            clips_.push_back(MakeClip(c.rect));
            continue;
        }
        if (c.kind == DrawKind::PopClip) {
            if (!clips_.empty()) clips_.pop_back();
            continue;
        }
        if (!clips_.empty() && clips_.back().empty) continue;
        if (c.color.a <= 0.0f) continue;
        const SDL_Rect d = ToPixels(c.rect);
        const SDL_Color color = ToSdl(c.color);
        Digest digest;
        digest.Add(static_cast<std::int64_t>(c.kind)).Add(color);
        switch (c.kind) {
            case DrawKind::Panel: {
                if (d.w <= 0 || d.h <= 0) break;
                const float radius = std::clamp(c.cornerRadius, 0.0f, std::min(d.w, d.h) / 2.0f);
                digest.Add(d).Add(Round(radius * 2));
                SDL_Rect bounds = d;
                if (c.shadow > 0.5f) {
                    const int blur = Round(c.shadow), pad = ShadowPad(static_cast<float>(blur));
                    bounds = Union(bounds, {d.x - pad, d.y - pad + Round(blur * shadowDrop), d.w + 2 * pad, d.h + 2 * pad});
                    digest.Add(blur).Add(Channel(shadowAlpha * c.color.a));
                }
                AddFootprint(bounds, digest.value(), false);
                break;
            }
            case DrawKind::Sprite:
            case DrawKind::Texture: {
                if (d.w <= 0 || d.h <= 0) break;
                TextureCache::Item item;
                if (c.kind == DrawKind::Texture) {
                    TilePieces(c, d, item);
                } else if (c.border > 0.0f) {
                    SlicePieces(c, d, item);
                } else {
                    item = Picture(c.name, d.w, d.h);
                    pieces_.assign(1, Piece{{0, 0, item.width, item.height}, d});
                }
                if (!item.texture) break;
                digest.Add(c.name).Add(item.width).Add(item.height);
                for (const Piece& p : pieces_) {
                    Digest piece = digest;
                    piece.Add(p.source).Add(p.target);
                    AddFootprint(p.target, piece.value(), p.source.w != p.target.w || p.source.h != p.target.h);
                }
                break;
            }
            case DrawKind::Text: {
                auto item = TextItem(c);
                if (item.empty()) break;
                const SDL_Rect at{Round(c.rect.x), outputHeight_ - Round(c.rect.y) - item.offset, item.width, item.height};
                digest.Add(c.text).Add(Round(c.fontPixels)).Add(c.bold).Add(c.italic).Add(at);
                AddFootprint(at, digest.value(), false);
                break;
            }
            default: break;
        }
    }
    clips_.clear();
}

bool SdlRenderer::FindDamage(Color clearColor) {
    passes_.clear();
    const int across = (outputWidth_ + tilePixels - 1) / tilePixels, down = (outputHeight_ + tilePixels - 1) / tilePixels;
    Digest seed;
    seed.Add(ToSdl(clearColor));
    newTiles_.assign(static_cast<std::size_t>(across) * down, seed.value());
    for (const Footprint& f : footprints_) {
        const int x0 = f.bounds.x / tilePixels, x1 = (f.bounds.x + f.bounds.w - 1) / tilePixels;
        const int y0 = f.bounds.y / tilePixels, y1 = (f.bounds.y + f.bounds.h - 1) / tilePixels;
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx) {
                std::uint64_t& t = newTiles_[static_cast<std::size_t>(ty) * across + tx];
                t = (t ^ f.digest) * 0x9E3779B97F4A7C15ull;
                t ^= t >> 31;
            }
    }
    std::swap(tiles_, newTiles_);
    const bool known = tilesKnown_ && tilesWidth_ == outputWidth_ && tilesHeight_ == outputHeight_;
    tilesKnown_ = true;
    tilesWidth_ = outputWidth_;
    tilesHeight_ = outputHeight_;
    if (!known) return false;

    // Runs of changed tiles along each row, each joined to the run just above it when they match.
    for (int ty = 0; ty < down; ++ty) {
        for (int tx = 0; tx < across;) {
            const std::size_t row = static_cast<std::size_t>(ty) * across;
            if (tiles_[row + tx] == newTiles_[row + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < across && tiles_[row + end] != newTiles_[row + end]) ++end;
            const int x = tx * tilePixels, y = ty * tilePixels;
            SDL_Rect run{x, y, std::min(outputWidth_, end * tilePixels) - x, std::min(outputHeight_, y + tilePixels) - y};
            auto above = std::find_if(passes_.begin(), passes_.end(),
                                      [&](const SDL_Rect& r) { return r.x == run.x && r.w == run.w && r.y + r.h == run.y; });
            if (above != passes_.end())
                above->h += run.h;
            else
                passes_.push_back(run);
            tx = end;
        }
    }
    if (passes_.empty()) return true;
    if (passes_.size() > maxPasses) {
        SDL_Rect all = passes_.front();
        for (const SDL_Rect& r : passes_) all = Union(all, r);
        passes_.assign(1, all);
    }
    // A stretched piece is redrawn whole inside one pass or not at all.
    bool grew = true;
    for (int round = 0; grew && round < 8; ++round) {
        grew = false;
        for (const Footprint& f : footprints_) {
            if (!f.scaled) continue;
            for (SDL_Rect& r : passes_) {
                SDL_Rect overlap;
                if (Intersect(f.bounds, r, overlap) && !Contains(r, f.bounds)) {
                    r = Union(r, f.bounds);
                    grew = true;
                }
            }
        }
    }
    if (grew) return false;
    std::int64_t area = 0;
    for (const SDL_Rect& r : passes_) area += static_cast<std::int64_t>(r.w) * r.h;
    return area * 4 < static_cast<std::int64_t>(outputWidth_) * outputHeight_ * 3;
}

SdlRenderer::Clip SdlRenderer::MakeClip(const Rect& rect) const {
    SDL_Rect r = ToPixels(rect);
    Clip clip{r, r.w <= 0 || r.h <= 0};
    if (!clips_.empty()) clip.empty = clip.empty || clips_.back().empty || !Intersect(clips_.back().rect, r, clip.rect);
    return clip;
}

void SdlRenderer::PushClip(const Rect& rect) {
    clips_.push_back(MakeClip(rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        Warn("draw list pops a clip it never pushed");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    // An empty clip draws nothing by itself (Draw skips), so SDL is only told about real ones.
    if (!clips_.empty() && clips_.back().empty) {
        clipEmpty_ = true;
        return;
    }
    clipEmpty_ = false;
    if (wholePass_) {
        SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back().rect);
        return;
    }
    SDL_Rect r = pass_;
    if (!clips_.empty() && !Intersect(clips_.back().rect, pass_, r)) {
        clipEmpty_ = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawPanel(const DrawCommand& c) {
    SDL_Rect d = ToPixels(c.rect);
    if (d.w <= 0 || d.h <= 0) return;
    float radius = std::clamp(c.cornerRadius, 0.0f, std::min(d.w, d.h) / 2.0f);
    // Half-pixel steps are invisible; rounding keeps the number of cached shapes down.
    int radiusKey = Round(radius * 2);
    radius = radiusKey / 2.0f;
    SDL_Color color = ToSdl(c.color);
    // On a software renderer an opaque panel's inside is filled, not blended: everything but
    // its corners, and the band between them is what its shadow need not draw either.
    int inset = static_cast<int>(std::ceil(radius));
    bool cut = software_ && color.a == 255 && radiusKey > 0 && 2 * inset <= std::min(d.w, d.h);
    SDL_Rect band{d.x, d.y + inset, d.w, d.h - 2 * inset};

    if (c.shadow > 0.5f) {
        int blurKey = Round(c.shadow);
        const std::string shape = std::to_string(d.w) + 'x' + std::to_string(d.h) + ' ' + std::to_string(radiusKey) + ' ' +
                                  std::to_string(blurKey);
        SDL_Color shade{0, 0, 0, Channel(shadowAlpha * c.color.a)};
        if (cut) {
            DrawCutShadow(d, band, radius, blurKey, shape, shade);
        } else {
            key_ = "shadow " + shape;
            auto item = shapes_.Find(key_);
            if (item.empty()) {
                int pad = 0;
                SDL_Surface* surface = ShadowSurface(d.w, d.h, radius, static_cast<float>(blurKey), pad);
                item = Store(shapes_, surface, pad);
            }
            if (!item.empty()) {
                SDL_Rect s{d.x - item.offset, d.y - item.offset + Round(blurKey * shadowDrop), item.width, item.height};
                CopyInColour(item, shade, s);
            }
        }
    }

    if (radiusKey == 0) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        // An opaque fill blends to exactly its own colour; the software renderer's blending fill
        // costs some twenty times a plain one (7 to 13 ms against 0.4 for a 1920 x 1080 background).
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &d);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!cut) {
        key_ = "round " + std::to_string(d.w) + 'x' + std::to_string(d.h) + ' ' + std::to_string(radiusKey);
        auto item = shapes_.Find(key_);
        if (item.empty()) item = Store(shapes_, RoundedRectSurface(d.w, d.h, radius));
        if (!item.empty()) CopyInColour(item, color, d);
        return;
    }
    // Only the corners are ever drawn from an opaque panel's shape: they are all that is kept,
    // cut from a rasterisation of the whole panel so they come out exactly as its own corners.
    key_ = "corners " + std::to_string(d.w) + 'x' + std::to_string(d.h) + ' ' + std::to_string(radiusKey);
    auto item = shapes_.Find(key_);
    if (item.empty()) {
        SDL_Surface* whole = RoundedRectSurface(d.w, d.h, radius);
        SDL_Surface* corners = nullptr;
        if (whole) {
            corners = SDL_CreateRGBSurfaceWithFormat(0, 2 * inset, 2 * inset, 32, whole->format->format);
            for (int corner = 0; corner < 4 && corners; ++corner) {
                SDL_Rect from{corner % 2 ? d.w - inset : 0, corner / 2 ? d.h - inset : 0, inset, inset};
                SDL_Rect to{corner % 2 ? inset : 0, corner / 2 ? inset : 0, inset, inset};
                Copy(whole, from, corners, to);
            }
            SDL_FreeSurface(whole);
        }
        item = Store(shapes_, corners);
    }
    if (item.empty()) return;
    // The anti-aliased edge lies within `inset` of the corners only; the rows and columns
    // between are whole pixels of the colour.
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect fills[3] = {band, {d.x + inset, d.y, d.w - 2 * inset, inset}, {d.x + inset, d.y + d.h - inset, d.w - 2 * inset, inset}};
    for (const SDL_Rect& f : fills)
        if (f.w > 0 && f.h > 0) SDL_RenderFillRect(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (int corner = 0; corner < 4; ++corner) {
        SDL_Rect from{corner % 2 ? inset : 0, corner / 2 ? inset : 0, inset, inset};
        SDL_Rect to{d.x + (corner % 2 ? d.w - inset : 0), d.y + (corner / 2 ? d.h - inset : 0), inset, inset};
        CopyInColour(item, color, to, &from);
    }
}

void SdlRenderer::DrawCutShadow(const SDL_Rect& d, const SDL_Rect& band, float radius, int blur, const std::string& shape,
                                SDL_Color shade) {
    // The panel covers the middle of its shadow, so only the ring around it is kept: the rows
    // above and below the covered band as one surface, the columns beside it as another.
    const std::string edgesKey = "shadow edges " + shape, sidesKey = "shadow sides " + shape;
    key_ = edgesKey;
    auto edges = shapes_.Find(key_);
    key_ = sidesKey;
    auto sides = shapes_.Find(key_);
    int pad = edges.empty() ? sides.offset : edges.offset;
    const int drop = Round(blur * shadowDrop);
    auto geometry = [&](int p, SDL_Rect& s, SDL_Rect& hidden) {
        s = {d.x - p, d.y - p + drop, d.w + 2 * p, d.h + 2 * p};
        return Intersect(s, band, hidden);
    };
    SDL_Rect s, hidden;
    if (edges.empty() || sides.empty()) {
        SDL_Surface* whole = ShadowSurface(d.w, d.h, radius, static_cast<float>(blur), pad);
        if (!whole) return;
        if (!geometry(pad, s, hidden)) {
            // Nothing covered after all: the whole shadow is the ring.
            key_ = "shadow " + shape;
            auto item = Store(shapes_, whole, pad);
            if (!item.empty()) CopyInColour(item, shade, s);
            return;
        }
        const int above = hidden.y - s.y, below = s.y + s.h - hidden.y - hidden.h;
        const int left = hidden.x - s.x, right = s.x + s.w - hidden.x - hidden.w;
        auto make = [&](int w, int h) { return w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, whole->format->format) : nullptr; };
        SDL_Surface* rows = make(s.w, above + below);
        SDL_Surface* columns = make(left + right, hidden.h);
        if (rows) {
            Copy(whole, {0, 0, s.w, above}, rows, {0, 0, s.w, above});
            Copy(whole, {0, s.h - below, s.w, below}, rows, {0, above, s.w, below});
        }
        if (columns) {
            Copy(whole, {0, above, left, hidden.h}, columns, {0, 0, left, hidden.h});
            Copy(whole, {s.w - right, above, right, hidden.h}, columns, {left, 0, right, hidden.h});
        }
        SDL_FreeSurface(whole);
        // The parts' sizes say where they split: the offset keeps the shadow's margin.
        key_ = edgesKey;
        edges = Store(shapes_, rows, pad);
        key_ = sidesKey;
        sides = Store(shapes_, columns, pad);
        if (rows && columns) ++splitParts_;
    }
    if (!geometry(pad, s, hidden)) return;
    const int above = hidden.y - s.y, below = s.y + s.h - hidden.y - hidden.h;
    const int left = hidden.x - s.x, right = s.x + s.w - hidden.x - hidden.w;
    key_ = edgesKey;
    if (!edges.empty()) {
        if (above > 0) {
            SDL_Rect from{0, 0, s.w, above}, to{s.x, s.y, s.w, above};
            CopyInColour(edges, shade, to, &from);
        }
        if (below > 0) {
            SDL_Rect from{0, above, s.w, below}, to{s.x, hidden.y + hidden.h, s.w, below};
            CopyInColour(edges, shade, to, &from);
        }
    }
    key_ = sidesKey;
    if (!sides.empty()) {
        if (left > 0) {
            SDL_Rect from{0, 0, left, hidden.h}, to{s.x, hidden.y, left, hidden.h};
            CopyInColour(sides, shade, to, &from);
        }
        if (right > 0) {
            SDL_Rect from{left, 0, right, hidden.h}, to{hidden.x + hidden.w, hidden.y, right, hidden.h};
            CopyInColour(sides, shade, to, &from);
        }
    }
}

TextureCache::Item SdlRenderer::Picture(std::string_view name, int w, int h) {
    w = std::clamp(w, 1, maxPicturePixels);
    h = std::clamp(h, 1, maxPicturePixels);
    key_.assign(name);
    key_ += ' ';
    key_ += std::to_string(w);
    key_ += 'x';
    key_ += std::to_string(h);
    auto item = pictures_.Find(key_);
    if (item.texture) return item;

    if (broken_.count(std::string(name))) return {};
    const engine::SpriteLibrary* sprites = Sprites();
    std::filesystem::path file = sprites ? sprites->PathOf(name) : std::filesystem::path();
    if (file.empty()) {
        Warn(sprites ? "sprite not found: " + std::string(name) : "no sprite library to draw " + std::string(name) + " from");
        return {};
    }
    std::string error;
    SDL_Surface* surface = svg_.Rasterise(file, w, h, error);
    if (!surface) {
        broken_.insert(std::string(name));
        Warn("sprite " + std::string(name) + " cannot be drawn: " + error);
        return {};
    }
    std::string key = key_;
    return pictures_.Insert(renderer_, key, surface);
}

void SdlRenderer::SlicePieces(const DrawCommand& c, const SDL_Rect& d, TextureCache::Item& item) {
    pieces_.clear();
    // Nine-slice. The source is the picture at its natural size times the canvas scale (the
    // reference resolution's smaller side against the screen's), so a border authored in the
    // art's units and scaled by the canvas lands exactly on the art's corners.
    const engine::SpriteLibrary* sprites = Sprites();
    float naturalW = static_cast<float>(d.w), naturalH = static_cast<float>(d.h);
    if (const engine::Sprite* sprite = sprites ? sprites->Find(c.name) : nullptr) {
        naturalW = sprite->width();
        naturalH = sprite->height();
    }
    float scale = std::min(outputWidth_, outputHeight_) / 1080.0f;
    scale = std::min(scale, std::max(outputWidth_, outputHeight_) / 1920.0f);
    int sw = std::max(1, Round(naturalW * scale)), sh = std::max(1, Round(naturalH * scale));
    item = Picture(c.name, sw, sh);
    if (!item.texture) return;
    int b = Round(c.border);
    b = std::max(1, std::min({b, sw / 2, sh / 2, d.w / 2, d.h / 2}));

    const int srcX[4] = {0, b, sw - b, sw}, srcY[4] = {0, b, sh - b, sh};
    const int dstX[4] = {d.x, d.x + b, d.x + d.w - b, d.x + d.w}, dstY[4] = {d.y, d.y + b, d.y + d.h - b, d.y + d.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect s{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            SDL_Rect t{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (s.w > 0 && s.h > 0 && t.w > 0 && t.h > 0) pieces_.push_back({s, t});
        }
}

void SdlRenderer::TilePieces(const DrawCommand& c, const SDL_Rect& d, TextureCache::Item& item) {
    pieces_.clear();
    item = {};
    if (c.uv.width <= 0 || c.uv.height <= 0) return;
    // One repetition of the picture covers rect / uv-size pixels; it is rasterised at that size
    // and laid as tiles with whole-pixel edges, so neighbouring tiles meet without seams.
    int tileW = Round(d.w / c.uv.width), tileH = Round(d.h / c.uv.height);
    item = Picture(c.name, tileW, tileH);
    if (!item.texture) return;
    float fx = d.w / c.uv.width, fy = d.h / c.uv.height;  // screen pixels per texture unit
    for (const auto& py : Pieces(c.uv.y, c.uv.height)) {
        // Texture v grows upward like the screen's y; the picture's rows grow downward.
        int bottom = d.y + d.h - Round((py.start - c.uv.y) * fy);
        int top = d.y + d.h - Round((py.end - c.uv.y) * fy);
        int srcTop = Round((1.0f - py.tileTo) * item.height), srcBottom = Round((1.0f - py.tileFrom) * item.height);
        for (const auto& px : Pieces(c.uv.x, c.uv.width)) {
            int left = d.x + Round((px.start - c.uv.x) * fx), right = d.x + Round((px.end - c.uv.x) * fx);
            int srcLeft = Round(px.tileFrom * item.width), srcRight = Round(px.tileTo * item.width);
            SDL_Rect s{srcLeft, srcTop, srcRight - srcLeft, srcBottom - srcTop};
            SDL_Rect t{left, top, right - left, bottom - top};
            if (s.w > 0 && s.h > 0 && t.w > 0 && t.h > 0) pieces_.push_back({s, t});
        }
    }
}

void SdlRenderer::DrawSprite(const DrawCommand& c) {
    SDL_Rect d = ToPixels(c.rect);
    if (d.w <= 0 || d.h <= 0) return;
    if (c.border <= 0.0f) {
        auto item = Picture(c.name, d.w, d.h);
        if (!item.texture) return;
        Tint(item.texture, c.color);
        SDL_RenderCopy(renderer_, item.texture, nullptr, &d);
        return;
    }
    TextureCache::Item item;
    SlicePieces(c, d, item);
    if (!item.texture) return;
    Tint(item.texture, c.color);
    for (const Piece& p : pieces_) SDL_RenderCopy(renderer_, item.texture, &p.source, &p.target);
}

void SdlRenderer::DrawTexture(const DrawCommand& c) {
    SDL_Rect d = ToPixels(c.rect);
    if (d.w <= 0 || d.h <= 0) return;
    TextureCache::Item item;
    TilePieces(c, d, item);
    if (!item.texture) return;
    Tint(item.texture, c.color);
    for (const Piece& p : pieces_) SDL_RenderCopy(renderer_, item.texture, &p.source, &p.target);
}

TextureCache::Item SdlRenderer::TextItem(const DrawCommand& c) {
    int pixels = Round(c.fontPixels);
    if (c.text.empty() || pixels < 1) return {};
    key_ = std::to_string(pixels);
    key_ += c.bold ? 'b' : '-';
    key_ += c.italic ? 'i' : '-';
    key_.append(c.text);
    auto item = texts_.Find(key_);
    if (item.empty()) {
        std::string key = key_;
        // Each run is rendered white on its own and the runs are laid side by side on one
        // surface, baselines aligned; colour and alpha come from tinting, so a colour change
        // (a fade, a flash) needs no new rasterisation.
        struct Part {
            SDL_Surface* surface;
            int ascent;
        };
        std::vector<Part> parts;
        int width = 0, baseline = 0, below = 0;
        try {
            baseline = TTF_FontAscent(fonts_->Font(false, c.bold, c.italic, pixels));
            for (const FontSet::Run& run : fonts_->SplitRuns(c.text, c.bold, c.italic)) {
                TTF_Font* font = fonts_->Font(run.fallback, c.bold, c.italic, pixels);
                std::string piece(run.utf8);
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                int ascent = TTF_FontAscent(font);
                parts.push_back({s, ascent});
                width += s->w;
                baseline = std::max(baseline, ascent);
            }
        } catch (const std::exception& e) {
            Warn(std::string("text cannot be drawn: ") + e.what());
        }
        for (const Part& p : parts) below = std::max(below, p.surface->h - p.ascent);
        SDL_Surface* line = nullptr;
        if (!parts.empty() && width > 0) line = SDL_CreateRGBSurfaceWithFormat(0, width, baseline + below, 32, SDL_PIXELFORMAT_ARGB8888);
        int x = 0;
        for (const Part& p : parts) {
            if (line) {
                SDL_Rect at{x, baseline - p.ascent, p.surface->w, p.surface->h};
                SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(p.surface, nullptr, line, &at);
            }
            x += p.surface->w;
            SDL_FreeSurface(p.surface);
        }
        if (!line) return {};
        key_ = key;
        item = Store(texts_, line, baseline);
    }
    return item;
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    auto item = TextItem(c);
    if (item.empty()) return;
    SDL_Rect d{Round(c.rect.x), outputHeight_ - Round(c.rect.y) - item.offset, item.width, item.height};
    CopyInColour(item, ToSdl(c.color), d);
}

}  // namespace backends

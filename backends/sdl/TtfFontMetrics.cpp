#include "backends/sdl/TtfFontMetrics.h"

#include <SDL_ttf.h>

namespace backends {

namespace {
constexpr std::size_t maxCachedWidths = 20000;
// Text fields measure long texts and their prefixes: the keys' size is bounded too.
constexpr std::size_t maxCachedBytes = 4u << 20;
}

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {
    TTF_Font* font = fonts_->Font(false, false, false, referencePixels);
    ascent_ = static_cast<float>(TTF_FontAscent(font)) / referencePixels;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font)) / referencePixels;
}

float TtfFontMetrics::Advance(std::string_view utf8, float size, bool bold, bool italic) {
    if (utf8.empty() || size <= 0) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    key.push_back(static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
    key.append(utf8);
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        int total = 0;
        for (const FontSet::Run& run : fonts_->SplitRuns(utf8, bold, italic)) {
            std::string piece(run.utf8);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(fonts_->Font(run.fallback, bold, italic, referencePixels), piece.c_str(), &w, &h) == 0) total += w;
        }
        // Texts change with the game's state (timers, scores): a full cache starts over rather than
        // growing without bound.
        if (widths_.size() >= maxCachedWidths || cachedBytes_ + key.size() > maxCachedBytes) {
            widths_.clear();
            cachedBytes_ = 0;
        }
        cachedBytes_ += key.size();
        it = widths_.emplace(std::move(key), static_cast<float>(total) / referencePixels).first;
    }
    return it->second * size;
}

}  // namespace backends

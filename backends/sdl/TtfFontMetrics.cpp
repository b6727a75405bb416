#include "backends/sdl/TtfFontMetrics.h"

#include <string>

#include <SDL_ttf.h>

namespace backends {

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {
    TTF_Font* font = fonts_->Font(false, false, false, referencePixels);
    SetEmMetrics(static_cast<float>(TTF_FontAscent(font)) / referencePixels,
                 static_cast<float>(TTF_FontLineSkip(font)) / referencePixels);
}

float TtfFontMetrics::MeasureRun(std::string_view utf8, bool bold, bool italic) {
    // A glyph the main face lacks is measured in the fallback face the renderer draws it with.
    int total = 0;
    for (const FontSet::Run& run : fonts_->SplitRuns(utf8, bold, italic)) {
        std::string piece(run.utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(fonts_->Font(run.fallback, bold, italic, referencePixels), piece.c_str(), &w, &h) == 0) total += w;
    }
    return static_cast<float>(total) / referencePixels;
}

}  // namespace backends

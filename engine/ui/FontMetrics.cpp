/*
 * Measures text runs, either by counting code points or from cached widths per em multiplied by
 * the size.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/core/Utf8.h"

namespace engine {

float ApproximateFontMetrics::Advance(std::string_view text, float size, bool bold, bool) {
    // Code points, not bytes.
    return static_cast<float>(utf8::Count(text)) * size * (bold ? 0.6f : 0.55f);
}

float RunFontMetrics::Advance(std::string_view utf8, float size, bool bold, bool italic) {
    if (utf8.empty() || size <= 0) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    // The style becomes '0' to '3' (bold italic is '3'), so one text has a separate entry per
    // style.
    key.push_back(static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
    key.append(utf8);
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        const float perEm = MeasureRun(utf8, bold, italic);
        if (widths_.size() >= maxCachedWidths || cachedBytes_ + key.size() > maxCachedBytes) {
            widths_.clear();
            cachedBytes_ = 0;
        }
        // Counted before the move below, which leaves key's size unspecified. A key above the byte
        // bound is still stored, alone.
        cachedBytes_ += key.size();
        it = widths_.emplace(std::move(key), perEm).first;
    }
    return it->second * size;
}

void RunFontMetrics::SetEmMetrics(float ascent, float lineHeight) {
    if (ascent > 0) ascent_ = ascent;
    if (lineHeight > 0) lineHeight_ = lineHeight;
}

}  // namespace engine

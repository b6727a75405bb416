#include "backends/web/CanvasFontMetrics.h"

#include <emscripten.h>

// clang-format off
EM_JS(float, fs_measure, (const char* text, int length, int px, int bold, int italic), {
    return Module.fsWeb.measure(UTF8ToString(text, length), px, bold, italic);
});
EM_JS(void, fs_font_metrics, (int px, float* out), {
    const m = Module.fsWeb.fontMetrics(px);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
});
// clang-format on

namespace backends {

namespace {
constexpr std::size_t maxCachedWidths = 20000;
constexpr std::size_t maxCachedBytes = 4u << 20;
}  // namespace

CanvasFontMetrics::CanvasFontMetrics() {
    float m[2] = {0, 0};
    fs_font_metrics(referencePixels, m);
    if (m[0] > 0) ascent_ = m[0] / referencePixels;
    if (m[1] > 0) lineHeight_ = m[1] / referencePixels;
}

float CanvasFontMetrics::Advance(std::string_view utf8, float size, bool bold, bool italic) {
    if (utf8.empty() || size <= 0) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    key.push_back(static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
    key.append(utf8);
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        const float w = fs_measure(utf8.data(), static_cast<int>(utf8.size()), referencePixels, bold, italic);
        // Texts change with the game's state (timers, scores): a full cache starts over.
        if (widths_.size() >= maxCachedWidths || cachedBytes_ + key.size() > maxCachedBytes) {
            widths_.clear();
            cachedBytes_ = 0;
        }
        cachedBytes_ += key.size();
        it = widths_.emplace(std::move(key), w / referencePixels).first;
    }
    return it->second * size;
}

}  // namespace backends

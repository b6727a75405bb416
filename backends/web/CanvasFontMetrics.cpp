/*
 * Asks the page for text widths and for the font's metrics at the reference size and divides them
 * by that size, so the base class works in ems: a run measured 320 pixels wide at 128 counts as
 * 2.5.
 */
#include "backends/web/CanvasFontMetrics.h"

#include <emscripten.h>

// clang-format off
EM_JS(float, fs_measure, (const char* text, int length, int px, int bold, int italic), {
    return Module.fsWeb.measure(UTF8ToString(text, length), px, bold, italic);
});
// out is a byte address; shifted right by 2 it becomes an index into the heap's view of 4-byte
// floats.
EM_JS(void, fs_font_metrics, (int px, float* out), {
    const m = Module.fsWeb.fontMetrics(px);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
});
// clang-format on

namespace backends {

CanvasFontMetrics::CanvasFontMetrics() {
    float m[2] = {0, 0};
    fs_font_metrics(referencePixels, m);
    SetEmMetrics(m[0] / referencePixels, m[1] / referencePixels);
}

float CanvasFontMetrics::MeasureRun(std::string_view utf8, bool bold, bool italic) {
    return fs_measure(utf8.data(), static_cast<int>(utf8.size()), referencePixels, bold, italic) / referencePixels;
}

}  // namespace backends

#pragma once

#include <string>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"

namespace backends {

// Measures text with the browser's own text engine (measureText on the font the canvas draws
// with), once per run at a reference size and scaled, so layout and drawing agree.
class CanvasFontMetrics final : public engine::FontMetrics {
public:
    CanvasFontMetrics();
    float Advance(std::string_view utf8, float size, bool bold, bool italic) override;
    float Ascent(float size) override { return size * ascent_; }
    float LineHeight(float size) override { return size * lineHeight_; }
    static constexpr int referencePixels = 128;

private:
    float ascent_ = 0.8f;
    float lineHeight_ = 1.2f;
    std::unordered_map<std::string, float> widths_;  // style byte + text -> width per em
    std::size_t cachedBytes_ = 0;
};

}  // namespace backends

#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "backends/sdl/FontSet.h"
#include "engine/ui/FontMetrics.h"

namespace backends {

// Measures text with the faces the renderer draws it with. Runs are measured once at a
// reference size and scaled, so any unit works (reference units, pixels).
class TtfFontMetrics : public engine::FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontSet> fonts = FontSet::Shared());

    float Advance(std::string_view utf8, float size, bool bold, bool italic) override;
    float Ascent(float size) override { return size * ascent_; }
    float LineHeight(float size) override { return size * lineHeight_; }

    static constexpr int referencePixels = 128;

private:
    std::shared_ptr<FontSet> fonts_;
    float ascent_ = 0.8f;      // per em
    float lineHeight_ = 1.2f;  // per em
    std::unordered_map<std::string, float> widths_;  // style byte + text -> width per em
    std::size_t cachedBytes_ = 0;                    // of the keys
};

}  // namespace backends

#pragma once

#include <string_view>

namespace engine {

// Text measurement for layout: the UI asks it how wide a run is before anything is drawn.
// Sizes are in the same units as the font size asked for.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(std::string_view utf8, float size, bool bold, bool italic) = 0;
    virtual float Ascent(float size) { return size * 0.8f; }
    virtual float LineHeight(float size) { return size * 1.2f; }
};

// An estimate with no font at hand (tests, headless): every character is 0.55 em wide, bold
// ones 0.6 em.
class ApproximateFontMetrics : public FontMetrics {
public:
    float Advance(std::string_view utf8, float size, bool bold, bool italic) override;
};

}  // namespace engine

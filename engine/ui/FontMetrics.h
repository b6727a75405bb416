#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Metrics of a real font: a backend measures one run of text in one style, per em; each run is
// measured once and scaled to every size asked for, so any unit works (reference units,
// pixels) and layout asks the font engine nothing twice.
class RunFontMetrics : public FontMetrics {
public:
    float Advance(std::string_view utf8, float size, bool bold, bool italic) final;
    float Ascent(float size) final { return size * ascent_; }
    float LineHeight(float size) final { return size * lineHeight_; }

    // Text fields measure long texts and their prefixes, and texts change with the game's state
    // (timers, scores): past either bound the cache starts over rather than growing.
    static constexpr std::size_t maxCachedWidths = 20000;
    static constexpr std::size_t maxCachedBytes = 4u << 20;

protected:
    // The width of utf8 (not empty, no line breaks) per em.
    virtual float MeasureRun(std::string_view utf8, bool bold, bool italic) = 0;
    // The font's ascent and line height per em, where the backend knows them (positive only).
    void SetEmMetrics(float ascent, float lineHeight);

private:
    float ascent_ = 0.8f;
    float lineHeight_ = 1.2f;
    std::unordered_map<std::string, float> widths_;  // style byte + text -> width per em
    std::size_t cachedBytes_ = 0;                    // of the keys
};

}  // namespace engine

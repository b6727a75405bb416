#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The style a span of rich text asks for, on top of its label's own style.
struct TextStyle {
    Color color;
    bool hasColor = false;  // false: the label's colour
    bool bold = false;
    bool italic = false;
    float size = 0.0f;      // 0: the label's size
    constexpr bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

// Markup inside a label's text: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, <b>, <i> and
// <size=N> (N from above 0 to maxSize pixels), each closed by its own </tag>, nested in any depth. Tag names are case-insensitive and
// a value may be quoted. A tag that is unknown, malformed, unclosed or closed out of order is not
// markup: it stays in the text as typed.
class RichText {
public:
    // Beyond the largest font size the renderer opens.
    static constexpr float maxSize = 2048.0f;
    // Replaces `out` with the spans of `text`, adjacent spans of one style merged. An empty text
    // gives no span.
    static void Parse(std::string_view text, std::vector<TextSpan>& out);
    static std::vector<TextSpan> Parse(std::string_view text);
    // The text as the player reads it: markup removed, everything else kept.
    static std::string Strip(std::string_view text);
    // A colour by name (red, green, blue, yellow, orange, white, black, grey or gray, purple,
    // cyan, magenta, pink, brown, lime, navy, teal, clear) or #RRGGBB / #RRGGBBAA.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine

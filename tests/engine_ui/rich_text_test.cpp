/*
 * Checks how RichText splits a marked-up string into styled spans. The parameterised test runs
 * Parse over a table of inputs and compares text and style span by span; two plain tests cover
 * Strip and ParseColor. The common rule is that markup which is unknown, malformed or not properly
 * closed stays in the text as typed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::RichText;
using engine::TextSpan;

namespace {

// A span written compactly: text, then the style flags that matter.
struct Expected {
    // The defaults describe unstyled text, so a table entry can be as short as {"a"}. The
    // constructor must stay non-explicit, or these brace lists would no longer convert.
    Expected(std::string t, bool b = false, bool i = false, bool c = false, Color col = {}, float sz = 0.0f)
        : text(std::move(t)), bold(b), italic(i), hasColor(c), color(col), size(sz) {}
    std::string text;
    bool bold;
    bool italic;
    bool hasColor;
    Color color;
    // 0 stands for text without a size tag.
    float size;
};

struct Case {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::string input;
    std::vector<Expected> spans;
};

const Color kBlue = Color::Hex(0x0000ff);
const Color kRed = Color::Hex(0xff0000);

}  // namespace

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesSpans) {
    const Case& c = GetParam();
    std::vector<TextSpan> spans = RichText::Parse(c.input);
    // Stops here on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.input;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Expected& e = c.spans[i];
        SCOPED_TRACE(c.input + " span " + std::to_string(i));
        EXPECT_EQ(spans[i].text, e.text);
        EXPECT_EQ(spans[i].style.bold, e.bold);
        EXPECT_EQ(spans[i].style.italic, e.italic);
        EXPECT_EQ(spans[i].style.hasColor, e.hasColor);
        if (e.hasColor) {
            // The tolerance absorbs float rounding but is finer than one step of an 8-bit channel
            // (1/255, about 0.0039), so a channel off by one still fails.
            EXPECT_NEAR(spans[i].style.color.r, e.color.r, 1e-3);
            EXPECT_NEAR(spans[i].style.color.g, e.color.g, 1e-3);
            EXPECT_NEAR(spans[i].style.color.b, e.color.b, 1e-3);
            EXPECT_NEAR(spans[i].style.color.a, e.color.a, 1e-3);
        }
        EXPECT_EQ(spans[i].style.size, e.size);
    }
}

// A tag takes effect only if its value is valid and its closing tag comes in nesting order. In
// "<b><i>x</b></i>" the </b> arrives while <i> is still open, so both bold tags stay as text and
// only the italic pair works: a plain "<b>", then an italic "x</b>". Rejected markup does not
// split a span, so "<b>x" is one span. In the alpha case 80 is hexadecimal, hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        Case{"plain", "6 x 7", {{"6 x 7"}}},
        Case{"empty", "", {}},
        Case{"bold", "a<b>b</b>c", {{"a"}, {"b", true}, {"c"}}},
        Case{"results_sentence",
             "You got <color=blue><b>3</b></color> out of <color=blue><b>5</b></color> correct",
             {{"You got "}, {"3", true, false, true, kBlue}, {" out of "}, {"5", true, false, true, kBlue}, {" correct"}}},
        Case{"nested_three", "<i><color=#FF0000><b>x</b>y</color></i>",
             {{"x", true, true, true, kRed}, {"y", false, true, true, kRed}}},
        Case{"hex_with_alpha", "<color=#00ff0080>g</color>", {{"g", false, false, true, Color(0, 1, 0, 128 / 255.0f)}}},
        Case{"quoted_and_upper_case", "<COLOR=\"Red\">r</COLOR>", {{"r", false, false, true, kRed}}},
        Case{"size", "<size=60>big</size>", {{"big", false, false, false, {}, 60.0f}}},
        Case{"unknown_tag_kept", "<u>x</u>", {{"<u>x</u>"}}},
        Case{"unknown_colour_kept", "<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>"}}},
        Case{"bad_hex_kept", "<color=#12345>x</color>", {{"<color=#12345>x</color>"}}},
        Case{"unclosed_kept", "<b>x", {{"<b>x"}}},
        Case{"stray_close_kept", "x</b>", {{"x</b>"}}},
        Case{"crossed_close_kept", "<b><i>x</b></i>", {{"<b>", false, false}, {"x</b>", false, true}}},
        Case{"comparison_signs", "3 < 4 > 2", {{"3 < 4 > 2"}}},
        Case{"bold_with_value_kept", "<b=1>x</b>", {{"<b=1>x</b>"}}},
        Case{"size_not_a_number_kept", "<size=big>x</size>", {{"<size=big>x</size>"}}},
        Case{"size_infinite_kept", "<size=inf>x</size>", {{"<size=inf>x</size>"}}},
        Case{"size_past_any_font_kept", "<size=1e30>x</size>", {{"<size=1e30>x</size>"}}},
        Case{"size_largest", "<size=2048>x</size>", {{"x", false, false, false, {}, 2048.0f}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The <u> pair stays because Strip removes only what Parse would accept as markup.
TEST(RichText, StripRemovesOnlyMarkup) {
    EXPECT_EQ(RichText::Strip("You got <color=blue><b>3</b></color> of <u>5</u>"), "You got 3 of <u>5</u>");
}

TEST(RichText, ColourNamesAndHex) {
    // ParseColor reports success by its return value and writes the colour here, so c is compared
    // only after a true result.
    Color c;
    EXPECT_TRUE(RichText::ParseColor("grey", c));
    EXPECT_EQ(c, Color::Hex(0x808080));
    EXPECT_TRUE(RichText::ParseColor("#FFA500", c));
    EXPECT_EQ(c, Color::Hex(0xffa500));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    EXPECT_FALSE(RichText::ParseColor("", c));
}

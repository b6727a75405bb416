/*
 * Measures text with the real fonts: widths must grow and scale with text and size, the listed
 * accented letters and signs must have a width in each style, and text must split into runs where
 * the main face lacks a glyph. The last test hands its own FontSet to the metrics, so the split
 * and the width are judged on the same faces.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "backends/sdl/FontSet.h"
#include "backends/sdl/TtfFontMetrics.h"

namespace {

TEST(TtfFontMetrics, WidthGrowsWithTextAndSize) {
    backends::TtfFontMetrics metrics;
    float one = metrics.Advance("1", 72, false, false);
    float two = metrics.Advance("12", 72, false, false);
    float three = metrics.Advance("123", 72, false, false);
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    EXPECT_GT(three, two);
    EXPECT_NEAR(metrics.Advance("123", 144, false, false), 2 * three, 0.01f) << "sizes scale: any unit works";
    EXPECT_EQ(metrics.Advance("", 72, false, false), 0);
    EXPECT_EQ(metrics.Advance("123", 0, false, false), 0);
    EXPECT_GT(metrics.Advance("Mississippi", 50, true, false), metrics.Advance("Mississippi", 50, false, false));
    EXPECT_GT(metrics.Ascent(100), 50);
    EXPECT_GT(metrics.LineHeight(100), metrics.Ascent(100));
}

TEST(TtfFontMetrics, EverySignOfTheGameMeasures) {
    backends::TtfFontMetrics metrics;
    for (const char* sign : {"ä", "ö", "ü", "ß", "ł", "é", "ñ", "×", "÷", "−", "…", "€"}) {
        SCOPED_TRACE(sign);
        // The two low bits of style become the two flags, so 0 to 3 covers each combination; 2,
        // for example, gives false and true.
        for (int style = 0; style < 4; ++style) EXPECT_GT(metrics.Advance(sign, 40, style & 1, style & 2), 4.0f);
    }
}

// A code point the main face lacks goes to the fallback, in its own run, and still measures.
TEST(FontSet, SplitsRunsWhereTheMainFaceLacksAGlyph) {
    auto fonts = backends::FontSet::Shared();
    ASSERT_TRUE(fonts->mainIsAndika()) << "fonts-sil-andika is a dependency";
    const char* chess = "\u265E";  // black chess knight: DejaVu Sans has it, Andika does not
    ASSERT_FALSE(TTF_GlyphIsProvided32(fonts->Font(false, false, false, 20), 0x265E));
    ASSERT_TRUE(TTF_GlyphIsProvided32(fonts->Font(true, false, false, 20), 0x265E));

    std::string text = std::string("ab") + chess + "cd";
    auto runs = fonts->SplitRuns(text, false, false);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].utf8, "ab");
    EXPECT_FALSE(runs[0].fallback);
    EXPECT_EQ(runs[1].utf8, chess);
    EXPECT_TRUE(runs[1].fallback);
    EXPECT_EQ(runs[2].utf8, "cd");

    backends::TtfFontMetrics metrics(fonts);
    // The knight must add more than 10 to the four letters, so a fallback run measured as nothing
    // fails here.
    EXPECT_GT(metrics.Advance(text, 40, false, false), metrics.Advance("abcd", 40, false, false) + 10);

    // The literal is in two parts because a hex escape swallows every hex digit after it, and b is
    // one.
    auto bad = fonts->SplitRuns("a\xff" "b", false, false);
    ASSERT_FALSE(bad.empty()) << "a malformed byte is kept, not lost";
}

}  // namespace

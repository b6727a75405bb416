#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"

namespace {

// Half an em a byte, a bold one more; records every run the backend is asked to measure.
class CountingMetrics : public engine::RunFontMetrics {
public:
    CountingMetrics() { SetEmMetrics(0.9f, -1.0f); }
    std::vector<std::string> measured;

protected:
    float MeasureRun(std::string_view utf8, bool bold, bool) override {
        measured.emplace_back(utf8);
        return static_cast<float>(utf8.size()) * (bold ? 0.6f : 0.5f);
    }
};

TEST(RunFontMetrics, MeasuresEachRunAndStyleOnceAndScalesIt) {
    CountingMetrics m;
    EXPECT_FLOAT_EQ(m.Advance("abcd", 10, false, false), 20);
    EXPECT_FLOAT_EQ(m.Advance("abcd", 30, false, false), 60) << "one measurement serves every size";
    EXPECT_FLOAT_EQ(m.Advance("abcd", 10, true, false), 24) << "a style is a run of its own";
    m.Advance("abcd", 10, false, true);
    EXPECT_EQ(m.measured.size(), 3u);
    EXPECT_EQ(m.Advance("", 10, false, false), 0);
    EXPECT_EQ(m.Advance("abcd", 0, false, false), 0);
    EXPECT_EQ(m.measured.size(), 3u) << "nothing to measure asks the font nothing";
    EXPECT_FLOAT_EQ(m.Ascent(10), 9);
    EXPECT_FLOAT_EQ(m.LineHeight(10), 12) << "a line height the backend cannot tell keeps the default";
}

TEST(RunFontMetrics, AFullCacheStartsOverAndStillMeasuresRight) {
    CountingMetrics m;
    // Two texts whose keys (style byte and text) fill exactly half the bound each.
    const std::string a(engine::RunFontMetrics::maxCachedBytes / 2 - 1, 'a');
    const std::string b(a.size(), 'b');
    m.Advance(a, 1, false, false);
    m.Advance("abcd", 1, false, false);
    m.Advance(b, 1, false, false);  // past the bound: the cache starts over with b
    m.Advance(b, 1, false, false);
    EXPECT_EQ(m.measured.size(), 3u);
    EXPECT_FLOAT_EQ(m.Advance("abcd", 2, false, false), 4);
    EXPECT_FLOAT_EQ(m.Advance(a, 2, false, false), static_cast<float>(a.size()));
    EXPECT_EQ(m.measured.size(), 5u) << "widths dropped are measured again";
}

}  // namespace

/*
 * Checks how Label turns a string into placed runs of text, from markup and wrapping to alignment,
 * best fit and caret positions. The tests build a label, change a setting and read the result
 * through getters such as runs(), mostly without stepping a frame, so layout has to happen on
 * demand. Where exact numbers matter, FixedMetrics replaces the world's FontMetrics service before
 * the label is made, and widths become ten times the byte count. Positions are measured from the
 * lower-left corner of the label's box, y upward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WidgetFixture.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"

using engine::Label;
using engine::TextAnchor;

namespace {

// Every character 10 units wide at any size; counts the measurements asked for.
class FixedMetrics : public engine::FontMetrics {
public:
    float Advance(std::string_view utf8, float, bool, bool) override {
        ++calls;
        return 10.0f * static_cast<float>(utf8.size());
    }
    float Ascent(float size) override { return size * 0.75f; }
    float LineHeight(float size) override { return size; }
    int calls = 0;
};

}  // namespace

class LabelTest : public WidgetTest {
protected:
    Label* MakeLabel(float w, float h, const std::string& text, float size = 20.0f) {
        auto label = Element("Label", canvas, 100, 100, w, h)->AddComponent<Label>();
        label->SetFontSize(size);
        label->SetText(text);
        return label;
    }
    // Joins the runs and puts a bar where the baseline changes, since one line can hold several
    // runs: "6" in bold and a plain "7" share a baseline and come out as "67". A line without runs
    // leaves no mark of its own.
    std::string LineTexts(Label* label) {
        std::string all;
        float baseline = 0.0f;
        // Keeps the first run from being compared with the placeholder baseline of 0, which would
        // put a bar in front of the text.
        bool first = true;
        for (const auto& run : label->runs()) {
            if (!first && run.baseline != baseline) all += '|';
            all += run.text;
            baseline = run.baseline;
            first = false;
        }
        return all;
    }
};

TEST_F(LabelTest, KeepsTheRawTextAndShowsItWithoutMarkup) {
    Label* label = MakeLabel(400, 100, "Score <b>12</b> <u>!</u>");
    EXPECT_EQ(label->text(), "Score <b>12</b> <u>!</u>");
    EXPECT_EQ(label->shownText(), "Score 12 <u>!</u>");
    // The shown text has to be derived again from the raw text here, so the raw text must survive
    // the first parse.
    label->SetRichText(false);
    EXPECT_EQ(label->shownText(), "Score <b>12</b> <u>!</u>");
}

TEST_F(LabelTest, WrapsBetweenWordsAndBreaksOnlyWordsTooLongForALine) {
    world.SetService<engine::FontMetrics>(std::make_unique<FixedMetrics>());
    struct Case {
        std::string text;
        float width;
        bool wrap;
        std::string lines;
        bool fits;
    };
    // "aaaa bbbb" needs exactly 90, so a width of 90 holds it and 89 does not. Without wrapping
    // the 140-wide text overflows, yet a line break in the text still splits it. A word of 80 in a
    // width of 50 is cut after five characters, and having to cut a word counts as not fitting
    // even with height to spare.
    const Case cases[] = {
        {"aaaa bbbb cccc", 90, true, "aaaa bbbb|cccc", true},
        {"aaaa bbbb cccc", 89, true, "aaaa|bbbb|cccc", true},
        {"aaaa bbbb cccc", 90, false, "aaaa bbbb cccc", false},
        {"one\ntwo", 500, false, "one|two", true},
        {"abcdefgh", 50, true, "abcde|fgh", false},
        {"<b>6</b>7 8", 20, true, "67|8", true},  // a word across a style change moves whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        // The height of 500 is ample for these texts, so fits() depends on the width alone.
        Label* label = MakeLabel(c.width, 500, c.text);
        label->SetWrapping(c.wrap);
        label->SetAlignment(TextAnchor::UpperLeft);
        EXPECT_EQ(LineTexts(label), c.lines);
        EXPECT_EQ(label->fits(), c.fits);
    }
}

TEST_F(LabelTest, PlacesLinesByAlignment) {
    world.SetService<engine::FontMetrics>(std::make_unique<FixedMetrics>());
    // "abc" is 30 wide and one 20-high line (ascent 15) in a 100 x 60 box.
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    // Upper: the line's top is at 60, so the baseline is 60 - 15 = 45. Middle: 40 of height is
    // left over, half of it above, which gives 60 - 20 - 15 = 25, and x is (100 - 30) / 2 = 35.
    // Lower: the line's top is at 20, so the baseline is 5, and x is 100 - 30 = 70.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 45},
        {TextAnchor::MiddleCenter, 35, 25},
        {TextAnchor::LowerRight, 70, 5},
    };
    for (const Case& c : cases) {
        Label* label = MakeLabel(100, 60, "abc");
        label->SetAlignment(c.anchor);
        // Stops the test before runs()[0] is read from an empty list.
        ASSERT_EQ(label->runs().size(), 1u);
        EXPECT_FLOAT_EQ(label->runs()[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(label->runs()[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    }
}

TEST_F(LabelTest, TruncateDropsLinesBelowTheBox) {
    world.SetService<engine::FontMetrics>(std::make_unique<FixedMetrics>());
    Label* label = MakeLabel(30, 45, "aaa bbb ccc");
    label->SetAlignment(TextAnchor::UpperLeft);
    // Three lines need 60 in a box 45 high, and before Truncate is set all of them are kept.
    // Truncating leaves the two that end at 40; the third would reach 60.
    EXPECT_EQ(LineTexts(label), "aaa|bbb|ccc");
    label->SetOverflow(engine::TextOverflow::Truncate);
    EXPECT_EQ(LineTexts(label), "aaa|bbb");
}

TEST_F(LabelTest, BestFitTakesTheLargestSizeThatFits) {
    // The estimate: 0.55 em per character, lines 1.2 em high.
    Label* label = MakeLabel(200, 50, "abcdefghij", 72);
    label->SetBestFit(true);
    label->SetBestFitRange(10, 80);
    // One size up fails: 10 x 0.55 x 37 = 203.5. The height is no limit, as 36 x 1.2 = 43.2 stays
    // below 50. The size of 72 given at creation does not decide the result.
    EXPECT_EQ(label->resolvedFontSize(), 36.0f);  // 10 x 0.55 x 36 = 198 wide
    EXPECT_TRUE(label->fits());

    // A long word is never broken while a smaller size keeps it whole.
    label->SetText("Einstellungen");
    // The extra height would leave room for a larger font with the word split over two lines, so
    // only the rule against breaking words holds the size down: 13 x 0.55 em is 193.05 wide at 27
    // and 200.2 at 28.
    label->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    EXPECT_LE(13 * 0.55f * label->resolvedFontSize(), 200.0f);
    EXPECT_EQ(label->lineCount(), 1u);

    // Nothing fits: the smallest size.
    label->SetText(std::string(100, 'x'));
    // At size 10 the word is still 100 x 5.5 = 550 wide and has to be broken, so fits() stays
    // false.
    EXPECT_EQ(label->resolvedFontSize(), 10.0f);
    EXPECT_FALSE(label->fits());
}

TEST_F(LabelTest, LaysOutAgainOnlyWhenTextStyleOrSizeChange) {
    auto owned = std::make_unique<FixedMetrics>();
    // The world takes ownership below, so plain pointers are kept first to read the counters and
    // commands later.
    FixedMetrics* metrics = owned.get();
    world.SetService<engine::FontMetrics>(std::move(owned));
    auto recorder = std::make_unique<RecordingRenderer>();
    RecordingRenderer* renderer = recorder.get();
    world.SetService<engine::Renderer>(std::move(recorder));
    Label* label = MakeLabel(300, 100, "steady text");
    Frame();
    int after = metrics->calls;
    EXPECT_GT(after, 0);
    Frame();
    Frame();
    EXPECT_EQ(metrics->calls, after);
    // Three frames leave one command, so the recorder holds the latest frame only. The assertion
    // also guards the access to commands[0] at the end.
    ASSERT_EQ(renderer->commands.size(), 1u);

    label->SetText("changed");
    Frame();
    EXPECT_GT(metrics->calls, after);
    // Takes a new baseline, so that the next comparison sees only the calls caused by the resize.
    after = metrics->calls;
    label->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    Frame();
    EXPECT_GT(metrics->calls, after);
    after = metrics->calls;
    label->color = engine::Color(1, 0, 0);  // colour is applied when drawing
    Frame();
    EXPECT_EQ(metrics->calls, after);
    EXPECT_EQ(renderer->commands[0].color, engine::Color(1, 0, 0));
}

TEST_F(LabelTest, ReportsItsTextSizeToLayout) {
    world.SetService<engine::FontMetrics>(std::make_unique<FixedMetrics>());
    Label* label = MakeLabel(50, 10, "aaa bbb", 20);
    label->CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(label->preferredWidth(), 70.0f);  // one line, unwrapped
    // At width 50 the text wraps into "aaa" and "bbb", two lines of 20. The box height of 10 has
    // no influence.
    label->CalculateLayoutInputVertical();
    EXPECT_FLOAT_EQ(label->preferredHeight(), 40.0f);  // two lines at the width it has
    label->SetText("<size=40>a</size>");
    label->CalculateLayoutInputVertical();
    // One line this time, but as high as the 40 in its size tag instead of the label's own 20.
    EXPECT_FLOAT_EQ(label->preferredHeight(), 40.0f);
}

TEST_F(LabelTest, TellsWhereACaretStandsAndWhichOffsetIsNearestAPoint) {
    world.SetService<engine::FontMetrics>(std::make_unique<FixedMetrics>());
    // Ten characters to a line of 20 units: "hello" wraps at the blank, a line break ends
    // "world foo", an empty line follows, and the text ends on a blank.
    Label* label = MakeLabel(100, 200, "hello world foo\n\nab ");
    label->SetAlignment(TextAnchor::UpperLeft);
    // "hello world" would need 110, so the first line ends at offset 5 and the next starts at 6.
    // Offset 15 is the first line break, after the nine characters of "world foo", hence x = 90.
    const struct {
        std::size_t offset;
        float x;
        std::size_t line;
    } carets[] = {
        {0, 0, 0}, {3, 30, 0}, {5, 50, 0},  // the blank it wrapped at takes no room
        {6, 0, 1}, {15, 90, 1},             // the line break ends the line
        {16, 0, 2},                         // the empty line
        {17, 0, 3}, {20, 30, 3},            // a blank at the end does take room
    };
    for (const auto& c : carets) {
        Label::Caret caret = label->CaretAt(c.offset);
        EXPECT_EQ(caret.x, c.x) << c.offset;
        EXPECT_EQ(caret.line, c.line) << c.offset;
        EXPECT_EQ(caret.top, 200.0f - 20.0f * static_cast<float>(c.line)) << c.offset;
        EXPECT_EQ(caret.bottom, caret.top - 20.0f) << c.offset;
    }
    // The nearest offset changes halfway through a character: between 30 and 40 the border is 35.
    // A point right of a line gives that line's end (5, not 6), y = 150 falls in the third line
    // (180 down to 140... 160 to 140), and points above or below the text go to the first or last
    // line.
    const struct {
        engine::Vector2 point;
        std::size_t offset;
    } points[] = {
        {{34, 195}, 3}, {{36, 195}, 4}, {{200, 195}, 5}, {{5, 150}, 16}, {{1000, -50}, 20}, {{-5, 500}, 0},
    };
    for (const auto& p : points) EXPECT_EQ(label->OffsetAt(p.point), p.offset) << p.point.x << ", " << p.point.y;
    // The end of a line leaves out the character that ended it, be it the blank at 5 or the line
    // break at 15.
    EXPECT_EQ(label->LineStart(1), 6u);
    EXPECT_EQ(label->LineEnd(1), 15u);
    EXPECT_EQ(label->LineEnd(0), 5u);
    EXPECT_EQ(label->LineStart(99), 17u) << "past the last line: the last line";

    label->SetText("<b>ab</b> cd");
    EXPECT_EQ(label->CaretAt(3).x, 30.0f) << "offsets count the shown text, markup left out";
    label->SetText("");
    label->SetAlignment(TextAnchor::MiddleCenter);
    Label::Caret empty = label->CaretAt(0);
    EXPECT_EQ(empty.x, 50.0f) << "an empty text still has a line, placed by the alignment";
    // Centred in a height of 200, a 20-high line spans 110 down to 90.
    EXPECT_EQ(empty.top, 110.0f);
    EXPECT_EQ(label->lineCount(), 0u) << "that line is only for the caret";
}

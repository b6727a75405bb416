#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FontMetrics;

// What happens to lines that do not fit the rectangle's height.
enum class TextOverflow {
    Overflow,  // shown beyond the rectangle
    Truncate,  // left out
};

// Text in a rectangle: font size, colour, alignment, wrapping, best fit and rich-text markup
// (see RichText). The text given is kept exactly as given; markup only changes how it is drawn.
// The text is laid out into lines and runs with the world's FontMetrics service (an estimate
// when there is none), again only when the text, a style setting or the rectangle's size
// changes. As a layout element it asks for the width of its longest line and, for the width
// it gets, the height of its wrapped lines.
class Label : public Graphic, public ILayoutElement {
public:
    // One piece of a line in one style. x and baseline are in reference units from the
    // rectangle's lower-left corner.
    struct Run {
        std::string text;
        float x = 0.0f;
        float baseline = 0.0f;
        float width = 0.0f;
        float lineHeight = 0.0f;
        float size = 0.0f;
        TextStyle style;  // bold and italic include the label's own
    };

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Wrapping breaks lines between words to fit the width; without it only newlines break.
    bool wrapping() const { return wrapping_; }
    void SetWrapping(bool wrap);
    TextOverflow overflow() const { return overflow_; }
    void SetOverflow(TextOverflow overflow);
    // Best fit uses the largest whole size between the two bounds at which the whole text fits
    // the rectangle without breaking a word, and the smallest when none does.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on);
    float minSize() const { return minSize_; }
    float maxSize() const { return maxSize_; }
    void SetBestFitRange(float minSize, float maxSize);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    bool italic() const { return italic_; }
    void SetItalic(bool italic);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    // Multiplies the height of every line.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // The text as the player reads it: markup removed when rich text is on.
    std::string shownText() const;

    // The laid-out text, brought up to date on each call.
    const std::vector<Run>& runs();

    // Where a text caret stands on the laid-out text: x, and the bottom and top of its line, in
    // reference units from the rectangle's lower-left corner, and the line's index. An empty
    // text has one empty line, placed by the alignment.
    struct Caret {
        float x = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        std::size_t line = 0;
    };
    // Offsets here are bytes of shownText() at code point boundaries. Blanks at the end of a
    // line that ends with a line break or the text take caret room; the blank a wrapped line
    // broke at does not.
    Caret CaretAt(std::size_t offset);
    // The offset nearest to a point in the same units: on the line at that height (the first
    // or last line when above or below the text), the boundary closest to it across.
    std::size_t OffsetAt(Vector2 point);
    // How wide plain text (no markup) is in the label's own style, at the size in use.
    float TextWidth(std::string_view plain);
    // The first and the last caret offset of a laid-out line (clamped to the last line).
    std::size_t LineStart(std::size_t line);
    std::size_t LineEnd(std::size_t line);
    // The size used: fontSize, or the one best fit chose.
    float resolvedFontSize();
    // Whether every line fits the rectangle without a broken word.
    bool fits();
    std::size_t lineCount();

    void Emit(DrawList& list, float alpha) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnEnable() override { MarkLayout(); }
    void OnDisable() override { MarkLayout(); }

private:
    struct Piece {
        enum Kind : std::uint8_t { Word, Space, Newline } kind;
        std::uint32_t span;
        std::uint32_t begin;
        std::uint32_t end;
    };
    struct Line {
        std::size_t firstRun;
        float width;
        float ascent;
        float height;
        // In the shown text: the first placed byte, the end of the placed text, and the last
        // caret offset on the line.
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t limit = 0;
        // Set once placed: the left edge and the top, from the rectangle's lower-left corner.
        float x = 0.0f;
        float top = 0.0f;
    };
    struct Result {
        float width = 0.0f;
        float height = 0.0f;
        bool fits = true;
    };

    void Changed();
    void MarkLayout();
    FontMetrics& Metrics() const;
    void Prepare() const;
    Result LayoutAt(float size, float maxWidth, bool wrap, std::vector<Run>* out) const;
    void EnsureLayout();
    // Width of shown text between two offsets, in the styles of its spans at the size in use.
    float Measure(std::size_t from, std::size_t to) const;
    const Line& LineOf(std::size_t offset) const;

    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrapping_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool bestFit_ = false;
    float minSize_ = 10.0f;
    float maxSize_ = 40.0f;
    bool bold_ = false;
    bool italic_ = false;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;

    // Caches. `version_` counts changes of the text and the style.
    std::uint64_t version_ = 1;
    mutable std::uint64_t preparedVersion_ = 0;
    mutable std::vector<TextSpan> spans_;
    mutable std::string shown_;                    // the spans' texts one after another
    mutable std::vector<std::size_t> spanStarts_;  // where each span starts in shown_
    mutable std::vector<Piece> pieces_;
    mutable std::vector<Line> lines_;
    std::vector<Run> runs_;
    std::vector<Line> placedLines_;  // the lines of runs_, kept apart from lines_, which every measuring pass reuses
    std::uint64_t laidOutVersion_ = 0;
    Vector2 laidOutSize_;
    const FontMetrics* laidOutMetrics_ = nullptr;
    float resolvedSize_ = 0.0f;
    std::size_t lineCount_ = 0;
    bool fits_ = true;
    mutable std::uint64_t preferredWidthVersion_ = 0;
    mutable float preferredWidth_ = 0.0f;
    mutable std::uint64_t preferredHeightVersion_ = 0;
    mutable float preferredHeightFor_ = -1.0f;
    mutable float preferredHeight_ = 0.0f;
};

}  // namespace engine

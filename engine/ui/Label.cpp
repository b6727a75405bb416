/*
 * Turns a string into placed, styled runs of text and answers caret and size queries on the
 * result. Prepare splits the text into spans and pieces, LayoutAt breaks the pieces into lines at
 * a given size and width, and EnsureLayout picks the size, runs the final pass and positions the
 * lines in the box. Setters raise version_ and mark the layout; cached results are compared with
 * that counter when they are next asked for. Each LayoutAt call overwrites the shared lines_, so
 * caret queries read placedLines_, which EnsureLayout fills.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Measurements are floats summed piece by piece; a line exactly as wide as its box must fit.
constexpr float kSlack = 0.01f;

// Tells the setters whether the value differed, so storing an equal one keeps the caches and asks
// for no rebuild.
template <typename T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// Raising the version makes the caches stale at once; nothing is measured again until a getter,
// Emit or a layout pass needs it.
void Label::Changed() {
    ++version_;
    MarkLayout();
}

void Label::MarkLayout() {
    // Without a rebuilder no layout exists that could depend on this label.
    if (auto* rebuilder = world().Service<LayoutRebuilder>())
        if (RectTransform* rt = rectTransform()) rebuilder->Mark(*rt);
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Changed();
}

void Label::SetFontSize(float size) { if (Assign(fontSize_, size)) Changed(); }
void Label::SetAlignment(TextAnchor alignment) { if (Assign(alignment_, alignment)) Changed(); }
void Label::SetWrapping(bool wrap) { if (Assign(wrapping_, wrap)) Changed(); }
void Label::SetOverflow(TextOverflow overflow) { if (Assign(overflow_, overflow)) Changed(); }
void Label::SetBestFit(bool on) { if (Assign(bestFit_, on)) Changed(); }
void Label::SetBold(bool bold) { if (Assign(bold_, bold)) Changed(); }
void Label::SetItalic(bool italic) { if (Assign(italic_, italic)) Changed(); }
void Label::SetRichText(bool on) { if (Assign(richText_, on)) Changed(); }
void Label::SetLineSpacing(float spacing) { if (Assign(lineSpacing_, spacing)) Changed(); }

// Bounds given in the wrong order are swapped: (40, 10) is stored as 10 to 40.
void Label::SetBestFitRange(float minSize, float maxSize) {
    if (minSize > maxSize) std::swap(minSize, maxSize);
    bool changed = Assign(minSize_, minSize);
    // Assign stands before `changed` because || stops at the first true operand: the other way
    // round, a new minimum would keep the new maximum from being stored.
    if (Assign(maxSize_, maxSize) || changed) Changed();
}

std::string Label::shownText() const {
    if (!richText_) return text_;
    Prepare();
    return shown_;
}

// The estimate is one static object, so its address stays the same and EnsureLayout can tell by
// pointer when a real service has replaced it.
FontMetrics& Label::Metrics() const {
    static ApproximateFontMetrics estimate;
    if (FontMetrics* m = gameObject().world().Service<FontMetrics>()) return *m;
    return estimate;
}

// Rebuilds the size-independent data once per version: spans, shown text and pieces. Pieces hold a
// span index and byte offsets into that span's text, so they are valid only together with the
// spans_ they were cut from.
void Label::Prepare() const {
    if (preparedVersion_ == version_) return;
    preparedVersion_ = version_;
    if (richText_) {
        RichText::Parse(text_, spans_);
    } else {
        // Plain text becomes a single span in the default style, which lets the layout code treat
        // both cases alike.
        spans_.clear();
        if (!text_.empty()) spans_.push_back(TextSpan{text_, {}});
    }
    spanStarts_.clear();
    shown_.clear();
    for (const TextSpan& span : spans_) {
        // Recorded before the text is appended: spans "ab" and "cde" start at 0 and 2.
        spanStarts_.push_back(shown_.size());
        shown_ += span.text;
    }
    pieces_.clear();
    for (std::uint32_t s = 0; s < spans_.size(); ++s) {
        const std::string& t = spans_[s].text;
        std::uint32_t i = 0;
        // Cuts a span into runs of blanks, runs of other characters and single newlines: "hi
        // you\n" gives a word, one space piece of two bytes, a word and a newline. A piece ends
        // with its span, so a word whose style changes midway becomes several neighbouring pieces.
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                // One piece per newline, so two in a row produce an empty line between them.
                pieces_.push_back({Piece::Newline, s, i, i + 1});
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            std::uint32_t j = i + 1;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ' || t[j] == '\t') == space) ++j;
            pieces_.push_back({space ? Piece::Space : Piece::Word, s, i, j});
            i = j;
        }
    }
}

// Breaks the pieces greedily into lines_ and returns the total size. Runs are written only when
// `out` is given; measuring passes hand in null. Run positions are relative to the start of their
// line until EnsureLayout moves them. Empty text gives no lines, zero size and fits = true.
Label::Result Label::LayoutAt(float size, float maxWidth, bool wrap, std::vector<Run>* out) const {
    Prepare();
    FontMetrics& m = Metrics();
    lines_.clear();
    if (out) out->clear();
    Result result;
    if (pieces_.empty()) return result;

    // Sizes set by markup scale along with the label's: with fontSize_ 40 and a trial size of 20,
    // a span of size 30 is measured at 15.
    const float ratio = fontSize_ > 0.0f ? size / fontSize_ : 1.0f;
    auto sizeOf = [&](const TextStyle& st) { return st.size > 0.0f ? st.size * ratio : size; };
    auto textOf = [&](const Piece& p) {
        return std::string_view(spans_[p.span].text).substr(p.begin, p.end - p.begin);
    };
    auto measure = [&](const Piece& p, std::string_view s) {
        const TextStyle& st = spans_[p.span].style;
        return m.Advance(s, sizeOf(st), st.bold || bold_, st.italic || italic_);
    };

    // Where a piece's text starts in the shown text: s points into its span.
    auto offsetOf = [&](const Piece& p, std::string_view s) {
        return spanStarts_[p.span] + static_cast<std::size_t>(s.data() - spans_[p.span].text.data());
    };

    Line line{0, 0.0f, 0.0f, 0.0f};
    bool lineEmpty = true;
    bool wrappedLine = false;
    // Blanks are held back here until a word follows on the same line. Those at a line's end
    // therefore add nothing to its width and do not shift its alignment.
    std::size_t pendingFirst = 0, pendingCount = 0;
    float pendingWidth = 0.0f;

    auto place = [&](const Piece& p, std::string_view s, float w) {
        TextStyle st = spans_[p.span].style;
        st.bold = st.bold || bold_;
        st.italic = st.italic || italic_;
        float sz = sizeOf(st);
        const std::size_t at = offsetOf(p, s);
        if (lineEmpty) line.begin = at;
        line.end = at + s.size();
        // The tallest style on a line sets its ascent and height, so mixed sizes share one
        // baseline.
        line.ascent = std::max(line.ascent, m.Ascent(sz));
        line.height = std::max(line.height, m.LineHeight(sz) * lineSpacing_);
        if (out) {
            // Text in the same style and size extends the previous run. The firstRun test keeps
            // the first text of a new line from joining the last run of the line above.
            if (out->size() > line.firstRun && out->back().style == st && out->back().size == sz) {
                out->back().text.append(s);
                out->back().width += w;
            } else {
                Run run;
                run.text.assign(s);
                run.x = line.width;
                run.width = w;
                run.size = sz;
                run.style = st;
                out->push_back(std::move(run));
            }
        }
        line.width += w;
        lineEmpty = false;
    };
    // A line that is still empty starts at `next`: just after the line break that ended the
    // line before.
    std::size_t next = 0;
    auto endLine = [&](bool wrapped, std::size_t limit) {
        // A line without placed text takes its height from the label's own size, so blank lines
        // still take up room.
        if (line.height <= 0.0f) {
            line.height = m.LineHeight(size) * lineSpacing_;
            line.ascent = m.Ascent(size);
        }
        if (lineEmpty) line.begin = line.end = next;
        // At a wrap the caret stops after the last placed text, leaving out the dropped blank.
        // Otherwise the limit reaches the newline or the end of the text, which includes trailing
        // blanks.
        line.limit = wrapped ? line.end : limit;
        lines_.push_back(line);
        result.width = std::max(result.width, line.width);
        result.height += line.height;
        // The next line's runs begin where `out` ends now; EnsureLayout uses this index as the end
        // of the current line's runs.
        line = Line{out ? out->size() : 0, 0.0f, 0.0f, 0.0f};
        lineEmpty = true;
        wrappedLine = wrapped;
        pendingCount = 0;
        pendingWidth = 0.0f;
    };

    std::size_t i = 0;
    while (i < pieces_.size()) {
        const Piece& p = pieces_[i];
        if (p.kind == Piece::Newline) {
            // The newline's own offset is the last caret stop of the line it ends, and the next
            // line starts one byte later.
            const std::size_t at = offsetOf(p, textOf(p));
            endLine(false, at);
            next = at + 1;
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            // A line that wrapped does not start with the blank it wrapped at.
            if (!(wrappedLine && lineEmpty)) {
                if (pendingCount == 0) pendingFirst = i;
                ++pendingCount;
                pendingWidth += measure(p, textOf(p));
            }
            ++i;
            continue;
        }
        // A word may cross style changes ("<b>6</b>7"): it is measured and moved as one.
        std::size_t j = i;
        float wordWidth = 0.0f;
        for (; j < pieces_.size() && pieces_[j].kind == Piece::Word; ++j) wordWidth += measure(pieces_[j], textOf(pieces_[j]));

        // Tests the blanks and the whole word together. At a width of 100, a line of 60 with a
        // blank of 5 and a word of 40 comes to 105, so the word moves down and endLine discards
        // the blank.
        if (wrap && !lineEmpty && line.width + pendingWidth + wordWidth > maxWidth + kSlack) {
            endLine(true, 0);
        } else {
            for (std::size_t k = pendingFirst; k < pendingFirst + pendingCount; ++k) {
                const Piece& sp = pieces_[k];
                place(sp, textOf(sp), measure(sp, textOf(sp)));
            }
            pendingCount = 0;
            pendingWidth = 0.0f;
        }

        // Checked again because the word may now stand on a fresh line, or after leading blanks,
        // and still be too wide.
        if (wrap && line.width + wordWidth > maxWidth + kSlack) {
            // Too long for a line of its own: break it between characters.
            result.fits = false;
            for (std::size_t k = i; k < j; ++k) {
                std::string_view s = textOf(pieces_[k]);
                for (std::size_t c = 0; c < s.size();) {
                    // Advances by whole code points, so a multi-byte character is never split
                    // between lines.
                    std::size_t next = utf8::Next(s, c);
                    std::string_view ch = s.substr(c, next - c);
                    float w = measure(pieces_[k], ch);
                    // An empty line accepts its character even when that is wider than the box, so
                    // narrow boxes produce no empty lines here.
                    if (!lineEmpty && line.width + w > maxWidth + kSlack) endLine(true, 0);
                    place(pieces_[k], ch, w);
                    c = next;
                }
            }
        } else {
            for (std::size_t k = i; k < j; ++k) place(pieces_[k], textOf(pieces_[k]), measure(pieces_[k], textOf(pieces_[k])));
        }
        i = j;
    }
    // Closes the last line, which no newline ended. Text ending in a newline gets an empty line
    // from this: "a\n" has two lines.
    endLine(false, spanStarts_.empty() ? 0 : spanStarts_.back() + spans_.back().text.size());
    if (result.width > maxWidth + kSlack) result.fits = false;
    return result;
}

// Redoes the layout when the version, the box size or the metrics object differs from the last
// time. The caret queries and run getters call it first, since they read what it leaves in
// placedLines_, runs_ and resolvedSize_.
void Label::EnsureLayout() {
    RectTransform* rt = rectTransform();
    Vector2 box = rt ? rt->rect().size() : Vector2{};
    const FontMetrics* metrics = &Metrics();
    if (laidOutVersion_ == version_ && box == laidOutSize_ && metrics == laidOutMetrics_) return;
    laidOutVersion_ = version_;
    laidOutSize_ = box;
    laidOutMetrics_ = metrics;

    float size = fontSize_;
    if (bestFit_) {
        // Only whole sizes inside the bounds are tried: 10.5 to 40 searches 11 to 40.
        int lo = static_cast<int>(std::ceil(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
        // Kept when no tried size fits.
        size = std::max(1.0f, minSize_);
        // Binary search, relying on smaller sizes fitting wherever a larger one does. For 10 to 40
        // it tries 25 first, then 33 if that fits or 17 if not, and needs at most five passes.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            Result r = LayoutAt(static_cast<float>(mid), box.x, wrapping_, nullptr);
            if (r.fits && r.height <= box.y + kSlack) {
                size = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    resolvedSize_ = size;
    // The search leaves the lines of its last trial in lines_, which need not be the chosen size,
    // so this pass lays the text out again and fills runs_.
    Result r = LayoutAt(size, box.x, wrapping_, &runs_);
    fits_ = r.fits && r.height <= box.y + kSlack;
    lineCount_ = lines_.size();

    const float fx = AnchorFractionX(alignment_);
    // y points up. In a box 100 high, a block of 40 centred vertically has its top at 70; a block
    // of 140 has it at 120 and sticks out equally above and below.
    const float top = box.y - AnchorFractionFromTop(alignment_) * (box.y - r.height);
    float y = top;
    std::size_t kept = 0;
    placedLines_.clear();
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        std::size_t end = l + 1 < lines_.size() ? lines_[l + 1].firstRun : runs_.size();
        // A line has to lie inside with both its top and its bottom; Truncate drops partly visible
        // lines whole.
        bool inside = y <= box.y + kSlack && y - line.height >= -kSlack;
        bool keep = overflow_ == TextOverflow::Overflow || inside;
        float x0 = fx * (box.x - line.width);
        // Dropped lines are recorded too, so carets can still be located on truncated text.
        placedLines_.push_back(line);
        placedLines_.back().x = x0;
        placedLines_.back().top = y;
        for (std::size_t k = line.firstRun; k < end; ++k) {
            if (!keep) continue;
            Run& run = runs_[k];
            run.x += x0;
            run.baseline = y - line.ascent;
            run.lineHeight = line.height;
            // Kept runs slide down over dropped ones in order, and the resize below cuts off the
            // rest. The test avoids moving a run onto itself.
            if (kept != k) runs_[kept] = std::move(run);
            ++kept;
        }
        y -= line.height;
    }
    runs_.resize(kept);
    if (placedLines_.empty()) {
        // Nothing to lay out still has a line for a caret to stand on.
        Line empty{0, 0.0f, Metrics().Ascent(size), Metrics().LineHeight(size) * lineSpacing_};
        empty.x = fx * box.x;
        empty.top = box.y - AnchorFractionFromTop(alignment_) * (box.y - empty.height);
        placedLines_.push_back(empty);
    }
}

// Needs a current layout, since it uses resolvedSize_ and the spans. It clips the range to each
// span and measures the parts in their own styles: with spans "ab" and "cde", offsets 1 to 4
// measure "b" and then "cd".
float Label::Measure(std::size_t from, std::size_t to) const {
    FontMetrics& m = Metrics();
    const float ratio = fontSize_ > 0.0f ? resolvedSize_ / fontSize_ : 1.0f;
    float width = 0.0f;
    for (std::size_t s = 0; s < spans_.size() && from < to; ++s) {
        const std::size_t start = spanStarts_[s], stop = start + spans_[s].text.size();
        if (stop <= from) continue;
        const std::size_t a = std::max(from, start), b = std::min(to, stop);
        if (a >= b) break;
        const TextStyle& st = spans_[s].style;
        const float size = st.size > 0.0f ? st.size * ratio : resolvedSize_;
        width += m.Advance(std::string_view(spans_[s].text).substr(a - start, b - a), size, st.bold || bold_, st.italic || italic_);
        from = b;
    }
    return width;
}

const Label::Line& Label::LineOf(std::size_t offset) const {
    // The last line starting at or before the offset: a boundary shared by a wrapped line's
    // end and the next line's start belongs to the next line.
    std::size_t l = 0;
    while (l + 1 < placedLines_.size() && placedLines_[l + 1].begin <= offset) ++l;
    return placedLines_[l];
}

Label::Caret Label::CaretAt(std::size_t offset) {
    EnsureLayout();
    const Line& line = LineOf(offset);
    // Offsets inside dropped blanks move back to the line's end. If "ab  cd" wraps at its two
    // blanks, the lines cover 0 to 2 and 4 to 6, so offset 3 becomes 2.
    offset = std::clamp(offset, line.begin, line.limit);
    Caret caret;
    caret.x = line.x + Measure(line.begin, offset);
    caret.top = line.top;
    caret.bottom = line.top - line.height;
    // LineOf returns a reference into placedLines_, so the pointer difference is the line's index.
    caret.line = static_cast<std::size_t>(&line - placedLines_.data());
    return caret;
}

std::size_t Label::OffsetAt(Vector2 point) {
    EnsureLayout();
    std::size_t l = 0;
    while (l + 1 < placedLines_.size() && point.y < placedLines_[l].top - placedLines_[l].height) ++l;
    const Line& line = placedLines_[l];
    std::string_view shown = shown_;
    std::size_t best = line.begin;
    float bestDistance = std::abs(point.x - line.x);
    for (std::size_t at = line.begin; at < line.limit;) {
        at = utf8::Next(shown, at);
        // Each boundary is measured from the line's start, exactly as CaretAt does, so both agree
        // on where a boundary lies. On a tie the earlier offset wins.
        float distance = std::abs(point.x - (line.x + Measure(line.begin, at)));
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

float Label::TextWidth(std::string_view plain) {
    EnsureLayout();
    return Metrics().Advance(plain, resolvedSize_, bold_, italic_);
}

std::size_t Label::LineStart(std::size_t line) {
    EnsureLayout();
    // EnsureLayout leaves at least one placed line, so size() - 1 cannot wrap around.
    return placedLines_[std::min(line, placedLines_.size() - 1)].begin;
}

std::size_t Label::LineEnd(std::size_t line) {
    EnsureLayout();
    return placedLines_[std::min(line, placedLines_.size() - 1)].limit;
}

// The reference shows the cached vector itself, so a later layout changes its contents.
const std::vector<Label::Run>& Label::runs() {
    EnsureLayout();
    return runs_;
}

float Label::resolvedFontSize() {
    EnsureLayout();
    return resolvedSize_;
}

bool Label::fits() {
    EnsureLayout();
    return fits_;
}

std::size_t Label::lineCount() {
    EnsureLayout();
    return lineCount_;
}

void Label::Emit(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    EnsureLayout();
    Rect sr = rt->screenRect();
    Vector2 scale = rt->lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps widths, heights and font
    // size positive.
    scale = {std::abs(scale.x), std::abs(scale.y)};
    const Color tinted = drawColor();
    for (const Run& run : runs_) {
        if (run.text.empty()) continue;
        Color c = tinted;
        if (run.style.hasColor) {
            // Markup sets the colour; the label's alpha and tint still fade it.
            c = run.style.color * tint();
            c.a *= color.a;
        }
        c.a *= alpha;
        DrawCommand& d = list.Add(DrawKind::Text);
        // The rectangle's y is the run's baseline, not the bottom of its line.
        d.rect = {sr.x + run.x * scale.x, sr.y + run.baseline * scale.y, run.width * scale.x, run.lineHeight * scale.y};
        d.color = c;
        d.text = run.text;
        d.fontPixels = run.size * scale.y;
        d.bold = run.style.bold;
        d.italic = run.style.italic;
    }
}

void Label::CalculateLayoutInputHorizontal() { (void)preferredWidth(); }
void Label::CalculateLayoutInputVertical() { (void)preferredHeight(); }

// Without wrapping and with infinite width only newlines break, so this is the widest paragraph.
// It is measured at fontSize_ even when best fit is on.
float Label::preferredWidth() const {
    if (preferredWidthVersion_ != version_) {
        preferredWidthVersion_ = version_;
        preferredWidth_ = LayoutAt(fontSize_, std::numeric_limits<float>::infinity(), false, nullptr).width;
    }
    return preferredWidth_;
}

// Depends on the current width as well as the version, so a parent has to settle the width before
// it asks for the height.
float Label::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    if (preferredHeightVersion_ != version_ || preferredHeightFor_ != width) {
        preferredHeightVersion_ = version_;
        preferredHeightFor_ = width;
        preferredHeight_ = LayoutAt(fontSize_, width, wrapping_, nullptr).height;
    }
    return preferredHeight_;
}

}  // namespace engine

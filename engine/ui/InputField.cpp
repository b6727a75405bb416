/*
 * Edits a UTF-8 string through a byte-offset caret and mirrors it into child labels that it builds
 * on first need. Typing, keys and setters change text_ and caret_, then end in Changed, which
 * refreshes and notifies, or in Refresh alone. Refresh splices the composition in at the caret,
 * switches the placeholder and scrolls the text label. Drawing and pointer presses later use
 * windowStart_ to convert between offsets in the label and in the whole text. Focus goes through
 * the UI system's selection when there is one, and OnSelect and OnDeselect start and stop the
 * editing.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Draws the caret and the composition's underline over the text. It measures at drawing time,
// after the frame's layout, so both stand exactly where the text is drawn.
class InputFieldCaret : public Graphic {
public:
    Ref<InputField> field;

    void Emit(DrawList& list, float alpha) override {
        InputField* f = field.Get();
        Label* label = f ? f->textLabel_.Get() : nullptr;
        RectTransform* rt = label ? label->rectTransform() : nullptr;
        if (!rt) return;
        const Rect sr = rt->screenRect();
        // A mirrored transform has a negative scale; the absolute value keeps the panel sizes
        // positive.
        const Vector2 scale{std::abs(rt->lossyScale().x), std::abs(rt->lossyScale().y)};
        auto panel = [&](float x, float y, float w, float h, Color c) {
            DrawCommand& d = list.Add(DrawKind::Panel);
            d.rect = {sr.x + x * scale.x, sr.y + y * scale.y, w * scale.x, h * scale.y};
            c.a *= alpha;
            d.color = c;
        };
        // Offsets in the label's text: the shown text from where its stretch starts.
        const std::size_t start = f->windowStart_, shown = label->text().size();
        // Offsets outside the label's stretch are pinned to its edges, which also keeps the
        // unsigned subtraction from wrapping. With start 100 and 50 bytes shown, 90 gives 0, 120
        // gives 20 and 170 gives 50.
        auto local = [&](std::size_t offset) { return std::clamp(offset, start, start + shown) - start; };
        if (!f->composition_.empty()) {
            const Label::Caret from = label->CaretAt(local(f->caret_));
            const Label::Caret to = label->CaretAt(local(f->caret_ + f->composition_.size()));
            // A composition that wraps gets one underline per line: the first starts at the caret,
            // the last stops at the composition's end, and lines between run their full length.
            for (std::size_t line = from.line; line <= to.line; ++line) {
                const float x0 = line == from.line ? from.x : label->CaretAt(label->LineStart(line)).x;
                const Label::Caret end = line == to.line ? to : label->CaretAt(label->LineEnd(line));
                const float height = end.top - end.bottom;
                panel(x0, end.bottom + height * 0.12f, end.x - x0, std::max(2.0f, height * 0.05f), f->compositionColor);
            }
        }
        if (f->caretVisible()) {
            const Label::Caret c = label->CaretAt(local(f->shownCaret()));
            const float height = c.top - c.bottom;
            panel(c.x, c.bottom + height * 0.1f, f->caretWidth, height * 0.8f, f->caretColor);
        }
    }
};

namespace {

constexpr float kOutline = 3.0f;
constexpr float kRadius = 24.0f;

// The anchors sit on the parent's corners, so the child follows its size. An inset of 20 in a 300
// by 80 parent leaves 260 by 40.
RectTransform* StretchedChild(GameObject& parent, const char* name, float inset) {
    GameObject* go = parent.world().CreateObject(name, &parent);
    auto rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}

// Rich text is off so that a byte offset in the label means the same byte in the field's text;
// caret placement and hit testing rely on that. Wrapping and alignment are left to ApplyLineType.
Label* MakeLabel(GameObject& parent, const char* name, Color color) {
    auto label = StretchedChild(parent, name, 0)->gameObject().AddComponent<Label>();
    label->color = color;
    label->raycastTarget = false;
    label->SetRichText(false);
    label->SetBestFit(false);
    label->SetOverflow(TextOverflow::Overflow);
    label->SetFontSize(40);
    return label;
}

// Callers pass limits far above the text's length, so this relies on OffsetOf stopping at the end
// of the string; a larger result would make resize pad the text.
std::size_t Cut(std::string& text, std::size_t codePoints) {
    text.resize(utf8::OffsetOf(text, codePoints));
    return text.size();
}

}  // namespace

// ---- parts ----------------------------------------------------------------------------------

void InputField::EnsureParts() {
    // area_ doubles as the mark that the parts exist, so repeated calls cost one test.
    if (area_) return;
    GameObject& go = gameObject();
    if (!GetComponent<RectTransform>()) go.AddComponent<RectTransform>();
    Image* frame = GetComponent<Image>();
    // An Image already on the object keeps its look and radius. Its colour is taken over here and
    // set again by each Refresh.
    if (!frame) {
        frame = go.AddComponent<Image>();
        frame->look = ImageLook::Rounded;
        frame->cornerRadius = kRadius;
    }
    frame->color = outlineColor;
    frame_ = frame;

    auto fill = StretchedChild(go, "Fill", kOutline)->gameObject().AddComponent<Image>();
    fill->look = ImageLook::Rounded;
    // The fill lies 3 units inside the frame, so its radius is 24 - 3 = 21 and the outline keeps
    // an even width around the corners.
    fill->cornerRadius = kRadius - kOutline;
    fill->raycastTarget = false;
    fill_ = fill;

    RectTransform* area = StretchedChild(go, "TextArea", padding_);
    area->gameObject().AddComponent<RectMask>();
    area_ = area;
    placeholder_ = MakeLabel(area->gameObject(), "Placeholder", Color::Hex(0x8D99AE));
    placeholder_->SetItalic(true);
    textLabel_ = MakeLabel(area->gameObject(), "Text", Color::Hex(0x2B2D42));
    auto caret = StretchedChild(area->gameObject(), "Caret", 0)->gameObject().AddComponent<InputFieldCaret>();
    caret->raycastTarget = false;
    caret->field = this;
    ApplyLineType();
}

Label* InputField::textComponent() {
    EnsureParts();
    return textLabel_.Get();
}

Label* InputField::placeholder() {
    EnsureParts();
    return placeholder_.Get();
}

Image* InputField::fill() {
    EnsureParts();
    return fill_.Get();
}

RectTransform* InputField::textArea() {
    EnsureParts();
    return area_.Get();
}

const std::string& InputField::placeholderText() const {
    // The function returns a reference and, being const, cannot build the parts, so the empty
    // result needs a string that outlives the call.
    static const std::string none;
    return placeholder_ ? placeholder_->text() : none;
}

void InputField::SetPlaceholderText(std::string_view text) { placeholder()->SetText(text); }

void InputField::SetPadding(float padding) {
    // Stored before textArea(), so that parts built by that call already use the new padding. The
    // two offsets below serve parts that existed before.
    padding_ = padding;
    RectTransform* area = textArea();
    area->SetOffsetMin({padding, padding});
    area->SetOffsetMax({-padding, -padding});
}

void InputField::ApplyLineType() {
    for (Label* label : {textLabel_.Get(), placeholder_.Get()}) {
        if (!label) continue;
        label->SetWrapping(multiLine());
        label->SetAlignment(multiLine() ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft);
    }
}

// ---- the text -------------------------------------------------------------------------------

std::string InputField::Clean(std::string_view raw, bool keepBreaks) {
    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        std::uint32_t cp = 0;
        // On malformed bytes nothing is appended. The loop counts on Take shortening raw in that
        // case too, or it would not end.
        if (!utf8::Take(raw, cp)) continue;
        // "a\r\nb" drops the CR and keeps the LF, while "a\rb" turns the CR itself into an LF, so
        // both give one break.
        if (cp == '\r') {
            if (!raw.empty() && raw.front() == '\n') continue;  // CR LF: the LF is the break
            cp = '\n';
        }
        if (cp == '\n') {
            if (keepBreaks) out += '\n';
            continue;
        }
        // Drops the control characters below space, a tab included, and those from 0x7F to 0x9F.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        utf8::Append(out, cp);
    }
    return out;
}

void InputField::Assign(std::string_view text, bool notify) {
    std::string clean = Clean(text, multiLine());
    Cut(clean, capacity());
    caret_ = clean.size();
    // Equal text raises no event, so a listener that sets the same value again does not start an
    // endless round. The caret still goes to the end.
    if (clean == text_) {
        Refresh();
        return;
    }
    text_ = std::move(clean);
    if (notify) Changed();
    else Refresh();
}

void InputField::SetText(std::string_view text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

void InputField::SetLineType(LineType type) {
    if (lineType_ == type) return;
    lineType_ = type;
    // The label gets its new wrapping before Changed measures it. Text without line breaks keeps
    // its value, so no event is raised and the next Update redoes the scrolling.
    ApplyLineType();
    if (!multiLine() && text_.find('\n') != std::string::npos) {
        std::size_t caretCodePoints = caretPosition();
        std::string without = text_;
        std::erase(without, '\n');
        text_ = std::move(without);
        caret_ = utf8::OffsetOf(text_, caretCodePoints);
        Changed();
    }
}

void InputField::SetCharacterLimit(std::size_t codePoints) {
    limit_ = codePoints;
    if (utf8::Count(text_) <= capacity()) return;
    Cut(text_, capacity());
    // The caret was on a character boundary and the new end is one too, so the smaller of the two
    // is still valid.
    caret_ = std::min(caret_, text_.size());
    Changed();
}

std::size_t InputField::caretPosition() const { return utf8::Count(std::string_view(text_).substr(0, caret_)); }

void InputField::SetCaretPosition(std::size_t codePoints) { MoveCaret(utf8::OffsetOf(text_, codePoints)); }

std::size_t InputField::shownCaret() const {
    // The composition is spliced in at caret_, so its own cursor adds to it: caret_ 5 with the
    // cursor 3 bytes in gives 8.
    return caret_ + utf8::OffsetOf(composition_, utf8::Count(std::string_view(composition_).substr(0, compositionCursor_)));
}

void InputField::Insert(std::string_view raw) {
    std::string clean = Clean(raw, multiLine());
    const std::size_t used = utf8::Count(text_);
    // Only the room left is filled: with a limit of 10 and 8 used, a paste of 5 keeps its first 2
    // characters. A full field leaves nothing to insert, and no event is raised.
    Cut(clean, used < capacity() ? capacity() - used : 0);
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    Changed();
}

void InputField::Erase(std::size_t from, std::size_t to) {
    // An empty range is no edit and raises no event. Both offsets must lie on character
    // boundaries, as the callers get them from utf8::Previous and utf8::Next.
    if (from >= to) return;
    text_.erase(from, to - from);
    caret_ = from;
    Changed();
}

void InputField::MoveCaret(std::size_t offset) {
    caret_ = std::min(offset, text_.size());
    // Restarting the blink puts the caret in its visible half at once, so it can be seen while it
    // moves.
    blinkStart_ = world().time().unscaledTime();
    Refresh();
}

void InputField::Changed() {
    blinkStart_ = world().time().unscaledTime();
    // The label and scroll are brought up to date before listeners run, so a listener finds the
    // field already showing the new value.
    Refresh();
    // Listeners get their own copy: one of them may set the text again.
    const std::string value = text_;
    onValueChanged.Invoke(value);
}

// ---- focus ----------------------------------------------------------------------------------

bool InputField::caretVisible() const {
    if (!focused_) return false;
    // A period of zero or less gives a steady caret and keeps fmod from dividing by zero.
    if (caretBlinkPeriod <= 0.0f) return true;
    // With a period of 1 second, 2.3 seconds after the last restart the phase is 0.3, so the caret
    // shows; at 2.7 it is hidden.
    const double phase = std::fmod(world().time().unscaledTime() - blinkStart_, static_cast<double>(caretBlinkPeriod));
    return phase < caretBlinkPeriod * 0.5;
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    UISystem* ui = world().GetSystem<UISystem>();
    // Selecting the object leads back here through OnSelect. The direct call covers a world
    // without a UI system and an object that is selected but not editing.
    if (ui && ui->selected() != &gameObject()) ui->SetSelected(&gameObject());
    else BeginEditing();
}

void InputField::Blur() {
    UISystem* ui = world().GetSystem<UISystem>();
    if (ui && ui->selected() == &gameObject()) ui->SetSelected(nullptr);
    else EndEditing();
}

void InputField::OnSelect() { BeginEditing(); }
void InputField::OnDeselect() { EndEditing(); }

void InputField::BeginEditing() {
    // The focused_ test makes a repeated start harmless to the caret: without it, selecting again
    // would throw it to the end of the text.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = text_.size();
    blinkStart_ = world().time().unscaledTime();
    if (TextInput* input = world().Service<TextInput>())
        if (RectTransform* rt = GetComponent<RectTransform>()) input->Start(rt->screenRect());
    Refresh();
}

void InputField::EndEditing() {
    if (!focused_) return;
    // Cleared before Refresh, which then uses the idle outline and shows the text from its start.
    // The composition is discarded, not committed.
    focused_ = false;
    // Stopping text entry cancels the input method's composition on its side too.
    composition_.clear();
    compositionCursor_ = 0;
    if (TextInput* input = world().Service<TextInput>()) input->Stop();
    scroll_ = {};
    Refresh();
}

void InputField::FocusNext(bool backwards) {
    GameObject* root = nullptr;
    // Walks to the top without stopping, so the outermost canvas wins and fields in nested
    // canvases share one Tab order.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) root = o;
    if (!root) root = &gameObject();
    std::vector<InputField*> fields;
    // This field stays in the list even when it is not interactable, since its position is where
    // the step starts.
    for (InputField* f : root->GetComponentsInChildren<InputField>())
        if (f == this || f->IsInteractable()) fields.push_back(f);
    // Instance ids grow with creation.
    std::sort(fields.begin(), fields.end(), [](InputField* a, InputField* b) { return a->InstanceId() < b->InstanceId(); });
    auto at = std::find(fields.begin(), fields.end(), this);
    if (fields.size() < 2 || at == fields.end()) return;
    std::size_t i = static_cast<std::size_t>(at - fields.begin());
    // Going back adds size - 1 to stay unsigned: from field 0 of 3, (0 + 2) % 3 gives field 2.
    fields[(i + (backwards ? fields.size() - 1 : 1)) % fields.size()]->Focus();
}

// ---- input ----------------------------------------------------------------------------------

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The press selected the field just before this; an input method busy composing keeps the
    // caret where the composition is.
    if (!focused_ || !composition_.empty()) return;
    Label* label = textComponent();
    RectTransform* rt = label->rectTransform();
    const Rect sr = rt->screenRect();
    const Vector2 scale = rt->lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // With no composition the label's bytes are those of text_, shifted by windowStart_. A press
    // 60 pixels from the label's left edge at scale 2 is 30 label units in.
    MoveCaret(windowStart_ + label->OffsetAt({(e.position.x - sr.x) / scale.x, (e.position.y - sr.y) / scale.y}));
}

bool InputField::OnKey(const KeyEvent& e) {
    // True means the key was taken. Escape, key releases and keys for an unfocused field are left
    // to others.
    if (!focused_ || !e.down || e.key == Key::Escape) return false;
    // While an input method composes, the keys are its own.
    if (!composition_.empty()) return true;
    Label* label = textComponent();
    switch (e.key) {
        case Key::Left: MoveCaret(utf8::Previous(text_, caret_)); break;
        case Key::Right: MoveCaret(utf8::Next(text_, caret_)); break;
        case Key::Home:
            // Without Ctrl, a multi-line field goes to the start of the line as wrapped on screen.
            // caret_ can be handed to the label directly because windowStart_ is 0 in that mode.
            MoveCaret(multiLine() && !e.ctrl ? label->LineStart(label->CaretAt(caret_).line) : 0);
            break;
        case Key::End:
            MoveCaret(multiLine() && !e.ctrl ? label->LineEnd(label->CaretAt(caret_).line) : text_.size());
            break;
        case Key::Up:
        case Key::Down: {
            if (!multiLine()) return false;
            const Label::Caret c = label->CaretAt(caret_);
            // One unit beyond the caret's line falls into the neighbouring line, and keeping x
            // picks the character nearest to the same column.
            const float y = e.key == Key::Up ? c.top + 1.0f : c.bottom - 1.0f;
            MoveCaret(label->OffsetAt({c.x, y}));
            break;
        }
        case Key::Backspace: Erase(utf8::Previous(text_, caret_), caret_); break;
        case Key::Delete: Erase(caret_, utf8::Next(text_, caret_)); break;
        case Key::Enter:
            if (multiLine()) {
                Insert("\n");
            } else if (!e.repeat) {
                // A held Enter submits once, as repeats are skipped. The copy keeps the value
                // steady if a listener sets the text.
                const std::string value = text_;
                onSubmit.Invoke(value);
            }
            break;
        case Key::Tab: FocusNext(e.shift); break;
        case Key::Paste:
            if (Clipboard* clipboard = world().Service<Clipboard>()) Insert(clipboard->GetText());
            break;
        default:
            // Printable keys type through text input; taking them keeps the game's own key
            // bindings (digits, Space) quiet while someone types.
            break;
    }
    return true;
}

void InputField::OnTextInput(const TextInputEvent& e) {
    if (!focused_) return;
    if (e.action == TextAction::Commit) {
        // Cleared before Insert, whose Refresh would otherwise show the composition beside the
        // committed text.
        composition_.clear();
        compositionCursor_ = 0;
        Insert(e.text);
        // Insert returns early when nothing fits or the text is empty; the label must still lose
        // the old composition then.
        Refresh();
        return;
    }
    composition_ = Clean(e.text, false);
    const std::size_t count = utf8::Count(composition_);
    // The cursor is held to the cleaned text: -1 means its end, and 5 in a composition of 3 code
    // points becomes 3.
    const std::size_t cursor = e.cursor < 0 ? count : std::min<std::size_t>(static_cast<std::size_t>(e.cursor), count);
    compositionCursor_ = utf8::OffsetOf(composition_, cursor);
    blinkStart_ = world().time().unscaledTime();
    Refresh();
}

// ---- frame ----------------------------------------------------------------------------------

void InputField::Awake() {
    EnsureParts();
    // A target chosen beforehand is kept. The fill is set before the base Awake so that the base
    // finds a target in place.
    if (!targetGraphic) targetGraphic = fill_;
    Selectable::Awake();
}

void InputField::OnDisable() {
    // Editing ends before the selection is cleared, so an OnDeselect that follows finds focused_
    // false and does nothing.
    EndEditing();
    if (UISystem* ui = world().GetSystem<UISystem>(); ui && ui->selected() == &gameObject()) ui->SetSelected(nullptr);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) Blur();
    // Run each frame so that changed colours, a resized area or a new label style take effect
    // without a setter call.
    Refresh();
    if (focused_ && caretBlinkPeriod > 0.0f) {
        // The caret turns on or off at the next half period, with nothing else moving.
        const double half = caretBlinkPeriod * 0.5;
        const double phase = std::fmod(world().time().unscaledTime() - blinkStart_, static_cast<double>(caretBlinkPeriod));
        // With a period of 1, phase 0.2 wakes after 0.3 seconds to hide the caret, and phase 0.7
        // after 0.3 to show it.
        world().WakeAfter(phase < half ? half - phase : caretBlinkPeriod - phase);
    }
}

void InputField::Refresh() {
    EnsureParts();
    if (Image* frame = frame_.Get()) frame->color = focused_ ? focusedOutlineColor : outlineColor;
    Label* label = textLabel_.Get();
    if (!label) return;
    std::string shown = text_;
    // The composition appears in this copy while text_ stays as it was, and it is enough to hide
    // the placeholder.
    shown.insert(caret_, composition_);
    if (Label* hint = placeholder_.Get()) hint->SetEnabled(shown.empty());

    if (multiLine()) ScrollMultiLine(*label, shown, area_->rect().height);
    else ScrollSingleLine(*label, shown, area_->rect().width);
}

// Keeps the caret inside the area and the text against its start, and hands the label the
// stretch of text that shows.
void InputField::ScrollSingleLine(Label& label, const std::string& shown, float width) {
    const std::string_view all = shown;
    // Without focus the anchor is the text's start.
    const std::size_t anchor = focused_ ? shownCaret() : 0;
    const float anchorX = label.TextWidth(all.substr(0, anchor));
    const float end = label.TextWidth(all);
    if (focused_) {
        // With width 300, caret width 3 and the caret at 500, scroll becomes 203 and the caret
        // stands at 297, just inside the right edge.
        if (anchorX - scroll_.x > width - caretWidth) scroll_.x = anchorX - (width - caretWidth);
        if (anchorX < scroll_.x) scroll_.x = anchorX;
    }
    // After a deletion this pulls the text back so that no needless gap stays on the right; text
    // that fits gives 0.
    scroll_ = {std::clamp(scroll_.x, 0.0f, std::max(0.0f, end + caretWidth - width)), 0.0f};

    // From the anchor out to both edges, and half the width beyond them.
    std::size_t from = anchor, to = anchor;
    // Continuing those numbers, the left side needs 500 - 203 + 150 = 447 units and the right side
    // 203 + 450 - 500 = 153. Each loop stops after the character that reaches its room.
    for (float w = 0.0f, room = anchorX - scroll_.x + width * 0.5f; from > 0 && w < room;) {
        const std::size_t previous = utf8::Previous(all, from);
        w += label.TextWidth(all.substr(previous, from - previous));
        from = previous;
    }
    for (float w = 0.0f, room = scroll_.x + width * 1.5f - anchorX; to < all.size() && w < room;) {
        const std::size_t next = utf8::Next(all, to);
        w += label.TextWidth(all.substr(to, next - to));
        to = next;
    }
    windowStart_ = from;
    label.SetText(all.substr(from, to - from));
    // Measured back from the anchor as one run, so the caret keeps its place on screen even if
    // single character widths do not add up to the run's width.
    const float windowX = anchorX - label.TextWidth(all.substr(from, anchor - from));
    PlaceLabel(label, {windowX - scroll_.x, 0.0f});
}

void InputField::ScrollMultiLine(Label& label, const std::string& shown, float height) {
    windowStart_ = 0;
    label.SetText(shown);
    // Heights count upward from the area's bottom, so overflowing text has a negative bottom. With
    // a bottom of -60 the scroll may range from 0 to 60.
    const float bottom = label.CaretAt(shown.size()).bottom;
    if (focused_) {
        const Label::Caret c = label.CaretAt(shownCaret());
        // A caret whose bottom is at -40 needs a scroll of 40. The top is tested second, so it
        // wins when the line is taller than the area.
        if (c.bottom + scroll_.y < 0.0f) scroll_.y = -c.bottom;
        if (c.top + scroll_.y > height) scroll_.y = height - c.top;
    }
    scroll_ = {0.0f, std::clamp(scroll_.y, 0.0f, std::max(0.0f, -bottom))};
    PlaceLabel(label, {0.0f, scroll_.y});
}

void InputField::PlaceLabel(Label& label, Vector2 offset) {
    RectTransform* rt = label.rectTransform();
    // Both offsets move together, which shifts the label without resizing it, so its wrapping
    // holds and comparing one of them is enough. Refresh runs each frame, and an unmoved label is
    // left untouched.
    if (rt->offsetMin() == offset) return;
    rt->SetOffsetMin(offset);
    rt->SetOffsetMax(offset);
}

}  // namespace engine

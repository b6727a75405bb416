#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Label;
class RectTransform;

enum class LineType {
    SingleLine,  // one line that scrolls sideways; Enter submits
    MultiLine,   // wraps inside the field and scrolls down; Enter breaks the line
};

// A box to type text into: UTF-8 throughout, edited by whole code points.
//
// A press on the field gives it the focus (the UI system's selection) and puts the caret at the
// nearest character boundary; a press anywhere else takes the focus away, and Tab (Shift+Tab)
// hands it to the next (previous) field of the same canvas in creation order. While it has the
// focus the platform's text entry is on (TextInput service), typed text comes in as
// TextInputEvents, and keys edit: Left, Right, Home, End (Up and Down between lines of a
// multi-line field), Backspace, Delete, Paste (from the Clipboard service) and Enter. An input
// method's composition is shown underlined at the caret and becomes part of the text only when
// it is committed. The caret blinks on unscaled time, so it keeps blinking in a paused game.
//
// Whatever arrives (typed, pasted or set from code) loses what is not text: malformed UTF-8 and
// control characters, line breaks too unless the field is multi-line (CR LF and CR become LF).
// Text beyond the character limit is cut off at a whole code point.
//
// The field builds its parts under its object the first time they are needed: its own Image
// (the outline, in outlineColor or focusedOutlineColor), a rounded "Fill", and inside the padding
// a clipped "TextArea" holding the "Placeholder" and "Text" labels and the caret. Style the
// labels through placeholder() and textComponent() (size, colour, boldness); the field keeps their
// wrapping, alignment and rich text (off: typed markup is plain text) to itself.
class InputField : public Selectable,
                   public IKeyHandler,
                   public ITextInputHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // Raised with the new text after every change, from typing, pasting or SetText.
    Event<const std::string&> onValueChanged;
    // Raised with the text when Enter is pressed in a single-line field.
    Event<const std::string&> onSubmit;

    Color outlineColor = Color::Hex(0xC9D2EA);
    Color focusedOutlineColor = Color::Hex(0x6C8CFF);
    Color caretColor = Color::Hex(0x2B2D42);
    Color compositionColor = Color::Hex(0x6C8CFF);  // the underline of composed text
    float caretWidth = 3.0f;                         // reference units
    float caretBlinkPeriod = 1.0f;                   // seconds of one on-off cycle

    const std::string& text() const { return text_; }
    // Cleaned and cut to the limit as typed text is; the caret goes to the end.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    LineType lineType() const { return lineType_; }
    // Going single-line drops the text's line breaks.
    void SetLineType(LineType type);
    bool multiLine() const { return lineType_ == LineType::MultiLine; }
    // However large the limit, a field holds no more than this: a document pasted by mistake
    // stays a bounded amount of text to lay out and draw.
    static constexpr std::size_t kMaxCharacters = 10000;
    // The most code points the text may hold, 0 for kMaxCharacters. Lowering it cuts the text.
    std::size_t characterLimit() const { return limit_; }
    void SetCharacterLimit(std::size_t codePoints);

    const std::string& placeholderText() const;
    void SetPlaceholderText(std::string_view text);
    float padding() const { return padding_; }
    void SetPadding(float padding);

    // The caret, in code points from the start of the text.
    std::size_t caretPosition() const;
    void SetCaretPosition(std::size_t codePoints);
    // What an input method is composing, not yet part of text().
    const std::string& compositionText() const { return composition_; }

    bool isFocused() const { return focused_; }
    // Takes the focus (when interactable) or gives it up.
    void Focus();
    void Blur();
    // Shown at this moment: focused, and in the visible half of a blink.
    bool caretVisible() const;

    // The parts, built on first use. The text label shows text() with any composition, or of a
    // long single line only the stretch in view: read the value from text().
    Label* textComponent();
    Label* placeholder();
    Image* fill();
    RectTransform* textArea();

    void OnPointerDown(const PointerEventData& e) override;
    bool OnKey(const KeyEvent& e) override;
    void OnTextInput(const TextInputEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class InputFieldCaret;

    void EnsureParts();
    void ApplyLineType();
    // Drops what is not text; keeps line breaks (as LF) only when asked.
    static std::string Clean(std::string_view raw, bool keepBreaks);
    void Assign(std::string_view text, bool notify);
    void Insert(std::string_view raw);
    void Erase(std::size_t from, std::size_t to);
    void MoveCaret(std::size_t offset);
    void Changed();
    void BeginEditing();
    void EndEditing();
    void FocusNext(bool backwards);
    void Refresh();
    // The caret's byte offset in the shown text (the text with the composition at the caret).
    std::size_t shownCaret() const;
    std::size_t capacity() const { return limit_ > 0 && limit_ < kMaxCharacters ? limit_ : kMaxCharacters; }
    void ScrollSingleLine(Label& label, const std::string& shown, float width);
    void ScrollMultiLine(Label& label, const std::string& shown, float height);
    static void PlaceLabel(Label& label, Vector2 offset);

    std::string text_;
    std::string composition_;
    std::size_t compositionCursor_ = 0;  // bytes into composition_
    std::size_t caret_ = 0;              // bytes into text_
    std::size_t limit_ = 0;
    LineType lineType_ = LineType::SingleLine;
    float padding_ = 20.0f;
    bool focused_ = false;
    double blinkStart_ = 0.0;
    Vector2 scroll_;
    // A long single line hands its label only the stretch around what is visible: one run of
    // text wider than a texture can be is not drawn at all. Byte offset of that stretch.
    std::size_t windowStart_ = 0;

    Ref<Image> frame_;
    Ref<Image> fill_;
    Ref<RectTransform> area_;
    Ref<Label> textLabel_;
    Ref<Label> placeholder_;
};

}  // namespace engine

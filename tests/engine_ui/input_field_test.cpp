/*
 * Drives a text input field through whole frames of a small UI world and checks its text, caret,
 * focus and drawing. Helpers push text or key events and run a frame, or tap at screen points; the
 * tests then read the field, its label or the draw list. An in-memory clipboard and a headless
 * text entry are registered as world services before a field is made. Listeners on the fields
 * append to two shared lists, so a test that counts changes or submits must first clear what its
 * own setup added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

using engine::InputField;
using engine::LineType;

namespace {

// Takes every digit key, as the round's key bindings do.
class DigitCatcher : public engine::Component, public engine::IKeyHandler {
public:
    // The range check relies on Digit0 to Digit9 being consecutive key values. Returning true
    // takes the key, so handlers later in line do not get it; other keys pass on.
    bool OnKey(const engine::KeyEvent& e) override {
        bool digit = e.key >= engine::Key::Digit0 && e.key <= engine::Key::Digit9;
        if (digit) ++caught;
        return digit;
    }
    int caught = 0;
};

// Without a font the labels measure every character as 0.55 em: at the field's 40 units that is
// 22 units a character, and the screen is 1920 x 1080 at scale 1, so units are pixels.
constexpr float kChar = 22.0f;
// Space between the field's edge and its text: in a field at x 100 the first character starts at
// 120.
constexpr float kPadding = 20.0f;

class InputFieldTest : public WidgetTest {
protected:
    // Each raw pointer is taken before the move that empties its unique_ptr. The world owns the
    // services afterwards.
    InputFieldTest() {
        auto board = std::make_unique<engine::MemoryClipboard>();
        clipboard = board.get();
        world.SetService<engine::Clipboard>(std::move(board));
        auto entry = std::make_unique<engine::HeadlessTextInput>();
        textInput = entry.get();
        world.SetService<engine::TextInput>(std::move(entry));
    }

    // The position counts from the parent, or from the canvas when none is given. Fields report
    // into the same lists without their names, so a list alone does not tell which of several
    // fields changed.
    InputField* Field(const char* name, float x, float y, float w, float h, LineType type = LineType::SingleLine,
                      engine::GameObject* parent = nullptr) {
        auto field = Element(name, parent ? parent : canvas, x, y, w, h)->AddComponent<InputField>();
        field->SetLineType(type);
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onSubmit.AddListener([this](const std::string& v) { submits.push_back(v); });
        return field;
    }
    // A single-line field at (100, 100), 600 x 90, focused by a tap.
    InputField* Focused(LineType type = LineType::SingleLine) {
        // A multi-line field gets 300 units of height, room for several lines. A second call puts
        // another field on the same spot; as the later sibling it lies on top and takes the tap.
        InputField* f = Field("Field", 100, 100, 600, type == LineType::SingleLine ? 90 : 300, type);
        TapOn(f);
        return f;
    }
    void TapOn(InputField* f) {
        engine::Rect r = f->GetComponent<engine::RectTransform>()->screenRect();
        Tap(r.xMax() - 2, r.center().y);  // past the end of any short text: the caret goes last
    }
    // A commit is finished text that goes in at the caret. The frame runs before returning, so the
    // caller can check the result straight away.
    void Type(const std::string& text) {
        input->Push(engine::TextInputEvent{engine::TextAction::Commit, text});
        Frame();
    }
    // Each call replaces the composition before it, and an empty string ends it.
    void Compose(const std::string& text, int cursor = -1) {
        input->Push(engine::TextInputEvent{engine::TextAction::Compose, text, cursor});
        Frame();
    }
    // Leaves the Ctrl flag, the event's last value, false. repeat marks an event that comes from
    // holding the key down.
    void Press(engine::Key key, bool shift = false, bool repeat = false) {
        input->Push(engine::KeyEvent{key, true, repeat, shift, false});
        Frame();
    }
    engine::Rect ScreenRect(engine::Component* c) { return c->GetComponent<engine::RectTransform>()->screenRect(); }
    // The caret as drawn this frame: the narrow panel inside the text area.
    std::vector<engine::Rect> Carets(InputField* f) {
        engine::DrawList list;
        ui->BuildDrawList(world, list);
        std::vector<engine::Rect> found;
        // Width and colour pick the caret out of the other panels; the 0.01 allows for rounding.
        // The result is empty while the caret is hidden or the field lacks the focus.
        for (const auto& c : list.commands)
            if (c.kind == engine::DrawKind::Panel && c.rect.width <= f->caretWidth + 0.01f && c.color == f->caretColor)
                found.push_back(c.rect);
        return found;
    }

    engine::MemoryClipboard* clipboard = nullptr;
    engine::HeadlessTextInput* textInput = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;
};

// The steps share one field, so each starts from the text and caret the last one left, and no row
// can be moved alone. Carets count code points, not bytes: in "éł😀ß" the caret after the emoji is
// 3, although 8 bytes lie before it.
TEST_F(InputFieldTest, EditsUtf8TextByWholeCodePoints) {
    InputField* f = Focused();
    struct Step {
        const char* what;
        std::string typed;  // typed when set, else the key is pressed
        engine::Key key;
        std::string text;
        std::size_t caret;
    };
    // A letter with a combining accent is two code points: typing it moves the caret from 1 to 3,
    // and one backspace takes the accent but leaves the e.
    const Step steps[] = {
        {"type é", "é", engine::Key::Unknown, "é", 1},
        {"type łß", "łß", engine::Key::Unknown, "éłß", 3},
        {"left", "", engine::Key::Left, "éłß", 2},
        {"type an emoji inside", "😀", engine::Key::Unknown, "éł😀ß", 3},
        {"backspace takes the emoji whole", "", engine::Key::Backspace, "éłß", 2},
        {"delete takes ß whole", "", engine::Key::Delete, "éł", 2},
        {"delete at the end", "", engine::Key::Delete, "éł", 2},
        {"right at the end", "", engine::Key::Right, "éł", 2},
        {"home", "", engine::Key::Home, "éł", 0},
        {"left at the start", "", engine::Key::Left, "éł", 0},
        {"backspace at the start", "", engine::Key::Backspace, "éł", 0},
        {"delete at the start", "", engine::Key::Delete, "ł", 0},
        {"end", "", engine::Key::End, "ł", 1},
        {"type e and a combining acute", "e\xCC\x81", engine::Key::Unknown, "łe\xCC\x81", 3},
        {"backspace takes the accent alone", "", engine::Key::Backspace, "łe", 2},
        {"right after home", "", engine::Key::Home, "łe", 0},
        {"right", "", engine::Key::Right, "łe", 1},
        {"type between", "ß", engine::Key::Unknown, "łße", 2},
    };
    // Holds how many reports were seen so far. A step that alters nothing adds none and skips the
    // check of the last value; the total after the loop exposes a stray report.
    std::size_t changed = 0;
    for (const Step& s : steps) {
        if (!s.typed.empty()) Type(s.typed);
        else Press(s.key);
        EXPECT_EQ(f->text(), s.text) << s.what;
        EXPECT_EQ(f->caretPosition(), s.caret) << s.what;
        if (changes.size() > changed) {
            EXPECT_EQ(changes.back(), s.text) << s.what;
            changed = changes.size();
        }
    }
    // Five commits, two backspaces and two deletes alter the text. The two letters of "łß" arrive
    // in one commit and count once.
    EXPECT_EQ(changes.size(), 9u) << "every change of the text, and nothing else, is reported once";
    EXPECT_EQ(f->textComponent()->text(), "łße") << "the field shows what it holds";
}

// The five events wait for a single frame. In order they give "ab", "a", "ac", a caret before the
// c, and "adc". Taking the text first and the keys after would end in "abc".
TEST_F(InputFieldTest, KeysAndTextOfOneFrameApplyInTheirOrder) {
    InputField* f = Focused();
    input->Push(engine::TextInputEvent{engine::TextAction::Commit, "ab"});
    input->Push(engine::KeyEvent{engine::Key::Backspace, true, false});
    input->Push(engine::TextInputEvent{engine::TextAction::Commit, "c"});
    input->Push(engine::KeyEvent{engine::Key::Left, true, false});
    input->Push(engine::TextInputEvent{engine::TextAction::Commit, "d"});
    Frame();
    EXPECT_EQ(f->text(), "adc");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
    struct Case {
        const char* what;
        std::size_t limit;
        std::string before;
        bool paste;
        std::string added;
        std::string after;
    };
    // The limit covers the whole text, not the added part: with "abcd" and a limit of 5 there is
    // room for one, so "éfg" adds only é. What fits is kept and the rest dropped. A limit of 0
    // means none is set, yet kMaxCharacters still caps the text.
    const Case cases[] = {
        {"typing stops at the limit", 5, "abcd", false, "éfg", "abcdé"},
        {"typing at a full field changes nothing", 3, "abc", false, "d", "abc"},
        {"pasting is cut at the limit", 4, "a", true, "bcdef", "abcd"},
        {"a four-byte character fits the last place", 3, "ab", true, "😀x", "ab😀"},
        {"a two-byte character fits the last place", 2, "ł", false, "ßß", "łß"},
        {"no limit", 0, "ab", true, "cdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
        {"no limit still has a ceiling", 0, "", true, std::string(InputField::kMaxCharacters + 5, 'x'),
         std::string(InputField::kMaxCharacters, 'x')},
    };
    for (const Case& c : cases) {
        InputField* f = Focused();
        f->SetCharacterLimit(c.limit);
        f->SetText(c.before);
        // Cleared after the setup, so that only the typing or pasting below is counted.
        changes.clear();
        if (c.paste) {
            clipboard->SetText(c.added);
            Press(engine::Key::Paste);
        } else {
            Type(c.added);
        }
        EXPECT_EQ(f->text(), c.after) << c.what;
        // SetText leaves the caret at the end, so the addition is appended and the caret must
        // follow the last character kept.
        EXPECT_EQ(f->caretPosition(), engine::utf8::Count(c.after)) << c.what;
        EXPECT_EQ(changes.size(), c.after == c.before ? 0u : 1u) << c.what;
        world.DestroyImmediate(&f->gameObject());
    }

    InputField* f = Focused();
    f->SetText("Zażółć gęślą");
    // The four code points kept are six bytes, as ż and ó take two each; a cut by bytes would end
    // elsewhere.
    f->SetCharacterLimit(4);
    EXPECT_EQ(f->text(), "Zażó") << "lowering the limit cuts the text";
    f->SetText("😀😀😀😀😀");
    EXPECT_EQ(f->text(), "😀😀😀😀") << "text set from code keeps the limit too";
}

// Line breaks depend on the line type: a single-line field drops them and puts no space in their
// place, while a multi-line one keeps each as one LF, so CR LF becomes a single character.
TEST_F(InputFieldTest, PastedAndTypedTextLosesWhatIsNotText) {
    struct Case {
        const char* what;
        LineType type;
        bool paste;
        std::string in;
        std::string out;
    };
    // Bad bytes go and their valid neighbours stay. In the malformed row FF is dropped, C3 lacks
    // its second byte, E2 82 is a cut-off three-byte sequence and C0 AF is an overlong form, which
    // leaves "ok", two spaces and "fine". In the control row the escape goes but the printable
    // "[2J" stays, and C2 85 is the control code U+0085.
    const Case cases[] = {
        {"line breaks and a tab, single-line", LineType::SingleLine, true, "Hello\r\nWorld\t!", "HelloWorld!"},
        {"CR LF and CR become LF, multi-line", LineType::MultiLine, true, "one\r\ntwo\rthree\nfour", "one\ntwo\nthree\nfour"},
        {"malformed UTF-8", LineType::SingleLine, true, "\xFFok\xC3 \xE2\x82 fine\xC0\xAF", "ok  fine"},
        {"an encoded surrogate", LineType::SingleLine, true, "a\xED\xA0\x80z", "az"},
        {"typed control characters", LineType::MultiLine, false, "a\x07\x1b[2Jb\x7f\xC2\x85", "a[2Jb"},
        {"markup stays text", LineType::SingleLine, false, "<b>7</b>", "<b>7</b>"},
    };
    for (const Case& c : cases) {
        InputField* f = Focused(c.type);
        if (c.paste) {
            clipboard->SetText(c.in);
            Press(engine::Key::Paste);
        } else {
            Type(c.in);
        }
        EXPECT_EQ(f->text(), c.out) << c.what;
        // The label's shown text is compared too, so tags in the input have to appear as typed and
        // not act as markup.
        EXPECT_EQ(f->textComponent()->shownText(), c.out) << c.what;
        world.DestroyImmediate(&f->gameObject());
    }

    InputField* f = Focused();
    changes.clear();
    clipboard->SetText("");
    Press(engine::Key::Paste);
    EXPECT_TRUE(changes.empty()) << "an empty clipboard changes nothing";
    // With no clipboard service at all, the paste key must still leave the text alone.
    world.SetService<engine::Clipboard>(nullptr);
    Press(engine::Key::Paste);
    EXPECT_EQ(f->text(), "");
}

TEST_F(InputFieldTest, EnterSubmitsASingleLineFieldAndBreaksAMultiLineOne) {
    InputField* single = Focused();
    Type("7 × 8");
    Press(engine::Key::Enter);
    Press(engine::Key::Enter, false, true);  // held down: one submit only
    EXPECT_EQ(submits, std::vector<std::string>{"7 × 8"});
    EXPECT_EQ(single->text(), "7 × 8");
    EXPECT_TRUE(single->isFocused()) << "submitting leaves the focus where it is";

    // Removes the single-line field's submit, since the list is shared and the multi-line field is
    // expected to add none.
    submits.clear();
    InputField* multi = Focused(LineType::MultiLine);
    Type("Dear");
    Press(engine::Key::Enter);
    // Here the held key does count: it gives a second break, and 4 + 2 + 4 characters put the
    // caret at 10.
    Press(engine::Key::Enter, false, true);
    Type("team");
    EXPECT_EQ(multi->text(), "Dear\n\nteam");
    EXPECT_EQ(multi->caretPosition(), 10u);
    EXPECT_TRUE(submits.empty());

    multi->SetCharacterLimit(10);
    Press(engine::Key::Enter);
    EXPECT_EQ(multi->text(), "Dear\n\nteam") << "a line break counts towards the limit";
    // Changing the type also cleans text already held: both breaks go and the words join.
    multi->SetLineType(LineType::SingleLine);
    EXPECT_EQ(multi->text(), "Dearteam");
}

// Off is passed over because it is not interactable, and Elsewhere because it is on another
// canvas. That leaves the ring First, Second, Third.
TEST_F(InputFieldTest, TabMovesTheFocusThroughTheCanvasInCreationOrder) {
    InputField* first = Field("First", 100, 800, 400, 80);
    InputField* second = Field("Second", 100, 100, 400, 80);  // lower on screen, still second
    // Off and Third are placed relative to this group, so Third starts at x 600 on screen. Nesting
    // does not change its turn.
    engine::GameObject* group = Element("Group", canvas, 600, 0, 800, 800);
    InputField* off = Field("Off", 0, 0, 400, 80, LineType::SingleLine, group);
    off->SetInteractable(false);
    InputField* third = Field("Third", 0, 400, 400, 80, LineType::MultiLine, group);
    engine::GameObject* other = MakeCanvas("Other", 1);
    InputField* elsewhere = Field("Elsewhere", 1500, 900, 300, 80, LineType::SingleLine, other);

    TapOn(first);
    // Joins the names of the focused fields, so two with the focus at once would give a longer
    // name and fail the comparison.
    auto focused = [&] {
        std::string names;
        for (InputField* f : {first, second, off, third, elsewhere})
            if (f->isFocused()) names += f->name();
        return names;
    };
    // The third Tab wraps from Third to First, and the first Shift+Tab wraps back the other way.
    // Third is multi-line, yet Tab leaves it instead of typing a tab character.
    const struct {
        bool shift;
        InputField* focus;
    } steps[] = {{false, second}, {false, third}, {false, first}, {true, third}, {true, second}};
    for (const auto& s : steps) {
        Press(engine::Key::Tab, s.shift);
        EXPECT_EQ(focused(), s.focus->name());
        EXPECT_EQ(ui->selected(), &s.focus->gameObject());
    }
    EXPECT_TRUE(textInput->active());
    Press(engine::Key::Tab);
    Type("x");
    EXPECT_EQ(third->text(), "x") << "typing goes to the field that has the focus";
    EXPECT_EQ(second->text(), "");
    EXPECT_EQ(elsewhere->text(), "");
}

TEST_F(InputFieldTest, FocusComesWithATapAndGoesWithATapElsewhere) {
    auto catcher = world.CreateObject("Keys")->AddComponent<DigitCatcher>();  // created first: asked first
    InputField* f = Field("Field", 100, 100, 600, 90);
    Type("lost");
    EXPECT_EQ(f->text(), "") << "nothing is typed into a field without the focus";
    EXPECT_FALSE(textInput->active());

    TapOn(f);
    EXPECT_TRUE(f->isFocused());
    EXPECT_TRUE(textInput->active()) << "focus asks for the on-screen keyboard";
    EXPECT_EQ(textInput->area(), ScreenRect(f));
    // The digit comes once as a key and once as text. Only the text is inserted, so the field
    // holds "7" and not "77".
    Press(engine::Key::Digit7);
    Type("7");
    EXPECT_EQ(catcher->caught, 0) << "a focused field takes the keys before the game's bindings";
    EXPECT_EQ(f->text(), "7");

    Tap(1500, 900);  // on nothing
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(textInput->active());
    EXPECT_TRUE(Carets(f).empty());
    Press(engine::Key::Digit7);
    EXPECT_EQ(catcher->caught, 1);

    TapOn(f);
    // The focus is checked after a frame here, while hiding the object further down is checked
    // without one, so hiding has to end the typing at once.
    f->SetInteractable(false);
    Frame();
    EXPECT_FALSE(f->isFocused()) << "a field that stops being interactable lets the focus go";
    EXPECT_FALSE(textInput->active());
    f->SetInteractable(true);
    TapOn(f);
    f->gameObject().SetActive(false);
    EXPECT_FALSE(textInput->active()) << "hiding the field ends the typing";
    EXPECT_EQ(ui->selected(), nullptr);
}

TEST_F(InputFieldTest, ATapPutsTheCaretAtTheNearestCharacter) {
    InputField* f = Focused();
    f->SetText("abcdefgh");
    const float left = 100 + kPadding;
    const float mid = 100 + 45;
    // Text starts at 120 and caret places lie 22 apart: 164 for 2 and 186 for 3, halfway at 175.
    // So 169 gives 2 and 181 gives 3. The tap at 105 falls in the padding and gives 0; 650 is past
    // the end of the text at 296 and gives 8.
    const struct {
        float x;
        std::size_t caret;
    } taps[] = {{left + kChar * 2 + 5, 2}, {left + kChar * 3 - 5, 3}, {left - 15, 0}, {650, 8}};
    for (const auto& t : taps) {
        Tap(t.x, mid);
        EXPECT_EQ(f->caretPosition(), t.caret) << t.x;
    }

    world.DestroyImmediate(&f->gameObject());
    InputField* multi = Focused(LineType::MultiLine);
    multi->SetText("ab\ncdef\n\nxy");
    // Screen y grows upward, so lines are counted down from the top padding. The caret's own
    // height serves as the line height, and an extra half line aims at the middle of a row.
    const float top = 100 + 300 - kPadding;
    const float line = multi->textComponent()->CaretAt(0).top - multi->textComponent()->CaretAt(0).bottom;
    const struct {
        float x, y;
        std::size_t caret;
    } lines[] = {
        {left + kChar * 1 + 3, top - line * 0.5f, 1},   // first line
        {left + kChar * 9, top - line * 0.5f, 2},       // right of the first line: its end
        {left + kChar * 2 + 3, top - line * 1.5f, 5},   // second line
        {left + kChar * 2, top - line * 2.5f, 8},       // the empty third line
        {left + kChar * 1 + 3, 100 + kPadding + 1, 10}, // below the text: the last line
    };
    for (const auto& t : lines) {
        Tap(t.x, t.y);
        EXPECT_EQ(multi->caretPosition(), t.caret) << t.x << ", " << t.y;
    }
}

TEST_F(InputFieldTest, MultiLineCaretMovesByLines) {
    InputField* f = Focused(LineType::MultiLine);
    f->SetText("abc\ndefgh\nij");
    // Lines start at 0, 4 and 10, and SetText left the caret at 12. Up and Down keep the distance
    // from the line's start: 12 is two places into "ij", so Up gives 4 + 2 = 6, then 0 + 2 = 2.
    // Down on the last line stays put.
    const struct {
        engine::Key key;
        bool ctrl;
        std::size_t caret;
    } steps[] = {
        {engine::Key::Up, false, 6},      // from the end of "ij" to the same place in "defgh"
        {engine::Key::Up, false, 2},      // into "abc"
        {engine::Key::Up, false, 2},      // the first line has nothing above
        {engine::Key::End, false, 3},     // the end of the line, not of the text
        {engine::Key::Down, false, 7},
        {engine::Key::Home, false, 4},
        {engine::Key::Down, false, 10},
        {engine::Key::Down, false, 10},
        {engine::Key::End, true, 12},     // Ctrl+End: the end of the text
        {engine::Key::Home, true, 0},
    };
    for (const auto& s : steps) {
        input->Push(engine::KeyEvent{s.key, true, false, false, s.ctrl});
        Frame();
        EXPECT_EQ(f->caretPosition(), s.caret);
    }

    InputField* single = Focused();
    single->SetText("abc");
    Press(engine::Key::Up);
    EXPECT_EQ(single->caretPosition(), 3u) << "a single-line field has no lines to move between";
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretButIsNotTextUntilCommitted) {
    InputField* f = Focused();
    f->SetCharacterLimit(4);
    Type("ab");
    // Puts the caret between the letters, so the composition has text on both sides.
    Press(engine::Key::Left);
    changes.clear();
    Compose("にほ", 1);
    EXPECT_EQ(f->text(), "ab");
    EXPECT_EQ(f->compositionText(), "にほ");
    EXPECT_EQ(f->textComponent()->text(), "aにほb") << "shown at the caret";
    EXPECT_TRUE(changes.empty()) << "composing is not a change of the value";
    // Handled as ordinary editing, these two keys would delete the a and leave the caret at 0.
    Press(engine::Key::Backspace);
    Press(engine::Key::Left);
    EXPECT_EQ(f->text(), "ab") << "the input method owns the keys while it composes";
    EXPECT_EQ(f->caretPosition(), 1u);
    Compose("にほんご");  // longer than the room left: composing is not limited
    EXPECT_EQ(f->textComponent()->text(), "aにほんごb");

    // The limit of 4 less the two letters held leaves two places, so the third character is cut.
    // The commit also ends the composition and is reported once.
    Type("日本語");
    EXPECT_EQ(f->text(), "a日本b") << "the commit is typed text, limit and all";
    EXPECT_EQ(f->compositionText(), "");
    EXPECT_EQ(changes, std::vector<std::string>{"a日本b"});

    Compose("x");
    Compose("");
    EXPECT_EQ(f->textComponent()->text(), "a日本b") << "an empty composition ends it";
    Compose("y");
    Tap(1500, 900);
    EXPECT_EQ(f->compositionText(), "") << "losing the focus drops the composition";
    EXPECT_EQ(f->text(), "a日本b");
}

TEST_F(InputFieldTest, TheCaretBlinksOnRealTimeWhileTheGameIsPaused) {
    // Game time stands still, so the blinking below has to run on unscaled time.
    world.time().timeScale = 0.0f;
    InputField* f = Focused();
    auto visibleAfter = [&](float seconds) {
        // Counts frames of a sixtieth of a second, 36 for 0.6 s. The small subtraction keeps float
        // rounding from adding one more.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) Frame();
        return f->caretVisible();
    };
    EXPECT_TRUE(f->caretVisible());
    EXPECT_EQ(Carets(f).size(), 1u);
    // The checks fall about 0.6, 1.1 and 1.6 seconds after the focus, clear of the changes of a
    // caret that switches every half second.
    EXPECT_FALSE(visibleAfter(0.6f));
    EXPECT_TRUE(Carets(f).empty());
    EXPECT_TRUE(visibleAfter(0.5f));
    EXPECT_FALSE(visibleAfter(0.5f));
    Type("a");
    EXPECT_TRUE(f->caretVisible()) << "typing shows the caret at once";
}

TEST_F(InputFieldTest, LongTextScrollsSidewaysOrWrapsAndTheCaretStaysInside) {
    InputField* single = Field("Single", 100, 600, 300, 90);
    TapOn(single);
    // 43 characters of 22 units need 946, far more than the 300-wide field.
    Type("The quick brown fox jumps over the lazy dog");
    engine::Rect area = ScreenRect(single->textArea());
    // area is captured by reference, so it must be set again for each field before this check is
    // used.
    auto inside = [&](engine::Rect r) { return r.x >= area.x - 0.01f && r.xMax() <= area.xMax() + 0.01f && r.y >= area.y - 0.01f && r.yMax() <= area.yMax() + 0.01f; };
    ASSERT_EQ(Carets(single).size(), 1u);
    EXPECT_TRUE(inside(Carets(single)[0]));
    EXPECT_LT(ScreenRect(single->textComponent()).x, area.x) << "the text moved left to show the caret";
    EXPECT_EQ(single->textComponent()->lineCount(), 1u);
    Press(engine::Key::Home);
    EXPECT_EQ(ScreenRect(single->textComponent()).x, area.x);
    EXPECT_TRUE(inside(Carets(single)[0]));
    Press(engine::Key::End);
    // Forty backspaces leave "The", 66 units wide, which fits without scrolling.
    for (int i = 0; i < 40; ++i) Press(engine::Key::Backspace);
    EXPECT_EQ(ScreenRect(single->textComponent()).x, area.x) << "short text again sits at the start";

    // A very long line: its label holds only the stretch that shows, and taps and typing still
    // land where they are aimed.
    InputField* longLine = Field("Long", 100, 900, 300, 90);
    TapOn(longLine);
    std::string text;
    // Makes 2000 characters, 44000 units wide. They are ASCII, so the byte offsets used below
    // equal caret positions.
    for (int i = 0; i < 200; ++i) text += "abcdefghi ";
    Type(text);
    EXPECT_EQ(longLine->text(), text);
    EXPECT_LT(longLine->textComponent()->text().size(), 60u);
    area = ScreenRect(longLine->textArea());
    ASSERT_EQ(Carets(longLine).size(), 1u);
    EXPECT_TRUE(inside(Carets(longLine)[0]));
    // How far the text has moved left: its full width plus the caret, less the part that fits in
    // the area.
    const float scrolled = 2000 * kChar + longLine->caretWidth - area.width;
    Tap(area.x + kChar * 2 + 1, area.center().y);
    // The tap's distance from the start of the text is the scrolled amount plus its place in the
    // area. Dividing by the character width and rounding gives the nearest caret place.
    const std::size_t at = static_cast<std::size_t>(std::lround((scrolled + kChar * 2 + 1) / kChar));
    EXPECT_EQ(longLine->caretPosition(), at);
    Type("X");
    // X stands at the tapped place with the old character right after it, so typing inserts and
    // does not overwrite.
    EXPECT_EQ(longLine->text().substr(at, 2), "X" + text.substr(at, 1));
    Press(engine::Key::Home);
    EXPECT_EQ(longLine->textComponent()->text().substr(0, 10), "abcdefghi ");
    EXPECT_EQ(ScreenRect(longLine->textComponent()).x, area.x);

    InputField* multi = Field("Multi", 100, 100, 400, 200, LineType::MultiLine);
    TapOn(multi);
    // 76 characters need 1672 units in a field 400 wide, so there must be at least five lines.
    Type("The quick brown fox jumps over the lazy dog and runs far away into the woods");
    area = ScreenRect(multi->textArea());
    EXPECT_GT(multi->textComponent()->lineCount(), 3u) << "a multi-line field wraps";
    ASSERT_EQ(Carets(multi).size(), 1u);
    EXPECT_TRUE(inside(Carets(multi)[0])) << "scrolled down to the caret";
    multi->SetCaretPosition(0);
    Frame();
    EXPECT_TRUE(inside(Carets(multi)[0])) << "and back up";
}

TEST_F(InputFieldTest, DrawsARoundedBoxThePlaceholderOrTheText) {
    InputField* f = Field("Field", 100, 100, 600, 90);
    f->SetPlaceholderText("Your e-mail");
    // Runs a frame first so that the drawing is current, then splits the commands into panels and
    // texts, keeping their order.
    auto draw = [&] {
        engine::DrawList list;
        Frame();
        ui->BuildDrawList(world, list);
        std::vector<engine::DrawCommand> panels, texts;
        for (const auto& c : list.commands) {
            if (c.kind == engine::DrawKind::Panel) panels.push_back(c);
            if (c.kind == engine::DrawKind::Text) texts.push_back(c);
        }
        return std::pair{panels, texts};
    };
    auto [panels, texts] = draw();
    ASSERT_GE(panels.size(), 2u);
    // The first panel has the full size of the field and the outline's colour; later panels are
    // drawn over it.
    EXPECT_EQ(panels[0].rect, ScreenRect(f));
    EXPECT_GT(panels[0].cornerRadius, 0.0f) << "the box is rounded";
    EXPECT_EQ(panels[0].color, f->outlineColor);
    // Exactly one text: the placeholder and the content are not drawn together.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::string(texts[0].text), "Your e-mail");
    EXPECT_LT(texts[0].color.r, 0.7f) << "the placeholder is greyed";
    EXPECT_GE(texts[0].rect.x, ScreenRect(f).x + kPadding) << "text keeps inside the padding";

    TapOn(f);
    Type("me@example.org");
    std::tie(panels, texts) = draw();
    EXPECT_EQ(panels[0].color, f->focusedOutlineColor);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::string(texts[0].text), "me@example.org");
}

}  // namespace

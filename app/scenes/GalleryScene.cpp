// The gallery: every widget of the toolkit on one screen, and the popups, for looking at and for
// screenshot tests.
#include <memory>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/PopupTemplates.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Tweens.h"
#include "game/localization/GameTexts.h"

namespace app {

namespace {

using namespace ui;
using engine::Rect;
using engine::TextAnchor;

// Scrolls a raw image's texture sideways without end.
struct StripScroller : engine::Component {
    // Set by the builder after the component is added; until then Update does nothing.
    engine::Ref<engine::RawImage> strip;
    // In texture widths per second: at 0.08 one full round takes 12.5 seconds.
    float speed = 0.08f;
    void Update() override {
        if (!strip) return;
        strip->uvRect.x += speed * world().time().deltaTime();
        // Takes off one whole width instead of going back to 0, so 1.01 becomes 0.01 and the strip
        // does not jump. It also keeps the offset small, where a float still resolves the tiny
        // step of each frame.
        if (strip->uvRect.x > 1.0f) strip->uvRect.x -= 1.0f;
    }
};

// The gallery's multi-slide popup: Confirm closes it.
class GallerySlides : public VantrePopupManager::MultiSlidePopup {
public:
    // Confirming has nothing to save or start here, so it goes straight to the popup's closing
    // path.
    void OnConfirm() override { OnClose(); }
};

// A slide that lets the user on once its box is ticked.
class TickSlide : public VantrePopupManager::BaseSlide {};

// The callback fills the popup with its slides in the order they are shown: a text, the slide with
// the box, and a closing text. The middle slide is a TickSlide so that the box's listener can tell
// it when the user may go on.
engine::Prefab<GallerySlides> SlidesTemplate() {
    return popups::MultiSlideTemplate<GallerySlides>([](GallerySlides& popup, GameObject* slides) {
        popups::AddTextSlide(popup, slides, "Welcome", "A popup with three slides.\nTap <b>Next</b> to go on.");
        TickSlide* tick = popups::AddSlide<TickSlide>(popup, slides, "Ready?");
        engine::Toggle* box = MakeToggle(&tick->gameObject(), "Toggle", palette::Leaf);
        Place(&box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-260, 0}, {140, 140});
        // Unticked before the listener is added, so the slide hears only of changes made by the
        // user.
        box->SetIsOnWithoutNotify(false);
        engine::Label* text = Text(&tick->gameObject(), "Text", "Tick the box to go on.", 54, palette::Ink, TextAnchor::MiddleLeft);
        Place(&text->gameObject(), {0.5f, 0.5f}, {0, 0.5f}, {-150, 0}, {520, 160});
        // The listener keeps a Ref and tests it at each change, instead of relying on a raw
        // pointer to the slide.
        engine::Ref<TickSlide> slide(tick);
        box->onValueChanged.AddListener([slide](bool on) {
            // Passes the state both ways: taking the tick out again withdraws the permission to go
            // on.
            if (slide) slide->SetForwardConditionSatisfied(on);
        });
        popups::AddTextSlide(popup, slides, "All done", "Tap <b>Done</b> to close.");
    });
}

// A white card with a heading; returns the card.
GameObject* Section(GameObject* parent, const std::string& name, const std::string& title) {
    engine::Image* card = Panel(parent, name, palette::Paper, 40, 18);
    engine::Label* heading = Text(&card->gameObject(), "Heading", title, 44, palette::Sky, TextAnchor::MiddleLeft);
    heading->SetBold(true);
    // Tied to the card's top edge, from 16 to 84 units below it, so the heading stays 68 tall
    // whatever the card's height.
    Stretch(&heading->gameObject(), {0, 1}, {1, 1}, 36, -84, 36, 16);
    return &card->gameObject();
}

// The area of a section below its heading. The top inset of 96 leaves 12 units under the heading,
// which ends at 84; a taller heading needs a larger inset here.
GameObject* Body(GameObject* section) {
    GameObject* body = Node(section, "Body");
    Stretch(body, {0, 0}, {1, 1}, 32, 28, 32, 96);
    return body;
}

// Builds the whole screen in one pass: backdrop and strip on the canvas, then the sections on a
// safe page, then the popups and the listeners that open them. `layout` lays out the title, the
// sections and the two grids, while the other contents of a section get fixed offsets within its
// body. The listeners outlive this call, so they capture pointers and templates by value, never a
// local by reference.
void BuildGallery(engine::World& world) {
    ContentLibrary& content = Content(world);
    GameObject* canvas = MakeCanvas(world, "Canvas");
    engine::Image* backdrop = Panel(canvas, "Backdrop", palette::Sky, 0);
    Stretch(&backdrop->gameObject());
    backdrop->raycastTarget = false;

    // A slowly drifting strip of soft shapes along the bottom.
    GameObject* stripNode = Node(canvas, "Strip");
    // Spans the full width and reaches from the bottom edge to 220 units above it.
    Stretch(stripNode, {0, 0}, {1, 0}, 0, 0, 0, -220);
    auto strip = stripNode->AddComponent<engine::RawImage>();
    // Without a sprite library the strip merely has no texture; the rest of the gallery is still
    // built.
    if (auto sprites = world.Service<engine::SpriteLibrary>()) strip->texture = sprites->Get("ui/strip");
    // A width of 2 shows the texture twice side by side, and StripScroller then moves only x.
    strip->uvRect = {0, 0, 2, 1};
    strip->raycastTarget = false;
    stripNode->AddComponent<StripScroller>()->strip = strip;

    // The sections go on this page to stay clear of notches, while the backdrop and the strip,
    // made directly on the canvas, still reach the screen's edges.
    GameObject* page = SafePage(canvas);
    LayoutBinder layout(world, "gallery");

    engine::Label* title = Text(page, "Title", "Fact Sprint: widget gallery", 72, palette::Paper, TextAnchor::MiddleLeft);
    title->SetBold(true);
    layout.Lay(title);

    // Text in several sizes, styles and languages.
    GameObject* texts = Section(page, "Texts", "Labels");
    layout.Lay(texts);
    GameObject* textBody = Body(texts);
    const char* lines[] = {
        "<color=#EF476F><b>6 × 7</b></color> = 42   84 ÷ 7 = 12",
        "<size=40>Größe, Straße, Äpfel</size>",
        "<i>Très bien !</i> Zażółć gęślą jaźń",
        "<color=green>right</color> · <color=red>wrong</color> · <b>bold</b>",
        "A long line that wraps inside its box when it does not fit on one line.",
    };
    // The distance from the body's top to the next line. With the heights below and a gap of 6,
    // the five lines start at 0, 78, 134, 190 and 246.
    float y = 0;
    for (int i = 0; i < 5; ++i) {
        float size = i == 0 ? 60.0f : 38.0f;
        engine::Label* line = Text(textBody, "Line" + std::to_string(i), lines[i], size, palette::Ink, TextAnchor::MiddleLeft);
        // The last line is meant to wrap, so its box has room for two rows of size 38; the first
        // is taller for its size of 60.
        float h = i == 4 ? 92.0f : (i == 0 ? 72.0f : 50.0f);
        Stretch(&line->gameObject(), {0, 1}, {1, 1}, 0, -(y + h), 0, y);
        y += h + 6;
    }

    // Buttons in their states.
    GameObject* buttons = Section(page, "Buttons", "Buttons");
    layout.Lay(buttons);
    GameObject* buttonBody = Body(buttons);
    ButtonStyle play;
    play.face = palette::Leaf;
    play.icon = "ui/play";
    engine::Button* normal = MakeButton(buttonBody, "Play", "Play", play);
    Stretch(&normal->gameObject(), {0, 1}, {0.5f, 1}, 0, -120, 10, 0);
    ButtonStyle off;
    off.face = palette::Muted;
    engine::Button* disabled = MakeButton(buttonBody, "Disabled", "Disabled", off);
    Stretch(&disabled->gameObject(), {0.5f, 1}, {1, 1}, 10, -120, 0, 0);
    // The muted face is only a colour; this call is what makes the button refuse taps.
    disabled->SetInteractable(false);
    ButtonStyle round;
    round.face = palette::Sun;
    // One style serves all three buttons, with only the icon changing. They are 100 wide and start
    // at 0, 120 and 240, which leaves gaps of 20. The caption is empty, so the icon alone tells
    // them apart.
    for (int i = 0; i < 3; ++i) {
        const char* icons[] = {"ui/pause", "ui/settings", "ui/back"};
        round.icon = icons[i];
        round.radius = 50;
        round.iconSize = 60;
        engine::Button* b = MakeButton(buttonBody, std::string("Icon") + std::to_string(i), "", round);
        Place(&b->gameObject(), {0, 0}, {0, 0}, {i * 120.0f, 0}, {100, 100});
    }

    // Slider, toggle and the popup.
    GameObject* controls = Section(page, "Controls", "Slider, toggle, popup");
    layout.Lay(controls);
    GameObject* controlBody = Body(controls);
    // The value counts steps of 20 seconds, so the range 1 to 9 stands for 20s to 180s.
    engine::Slider* slider = MakeSlider(controlBody, "Slider", 1, 9, true, palette::Sun);
    // The right inset of 110 keeps the slider clear of the value label, which takes the last 100
    // units of the same row.
    Stretch(&slider->gameObject(), {0, 1}, {1, 1}, 0, -96, 110, 0);
    // Has to agree with the label's first text below: 3 steps are "60s". No listener writes that
    // text, as none is attached yet.
    slider->SetValueWithoutNotify(3);
    engine::Label* sliderValue = Text(controlBody, "SliderValue", "60s", 44, palette::Ink, TextAnchor::MiddleRight);
    Stretch(&sliderValue->gameObject(), {1, 1}, {1, 1}, -100, -96, 0, 0);
    slider->onValueChanged.AddListener([sliderValue](float v) { sliderValue->SetText(std::to_string(int(v) * 20) + "s"); });
    engine::Toggle* toggle = MakeToggle(controlBody, "Toggle", palette::Leaf);
    Place(&toggle->gameObject(), {0, 1}, {0, 1}, {0, -116}, {80, 80});
    // The same words as the settings panel's toggle, from the same tables.
    engine::World* w = &page->world();
    // Asks for the text at each call instead of keeping both strings. It holds the world pointer
    // by value, so the copy kept in the toggle's listener still works after this function has
    // returned.
    auto timerText = [w](bool on) {
        return on ? LocalText(*w, "settings.timer_on", "Timer On") : LocalText(*w, "settings.timer_off", "Timer Off");
    };
    // The first text is the one for "on", so it fits only while the toggle starts ticked.
    engine::Label* toggleLabel = Text(controlBody, "ToggleLabel", timerText(true), 44, palette::Ink, TextAnchor::MiddleLeft);
    // Lines up with the toggle: both start 116 below the top, and 116 plus the toggle's height of
    // 80 gives the 196.
    Stretch(&toggleLabel->gameObject(), {0, 1}, {1, 1}, 100, -196, 0, 116);
    toggle->onValueChanged.AddListener([toggleLabel, timerText](bool on) { toggleLabel->SetText(timerText(on)); });
    ButtonStyle popStyle;
    popStyle.face = palette::Grape;
    popStyle.fontSize = 40;
    engine::Button* popButton = MakeButton(controlBody, "PopupButton", "Popup", popStyle);
    // The three buttons share the bottom row, split at 0.34 and 0.66 of its width. Each side of a
    // split is inset by 8, making gaps of 16; the outer edges have none.
    Stretch(&popButton->gameObject(), {0, 0}, {0.34f, 0}, 0, 0, 8, -72);
    engine::Button* lockButton = MakeButton(controlBody, "LockButton", "Lock", popStyle);
    Stretch(&lockButton->gameObject(), {0.34f, 0}, {0.66f, 0}, 8, 0, 8, -72);
    engine::Button* slidesButton = MakeButton(controlBody, "SlidesButton", "Slides", popStyle);
    Stretch(&slidesButton->gameObject(), {0.66f, 0}, {1, 0}, 8, 0, 0, -72);

    // A grid of answer cards.
    GameObject* grid = Section(page, "Grid", "Grid");
    layout.Lay(grid);
    GameObject* gridBody = Body(grid);
    // The group is added before Lay is called on the body, so it is already there when the body is
    // laid out. The cards below therefore get no place of their own.
    gridBody->AddComponent<engine::GridLayoutGroup>();
    layout.Lay(gridBody);
    const Color cardColours[] = {palette::Berry, palette::Sun, palette::Leaf, palette::Sky, palette::Grape};
    for (int i = 0; i < 10; ++i) {
        // The five colours repeat, so cards 0 and 5 are both Berry. The labels run from 7 to 70 in
        // sevens.
        engine::Image* card = Panel(gridBody, "Card" + std::to_string(i), cardColours[i % 5], 22, 8);
        engine::Label* n = Text(&card->gameObject(), "Label", std::to_string((i + 1) * 7), 50, palette::Paper);
        n->SetBold(true);
        Stretch(&n->gameObject());
    }

    // A scroll view of thirty rows.
    GameObject* list = Section(page, "List", "Scroll view");
    layout.Lay(list);
    engine::ScrollRect* scroll = nullptr;
    // Returns the parent for the rows and hands back the scroll view through the last argument.
    // The two differ: rows go into the first, while the second is what gets stretched over the
    // body.
    GameObject* rows = MakeScrollList(Body(list), "Scroll", 10, &scroll);
    Stretch(&scroll->gameObject());
    for (int i = 1; i <= 30; ++i) {
        engine::Image* row = Panel(rows, "Row" + std::to_string(i), i % 2 ? Color::Hex(0xEEF2FF) : Color::Hex(0xFFF1E6), 18);
        // The row is given no size here; this minimum is what it tells the list's layout.
        row->gameObject().AddComponent<engine::LayoutElement>()->SetMinHeight(72);
        engine::Label* text = Text(&row->gameObject(), "Label",
                                   std::to_string(i) + " × 7 = <b>" + std::to_string(i * 7) + "</b>", 38, palette::Ink,
                                   TextAnchor::MiddleLeft);
        Stretch(&text->gameObject(), {0, 0}, {1, 1}, 24, 0, 24, 0);
    }

    // Every sound on a button.
    GameObject* sounds = Section(page, "Sounds", "Sounds");
    layout.Lay(sounds);
    GameObject* soundBody = Body(sounds);
    soundBody->AddComponent<engine::GridLayoutGroup>();
    layout.Lay(soundBody);
    const char* names[] = {"click", "right", "wrong", "multiplier_up", "multiplier_lost",
                           "tick", "round_start", "round_end", "music_menu", "music_round"};
    ButtonStyle soundStyle;
    soundStyle.face = palette::Sky;
    soundStyle.fontSize = 30;
    soundStyle.radius = 18;
    soundStyle.shadow = 6;
    // Each name serves as object name, caption and sound key alike, so a new entry in the list
    // must be a name that the content library knows.
    for (const char* name : names) {
        engine::Button* b = MakeButton(soundBody, name, name, soundStyle);
        // Gives each button its own sound, where menu buttons share the one of ClickThroughSfx.
        ClickSound(b, content.Sound(name), 0.8f);
    }

    // Text fields: a line that scrolls sideways and a box that wraps.
    GameObject* fields = Section(page, "Fields", "Text fields");
    layout.Lay(fields);
    GameObject* fieldBody = Body(fields);
    engine::InputField* name = MakeInputField(fieldBody, "Name", "Your name");
    Stretch(&name->gameObject(), {0, 1}, {1, 1}, 0, -84, 0, 0);
    engine::InputField* note = MakeInputField(fieldBody, "Note", "What do you think?", engine::LineType::MultiLine);
    // Fills the rest of the body. The name field ends 84 below the top and this box starts at 100,
    // a gap of 16.
    Stretch(&note->gameObject(), {0, 0}, {1, 1}, 0, 0, 0, 100);
    note->SetCharacterLimit(500);
    note->SetTextWithoutNotify("Zażółć gęślą jaźń! 6 × 7 = 42, and this note wraps.");

    // The popups, through the manager (the one of the start scene when there is one).
    if (!VantrePopupManager::PopUpManager::IsInitialized()) popups::AddPopUpManager(world);
    // Made once and copied into the listener, so each tap opens the popup from the same template.
    // "OK" has no action of its own, and "One more" queues a second popup. The no-break spaces
    // keep the sum from being split over two lines.
    auto info = popups::DefaultPopupTemplate({
        .title = "A default popup",
        .text = "Popups pop over everything. <b>6\u00a0×\u00a07\u00a0=\u00a042</b>",
        .buttons = {{"OK"}, {"One more", palette::Sky, [] {
                         if (auto manager = VantrePopupManager::PopUpManager::Instance())
                             manager->Queue(popups::DefaultPopupTemplate({.title = "Queued", .text = "This one waited its turn."}));
                     }}},
    });
    // The manager is looked up at the time of the tap and not kept, since there may be none by
    // then.
    popButton->onClick.AddListener([info] {
        if (auto manager = VantrePopupManager::PopUpManager::Instance()) manager->Open(info);
    });
    lockButton->onClick.AddListener([] {
        auto manager = VantrePopupManager::PopUpManager::Instance();
        if (!manager) return;
        // The first callback opens the "Unlocked" popup and looks the manager up again, because it
        // runs later than the tap. The second is left empty.
        manager->OpenParentLock(
            [] {
                if (auto m = VantrePopupManager::PopUpManager::Instance())
                    m->Open(popups::DefaultPopupTemplate({.title = "Unlocked", .text = "Welcome, grown-up!", .versionLine = false}));
            },
            {});
    });
    // Built once outside the listener, so repeated taps reuse the template instead of making its
    // slides again.
    auto slides = SlidesTemplate();
    slidesButton->onClick.AddListener([slides] {
        auto manager = VantrePopupManager::PopUpManager::Instance();
        if (!manager) return;
        GallerySlides* popup = manager->Open(slides);
        // The manager's Open only hands over the popup. Init and then the popup's own Open must
        // follow, in this order.
        popup->Init();
        popup->Open();
    });
}

}  // namespace

// Only hands over the builder under its name; nothing is made until the scene is loaded.
void RegisterGallery(engine::World& world) { world.scenes().Register("Gallery", BuildGallery); }

}  // namespace app

/*
 * Builds the popups' object trees in code and wraps each as a prefab, so that nothing exists until
 * the popup manager asks for it. Each popup starts from a common shell: a hidden root with the
 * animator, a backdrop, a card and the layout follower. The builder then hangs its parts on the
 * card, places each through a key such as "DefaultPopup/Card/Title", and stores it in the popup's
 * own fields, through which the popup class works with it. The root's animator, driven by the
 * "Show" flag, fades the whole popup and scales the card. Texts for players in other languages go
 * through one translating function that the popups call back.
 */
#include "app/scenes/PopupTemplates.h"

#include "app/App.h"
#include "app/scenes/Common.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Tweens.h"
#include "game/popups/Breadcrumb.h"
#include "game/popups/FinalAnimationState.h"
#include "game/localization/GameTexts.h"
#include "game/localization/MathsNotation.h"
#include "game/popups/OptionButton.h"

namespace app::popups {

namespace {

// The popups' numbers for a part built now.
TemplateLayout Numbers(engine::World& world) {
    return PartsLayout::Of(world, kLayoutFile, BuiltInLayout).Templates();
}

using namespace ui;
using engine::TextAnchor;
using namespace VantrePopupManager;

// The fade of the whole popup, which also decides whether it takes taps: a popup on its way
// in or out lets nothing through to its buttons, a hidden one lets every tap through.
engine::PropertySetter<float> PopupAlpha() {
    return [](GameObject& go, float a) {
        // An object without a group is left alone. At an alpha of 0.5, halfway in, the group
        // blocks raycasts but is not interactable, so a tap neither reaches the popup's buttons
        // nor the scene behind; at 1 both are on, at 0 both are off.
        if (auto group = go.GetComponent<engine::CanvasGroup>()) {
            group->alpha = a;
            group->blocksRaycasts = a > 0.01f;
            group->interactable = a > 0.99f;
        }
    };
}

// A lock or default-popup button; clicks sound through the effects manager.
engine::Button* PopupButtonFace(GameObject* parent, const std::string& name, const std::string& caption, Color face,
                                float fontSize = 56) {
    ButtonStyle style;
    style.face = face;
    style.fontSize = fontSize;
    engine::Button* button = MakeButton(parent, name, caption, style);
    ClickThroughSfx(button);
    return button;
}

// The close cross in a card's upper right corner.
engine::Button* CloseCross(const Shell& shell) {
    // Gives the cross its look and place but no action: the lock keeps the button in its
    // closeButton field, while the default popup adds a listener that closes it.
    ButtonStyle style;
    style.face = palette::Berry;
    style.fontSize = 88;
    style.radius = 70;
    engine::Button* close = MakeButton(shell.card, "Close", "×", style);
    ClickThroughSfx(close);
    shell.Lay(close, "Card/Close");
    return close;
}

// Header, instruction, challenge, the option buttons' grid and the validate button, shared by
// both forms of the lock.
template <typename Lock>
Lock* BuildLock(GameObject* parent, const std::string& name, std::vector<OptionDisplayText> options) {
    // Both locks lay their parts out by the shared "Lock/..." templates, whatever `name` is;
    // `name` itself only names the root and picks the options grid below.
    Shell shell = MakeShell(parent, name, "Lock");
    auto lock = shell.root->AddComponent<Lock>();
    lock->PopUpAnimator = shell.animator;
    lock->options = std::move(options);
    GameObject* card = shell.card;

    lock->closeButton = CloseCross(shell);
    engine::Label* header = Text(card, "Header", "", 76, palette::Sky);
    header->SetBold(true);
    shell.Lay(header, "Card/Header");
    lock->headerTextObject = header;
    engine::Label* instruction = Text(card, "Instruction", "", 46, palette::Ink);
    shell.Lay(instruction, "Card/Instruction");
    lock->desiredInputInstructionTextObject = instruction;
    engine::Label* challenge = Text(card, "Challenge", "", 100, palette::Grape);
    challenge->SetBold(true);
    challenge->SetWrapping(false);
    shell.Lay(challenge, "Card/Challenge");
    lock->desiredInputTextObject = challenge;

    // The buttons' grid sits between the challenge and the validate button; each form of the
    // lock has cells of its own.
    GameObject* holder = Node(card, "Options");
    holder->AddComponent<engine::GridLayoutGroup>();
    // Goes to the follower directly because shell.Lay would put "Lock/" in front. The key is the
    // lock's own instead, for example "MultiplicationLock/Card/Options".
    shell.layout->Lay(holder, name + "/Card/Options");
    lock->optionButtonHolder = holder;
    lock->optionButtonTemplate = engine::Prefab<OptionButton>([](engine::World&, GameObject* where) {
        // The "0" makes sure there is a caption label: MakeButton makes none for an empty caption,
        // and CaptionOf must find one to hand to the option as its buttonText.
        engine::Button* face = PopupButtonFace(where, "Option", "0", palette::Sky, 76);
        auto option = face->gameObject().AddComponent<NumberButton>();
        option->button = face;
        option->buttonText = CaptionOf(face);
        return option;
    });

    engine::Button* validate = PopupButtonFace(card, "Validate", "", palette::Leaf, 60);
    shell.Lay(validate, "Card/Validate");
    lock->validateInputButton = validate;
    // MakeButton makes no caption for an empty one; the lock writes its own.
    engine::Label* caption = Text(&validate->gameObject(), "Label", "", 60, ReadableOn(palette::Leaf, palette::Paper, 60));
    caption->SetBold(true);
    caption->SetWrapping(false);
    shell.Lay(caption, "Card/Validate/Label");
    lock->validateInputTextObject = caption;

    // A second animator, on the card itself. It moves only the position while the root's animator
    // drives the card's scale and the fade, so a shake and the popup's opening or closing do not
    // write the same property.
    auto shake = card->AddComponent<engine::Animator>(ShakeController());
    shake->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    lock->FailAnimator = shake;
    return lock;
}

}  // namespace

// Built once on first use and shared by all popups, hence const. The path is Hidden, Opening,
// Open, Closing, Closed, and no transition leads out of Closed, so setting "Show" again does not
// reopen a popup that has finished closing.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        const auto scale = engine::tweens::Scale();
        c->AddBool("Show");
        // The tracks name their target by its path below the root: "" is the root with the canvas
        // group, "Card" the card. Hidden holds the values Opening starts from, alpha 0 and scale
        // 0.85, so nothing jumps when the opening begins.
        c->AddState("Hidden").Track("", PopupAlpha(), 0.0f, 0.0f).Track("Card", scale, 0.85f, 0.85f);
        c->AddState("Opening", 0.25f)
            .Track("", PopupAlpha(), 0.0f, 1.0f, engine::Ease::Out)
            .Track("Card", scale, 0.85f, 1.0f, engine::Ease::BackOut);
        c->AddState("Open").Track("", PopupAlpha(), 1.0f, 1.0f).Track("Card", scale, 1.0f, 1.0f);
        c->AddState("Closing", 0.2f)
            .Track("", PopupAlpha(), 1.0f, 0.0f, engine::Ease::In)
            .Track("Card", scale, 1.0f, 0.85f, engine::Ease::In)
            .AddBehaviour<FinalAnimationState>();
        c->AddState("Closed").Track("", PopupAlpha(), 0.0f, 0.0f);
        c->AddTransition("Hidden", "Opening").WhenBool("Show", true);
        // Turning "Show" off during the quarter second of opening leads straight to Closing,
        // without passing through Open.
        c->AddTransition("Opening", "Closing").WhenBool("Show", false);
        c->AddTransition("Opening", "Open").AtEnd();
        c->AddTransition("Open", "Closing").WhenBool("Show", false);
        c->AddTransition("Closing", "Closed").AtEnd();
        return c;
    }();
    return shared;
}

std::shared_ptr<const engine::AnimatorController> ShakeController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("Play");
        // Has no track, so it does not touch the card's position; the shake has to end at 0 by
        // itself.
        c->AddState("Still");
        const float swing[] = {-30, 30, -22, 22, -12, 12, 0};
        std::vector<engine::Keyframe<Vector2>> keys{{0.0f, {0, 0}}};
        // Places the swings 0.05 s apart: -30 at 0.05 s, 30 at 0.10 s, and so on to the closing 0
        // at 0.35 s, which is also the length of the Shake state. A change to the number of swings
        // must change the loop's 7 and that length too.
        for (int i = 0; i < 7; ++i) keys.push_back({0.05f * static_cast<float>(i + 1), {swing[i], 0}, engine::Ease::InOut});
        c->AddState("Shake", 0.35f).Track("", engine::tweens::Position(), keys);
        c->AddTransition("Still", "Shake").WhenTrigger("Play");
        // Another "Play" during a shake starts it again from the first key instead of waiting for
        // the end.
        c->AddTransition("Shake", "Shake").WhenTrigger("Play");
        c->AddTransition("Shake", "Still").AtEnd();
        return c;
    }();
    return shared;
}

GameObject* Shell::Lay(GameObject* go, const std::string& part) const {
    // The key is the layout name and the part, so "Lock" and "Card/Close" give "Lock/Card/Close".
    // A shell without a layout hands `go` back unplaced.
    return layout ? layout->Lay(go, layoutName + "/" + part) : go;
}

GameObject* LayPart(GameObject* go, const std::string& key) {
    if (!go) return go;
    // The search starts at the parent and the nearest follower above wins, so `go` must already be
    // attached inside the popup when this is called.
    for (GameObject* up = go->parent(); up; up = up->parent())
        if (auto follower = up->GetComponent<TemplateFollower>()) return follower->Lay(go, key);
    // Under no popup there is no follower to join, so the part is placed straight from the numbers
    // fetched here.
    return Numbers(go->world()).Lay(go, key);
}

Shell MakeShell(GameObject* parent, const std::string& name, const std::string& layoutName) {
    Shell shell;
    // The parts below depend on each other: PopupController's fade looks for the canvas group on
    // this root, and its scale tracks look for a child named "Card". Renaming the card means
    // changing those tracks as well.
    shell.root = Node(parent, name);
    Stretch(shell.root);
    // Hidden until shown: a popup waiting in the queue is neither seen nor in the way.
    auto group = shell.root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::Image* backdrop = Panel(shell.root, "Backdrop", palette::Shade, 0);
    Stretch(&backdrop->gameObject());
    engine::Image* card = Panel(shell.root, "Card", palette::Paper, 56, 30);
    shell.card = &card->gameObject();
    shell.layout = shell.root->AddComponent<TemplateFollower>();
    // The templates and the layout name must be set before the first Lay below, which builds its
    // key from the name and reads the follower's templates.
    shell.layout->templates = Numbers(parent->world());
    shell.layoutName = layoutName.empty() ? name : layoutName;
    shell.Lay(shell.card, "Card");
    shell.animator = shell.root->AddComponent<engine::Animator>(PopupController());
    shell.animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    return shell;
}

PopUpManager* AddPopUpManager(engine::World& world) {
    GameObject* go = world.CreateObject("PopUpManager");
    auto manager = go->AddComponent<PopUpManager>();
    GameObject* content = world.CreateObject("CustomContent", go);
    content->AddComponent<engine::RectTransform>();
    content->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    manager->CustomContent = content;
    // With no content given, the manager's stock popup has no title, an empty text, the version
    // line and a single OK button. The lock likewise gets no times table and keeps its class's
    // own.
    manager->DefaultPopupTemplate = DefaultPopupTemplate();
    manager->ParentLockPopupTemplate = MultiplicationLockTemplate();
    return manager;
}

// The popups' own texts in the player's language: their fixed lines by their English text (the
// blanks around them kept), and the lock's question ("9 x 17") in the language's school
// notation. English stays exactly as the popups have it.
static std::string PopupText(engine::World& world, const std::string& english) {
    const std::string language = CurrentLanguageName();
    if (language == "English") return english;
    // The English text is the lookup key, so a fixed line reworded in the popups must be reworded
    // here too, or it falls through to the maths step below.
    static const std::pair<std::string_view, std::string_view> kKeys[] = {
        {"Are you an adult?", "lock.title"},
        {"Answer the following question:", "lock.question"},
        {"Double tap the buttons in the following order:", "lock.sequence"},
        {"Confirm", "lock.confirm"},
        {"App Version:", "about.version"},
        {"OS:", "about.os"},
    };
    const std::size_t first = english.find_first_not_of(' ');
    // An empty text or one of blanks alone has nothing to translate and goes back as it came.
    if (first == std::string::npos) return english;
    const std::size_t last = english.find_last_not_of(' ');
    // For " OS: " first is 1 and last is 3, which leaves "OS:" to compare; the blank on either
    // side is put back around the translation.
    const std::string_view trimmed = std::string_view(english).substr(first, last - first + 1);
    for (const auto& [text, key] : kKeys)
        if (trimmed == text)
            return english.substr(0, first) + LocalText(world, key, text, language) + english.substr(last + 1);
    // Every text not in the table comes here, not just the lock's question. The first " x "
    // becomes a times sign, so "9 x 17" turns into "9 × 17" before ShowMaths puts it in the
    // language's notation; a text without one goes to ShowMaths unchanged.
    std::string sum = english;
    if (auto at = sum.find(" x "); at != std::string::npos) sum.replace(at, 3, " \u00d7 ");
    return ShowMaths(world, sum, language);
}

engine::Prefab<DefaultPopup> DefaultPopupTemplate(DefaultPopupContent content) {
    // The content is copied into the prefab, button actions included, so the caller's own copy may
    // go away and each popup built from the template gets the same content.
    return engine::Prefab<DefaultPopup>([content](engine::World& world, GameObject* parent) {
        Shell shell = MakeShell(parent, "DefaultPopup");
        auto popup = shell.root->AddComponent<DefaultPopup>();
        // Holds the world by reference, so the function may be called only while that world
        // exists.
        popup->TextFor = [&world](const std::string& english) { return PopupText(world, english); };
        popup->PopUpAnimator = shell.animator;
        GameObject* card = shell.card;

        const bool titled = !content.title.empty();
        const bool buttons = !content.buttons.empty();
        // Four buttons stand two by two, which takes a second row from the text.
        const bool twoRows = content.buttons.size() > 3;
        // Names the button arrangement for the layout keys: no buttons give "none", one to three
        // "row", four "grid".
        const std::string rows = buttons ? (twoRows ? "grid" : "row") : "none";
        if (titled) {
            engine::Label* title = Text(card, "Title", content.title, 76, palette::Sky);
            title->SetBold(true);
            shell.Lay(title, "Card/Title");
        }
        engine::Label* description = Text(card, "Description", content.text, 54, palette::Ink);
        // The text's room depends on what stands around it, so its key names the case. A title,
        // one button and the version line give "Card/Description#title-row-version"; four buttons
        // alone give "Card/Description#grid". There are 2 x 3 x 2 = 12 such cases for the layout
        // to cover.
        shell.Lay(description, "Card/Description#" + std::string(titled ? "title-" : "") + rows +
                                   (content.versionLine ? "-version" : ""));
        popup->Description = description;
        if (content.versionLine) {
            engine::Label* version = Text(card, "Version", "", 30, palette::Muted);
            shell.Lay(version, std::string("Card/Version#") + (buttons ? "buttons" : "none"));
            popup->VersionText = version;
        }
        engine::Ref<DefaultPopup> self(popup);
        auto closeSelf = [self] {
            // Looks the manager up at the time of the tap and checks that the popup is still
            // there, since the listener may run long after the building is done.
            if (auto manager = PopUpManager::Instance(); manager && self) manager->Close(self.Get());
        };
        // The row and the close cross below belong to popups with buttons; without any, OkayButton
        // is not set here.
        if (!buttons) return popup;

        GameObject* row = Node(card, "Buttons");
        if (twoRows) row->AddComponent<engine::GridLayoutGroup>();
        else row->AddComponent<engine::HorizontalLayoutGroup>();
        shell.Lay(row, "Card/Buttons#" + rows);
        // Stops after the fourth button, as the grid is meant for two by two; further entries are
        // not built.
        for (std::size_t i = 0; i < content.buttons.size() && i < 4; ++i) {
            const PopupButton& entry = content.buttons[i];
            // The first button's object is named "Okay" whatever its caption says; the others take
            // their caption as name.
            engine::Button* button = PopupButtonFace(row, i == 0 ? "Okay" : entry.caption, entry.caption, entry.face);
            button->gameObject().AddComponent<engine::LayoutElement>();
            shell.Lay(button, "Card/Buttons/Button");
            // Added before closeSelf, so that the entry's action comes ahead of the closing in the
            // list of listeners.
            if (entry.onClick) button->onClick.AddListener(entry.onClick);
            if (i == 0) {
                // The first button gets no closeSelf: the popup receives it as OkayButton and
                // closes on it by its own means.
                popup->OkayButton = button;
                continue;
            }
            button->onClick.AddListener(closeSelf);
        }
        if (content.closeCross) CloseCross(shell)->onClick.AddListener(closeSelf);
        return popup;
    });
}

std::vector<OptionDisplayText> DigitOptions() {
    return {{"1", "one"}, {"2", "two"}, {"3", "three"}, {"4", "four"}, {"5", "five"}};
}

engine::Prefab<ParentLockPopup> SequenceLockTemplate(std::vector<OptionDisplayText> options) {
    return engine::Prefab<ParentLockPopup>([options](engine::World&, GameObject* parent) -> ParentLockPopup* {
        // Hands a fresh copy of the options to each build. BuildLock moves that copy into the
        // lock, so the prefab keeps its own and can be built again.
        return BuildLock<ParentLockPopup>(parent, "SequenceLock", options);
    });
}

engine::Prefab<ParentLockPopup> MultiplicationLockTemplate(std::optional<int> timesTable) {
    return engine::Prefab<ParentLockPopup>([timesTable](engine::World& world, GameObject* parent) -> ParentLockPopup* {
        auto* lock = BuildLock<MultiplicationParentLockPopup>(parent, "MultiplicationLock", {});
        // Tests whether a table was given, not its value, so a given 0 would be set as well.
        if (lock && timesTable) lock->TimesTable = *timesTable;
        if (lock) lock->TextFor = [&world](const std::string& english) { return PopupText(world, english); };
        return lock;
    });
}

GameObject* BuildSlideFrame(MultiSlidePopup& popup, const Shell& shell, const SlideCaptions& captions) {
    popup.PopUpAnimator = shell.animator;
    GameObject* card = shell.card;

    engine::Image* band = Panel(card, "Header", palette::Sky, 40);
    // The band is only decoration and takes no taps, and neither do the marks on it.
    band->raycastTarget = false;
    shell.Lay(band, "Card/Header");
    engine::Label* title = Text(&band->gameObject(), "Title", "", 68, palette::Paper);
    title->SetBold(true);
    shell.Lay(title, "Card/Header/Title");
    popup.HeaderTitle = title;

    // The marks sit on the band: white for the slide shown, grey for the others.
    GameObject* marks = Node(&band->gameObject(), "Breadcrumbs");
    marks->AddComponent<engine::GridLayoutGroup>();
    shell.Lay(marks, "Card/Header/Breadcrumbs");
    auto breadcrumb = marks->AddComponent<Breadcrumb>();
    breadcrumb->MultiSlidePopup = &popup;
    breadcrumb->BreadCrumbHolder = marks;
    breadcrumb->BreadCrumbTemplate = engine::Prefab<engine::Image>([](engine::World&, GameObject* where) {
        engine::Image* mark = Panel(where, "Mark", palette::Paper, 15);
        mark->raycastTarget = false;
        return mark;
    });

    GameObject* slides = Node(card, "Slides");
    shell.Lay(slides, "Card/Slides");

    // Ties a field of the popup to its caption and colour. The field is a reference, so the loop
    // below writes each new button straight into the popup.
    struct Corner {
        engine::Ref<engine::Button>& field;
        const std::string& caption;
        Color face;
    };
    const Corner corners[] = {{popup.BackButton, captions.back, palette::Sky},
                              {popup.ExitButton, captions.exit, palette::Berry},
                              {popup.ForwardButton, captions.forward, palette::Sun},
                              {popup.ConfirmButton, captions.confirm, palette::Leaf}};
    // In the same order as `corners`, because the loop pairs them by index. Each name serves
    // twice, as the object's name and as the end of its layout key, such as "Card/Forward".
    const char* names[] = {"Back", "Exit", "Forward", "Confirm"};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        engine::Button* button = PopupButtonFace(card, names[i], c.caption, c.face);
        shell.Lay(button, std::string("Card/") + names[i]);
        c.field = button;
    }
    return slides;
}

TextSlide* AddTextSlide(MultiSlidePopup& popup, GameObject* slides, const std::string& header, const std::string& text) {
    TextSlide* slide = AddSlide<TextSlide>(popup, slides, header);
    engine::Label* body = Text(&slide->gameObject(), "Text", text, 54, palette::Ink);
    // The text fills its slide by stretching, so unlike the frame's parts it needs no template in
    // the layout file.
    Stretch(&body->gameObject());
    return slide;
}

}  // namespace app::popups

// The menu screens: the title, the app-mode choice, the game-mode choice and the sub-game choice.
#include <functional>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/GrownUps.h"
#include "app/scenes/MenuParts.h"
#include "app/scenes/Players.h"
#include "app/scenes/MenuFeel.h"
#include "app/scenes/RoundFeel.h"
#include "app/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/core/SceneFlow.h"
#include "game/core/UseData.h"
#include "game/layout/EnvelopeChildren.h"
#include "game/layout/GridFlex.h"
#include "game/layout/GridScaler.h"
#include "game/layout/PeekingRows.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "game/localization/LanguageDropDownButton.h"
#include "game/localization/LanguageDropDownPanel.h"
#include "game/menus/BackOnEscape.h"
#include "game/localization/ReadAloudTile.h"
#include "game/menus/AppModeSelectionButton.h"
#include "game/menus/ButtonChanger.h"
#include "game/menus/ButtonExpander.h"
#include "game/menus/GameModeSelection.h"
#include "game/menus/GameVarChooser.h"
#include "game/menus/GamemodeSelectionButton.h"
#include "game/menus/SetGameCode.h"
#include "game/menus/SettingsPanelController.h"
#include "game/menus/SpawnSelectionButtons.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/menus/UICode.h"
#include "game/progress/TrickyFacts.h"

namespace app {

namespace {

using namespace ui;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

// Each call makes a new object with its own MenuButton, so the button's scene-changing methods can
// be called without tying them to a visible widget. MakeChooserPage keeps a Ref to the result and
// calls one of those methods through it.
MenuButton* Menu(engine::World& world) { return world.CreateObject("Menu")->AddComponent<MenuButton>(); }

// Hands the callback to a component on its own object. MakeChooserPage passes the same callback to
// the back arrow, so key and arrow do the same thing.
void EscapeTo(engine::World& world, std::function<void()> back) {
    world.CreateObject("Keyboard")->AddComponent<BackOnEscape>()->back = std::move(back);
}

// The look of a captionless button that children fill.
ButtonStyle Frame(Color face, float radius, float shadow) {
    ButtonStyle style;
    style.face = face;
    style.radius = radius;
    style.shadow = shadow;
    return style;
}

// A menu button: it clicks, grows under the pointer and reads its texts aloud there.
engine::Button* Grow(engine::Button* b) {
    b->gameObject().AddComponent<ButtonExpander>();
    // MakeSheetButton fetches this component again to limit which labels are spoken, so the
    // buttons it builds through Tile depend on it being added here.
    b->gameObject().AddComponent<ReadAloudTile>();
    return b;
}

}  // namespace

// Adds the click sound to what Grow does, so a caller only has to add the action. It stands
// outside the unnamed namespaces because the player cards are built with it too. An empty caption
// is usual: the caller then puts pictures and labels inside as children.
engine::Button* Tile(ui::GameObject* parent, const std::string& name, const std::string& caption, const ui::ButtonStyle& style) {
    engine::Button* b = Grow(ui::MakeButton(parent, name, caption, style));
    ClickThroughSfx(b);
    return b;
}

namespace {

// The round back arrow in the top-left corner.
engine::Button* BackButton(LayoutBinder& L, GameObject* parent, std::function<void()> action) {
    ButtonStyle style;
    style.face = palette::Sun;
    style.radius = 65;
    style.icon = "ui/back";
    style.iconSize = 70;
    engine::Button* b = L.Lay(Tile(parent, "Back", "", style));
    b->onClick.AddListener(std::move(action));
    return b;
}

// An empty key gives a blank label with no translation tied to it, for scenes whose title depends
// on an earlier choice: BuildGamemode and BuildRowChooser pass it on to a component. With a key
// the label is localized from the start. Wrapping is off either way, so a title stays on one line.
engine::Label* Title(LayoutBinder& L, GameObject* parent, const std::string& key, float size = 110) {
    engine::Label* title = key.empty() ? Text(parent, "Title", "", size, palette::Ink)
                                       : Localized(parent, "Title", key, size, palette::Ink);
    title->SetBold(true);
    title->SetWrapping(false);
    return L.Lay(title);
}

// Copies the translations out of the content entry. An unknown key gives a string with no
// localizations instead of a failure.
LocalizedString Embedded(ContentLibrary& content, const std::string& key) {
    LocalizedString s;
    if (auto data = content.String(key)) s.Localizations = data->Localizations;
    return s;
}

// ---- Title Scene ------------------------------------------------------------------------

LanguageDropDownButton* MakeFlagButton(const TemplateLayout& layout, GameObject* parent) {
    // Serves as the factory behind the panel's button template, so it may run many times and has
    // to build a whole flag button on each call. It lays parts by the template paths "Language"
    // and "Language/Flag". The picture starts without a sprite and is handed over as Icon.
    ButtonStyle style;
    style.face = palette::Paper;
    style.radius = 24;
    style.shadow = 8;
    engine::Button* b = MakeButton(parent, "Language", "", style);
    GameObject* go = &b->gameObject();
    go->AddComponent<engine::LayoutElement>();
    layout.Lay(go, "Language");
    engine::Image* flag = layout.Lay(Picture(go, "Flag", ""), "Language/Flag");
    ClickThroughSfx(b);
    auto button = go->AddComponent<LanguageDropDownButton>();
    button->Icon = flag;
    button->IconButton = b;
    return button;
}

// Builds the tree first and wires the panel last. The panel gets a holder for the active language,
// a holder for the choices, the parent of the drop-down contents, and a template to make flag
// buttons from; no flag is made here.
void LanguageDropDown(LayoutBinder& L, GameObject* parent) {
    GameObject* go = L.Lay(Node(parent, "LanguagePanel"));
    auto animator = go->AddComponent<engine::Animator>(LanguageDropDownPanel::MakeDropController());
    // Unscaled time lets the drop animation run even while the time scale is zero.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto panel = go->AddComponent<LanguageDropDownPanel>();
    GameObject* current = Node(go, "Current");
    current->AddComponent<engine::VerticalLayoutGroup>();
    L.Lay(current);
    // The name comes from the panel class's own constant, so the object and the code that knows it
    // by name cannot drift apart.
    GameObject* contents = L.Lay(Node(go, LanguageDropDownPanel::kDropdownContentsName));
    contents->AddComponent<engine::CanvasGroup>();
    // The flags fill a column down from the top and then more columns to its left, so a longer
    // list of languages stays on the screen; the list and its backing take the flags' size.
    GameObject* options = Node(contents, "Options");
    options->AddComponent<engine::GridLayoutGroup>();
    auto fitter = options->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    L.Lay(options);
    // Made while Options is still empty, so it takes the first place among the children and the
    // flags come after it.
    engine::Image* back = Panel(options, "Back", Color::Hex(0xFFFFFF, 0.6f), 30);
    Stretch(&back->gameObject());
    back->gameObject().AddComponent<engine::LayoutElement>();
    L.Lay(back);
    panel->ActiveLanguageButtonHolder = current;
    panel->LanguageButtonOptionsHolder = options;
    panel->DropdownContentsParent = contents;
    panel->LanguageDropdownButtonTemplate = L.Prefab<LanguageDropDownButton>(MakeFlagButton);
}

// Builds the dialog on the canvas, not inside the safe page, so that the dimming can cover the
// whole screen. The order matters: create the controls, store them in the controller, bind them,
// and hide the panel last.
void SettingsPanel(LayoutBinder& L, GameObject* canvas, SettingsPanelController* controller) {
    GameObject* panel = DimmedOverlay(canvas, "SettingsPanel");
    GameObject* c = L.Lay(Dialog(panel, "Card", "settings.title", 76));
    L.Lay(c->Find("Title"));

    engine::Toggle* toggle = L.Lay(MakeToggle(c, "TimerToggle", palette::Leaf));
    // The text here is only a starting value. The label goes to the controller as timerToggleTitle
    // along with the toggle it describes.
    engine::Label* toggleTitle = L.Lay(Text(c, "TimerToggleTitle", "Timer On", 60, palette::Ink, TextAnchor::MiddleLeft));

    // Builds one setting as a caption, a slider and a value label, naming all three from one
    // prefix: "Time" gives TimeCaption, TimeSlider and TimeValue. The slider is the return value
    // and the label comes back through valueOut, since the controller needs both.
    auto row = [&](const std::string& name, const std::string& key, float min, float max, Color colour,
                   engine::Label** valueOut) {
        L.Lay(Localized(c, name + "Caption", key, 48, palette::Muted, TextAnchor::MiddleLeft));
        engine::Slider* slider = L.Lay(MakeSlider(c, name + "Slider", min, max, true, colour));
        *valueOut = L.Lay(Text(c, name + "Value", "", 60, ReadableOn(palette::Paper, colour, 60), TextAnchor::MiddleRight));
        return slider;
    };
    engine::Label* timerValue = nullptr;
    engine::Label* questionValue = nullptr;
    // The time slider runs from 1 to 9 and the question slider from 1 to 10. Both value labels are
    // still blank at this point; the controller receives them together with their sliders.
    engine::Slider* timerSlider = row("Time", "settings.time", 1, 9, palette::Sun, &timerValue);
    engine::Slider* questionSlider = row("Questions", "settings.questions", 1, 10, palette::Grape, &questionValue);

    engine::Toggle* readAloud = L.Lay(MakeToggle(c, "ReadAloudToggle", palette::Sky));
    engine::Label* readAloudTitle = L.Lay(Localized(c, "ReadAloudTitle", "settings.read_aloud", 60, palette::Ink, TextAnchor::MiddleLeft));
    // With wrapping off and a best-fit range, a long translation shrinks from size 60 towards 32
    // instead of breaking onto a second line. The motion caption does the same between 48 and 30.
    readAloudTitle->SetWrapping(false);
    readAloudTitle->SetBestFitRange(32, 60);

    // The motion toggle is bound on its own and never handed to the settings controller, unlike
    // the timer and read-aloud toggles.
    BindMotionToggle(L.Lay(MakeToggle(c, "MotionToggle", palette::Leaf)));
    engine::Label* motionCaption = L.Lay(Localized(c, "MotionCaption", "settings.motion", 48, palette::Ink, TextAnchor::MiddleLeft));
    motionCaption->SetWrapping(false);
    motionCaption->SetBestFitRange(30, 48);

    ButtonStyle closeStyle;
    closeStyle.face = palette::Leaf;
    engine::Button* close = L.Lay(Grow(LocalizedButton(c, "Close", "common.close", closeStyle)));

    controller->settingsPanel = panel;
    controller->timerSlider = timerSlider;
    controller->questionSlider = questionSlider;
    controller->timerToggleTitle = toggleTitle;
    controller->timerSliderValue = timerValue;
    controller->questionSliderValue = questionValue;
    controller->modeToggle = toggle;
    controller->readAloudToggle = readAloud;
    // Call this only after the fields above are filled, since the controls it binds are the ones
    // stored there.
    controller->BindControls();
    // The listener keeps a Ref and tests it at the tap, so a controller that has gone by then is
    // not called.
    engine::Ref<SettingsPanelController> ref(controller);
    close->onClick.AddListener([ref] { if (ref) ref->SetSettingsPanelActive(false); });
    // Hidden from the start, not only once the controller starts: the title's first frame must
    // take taps and show no flash of the panel.
    panel->SetActive(false);
}

// The name of the game and Play.
void TitleAndPlay(LayoutBinder& L, GameObject* page, MenuButton* menu) {
    // The name is plain text and so reads the same in every language, while the subtitle and the
    // Play caption are localized.
    engine::Label* title = L.Lay(Text(page, "Title", "Fact Sprint", 210, palette::Grape));
    title->SetBold(true);
    title->SetWrapping(false);
    L.Lay(Localized(page, "Subtitle", "title.subtitle", 72, palette::Ink));

    ButtonStyle play;
    play.face = palette::Leaf;
    play.fontSize = 96;
    play.radius = 60;
    play.icon = "ui/play";
    play.iconSize = 100;
    engine::Button* playButton = L.Lay(Grow(LocalizedButton(page, "Play", "title.play", play)));
    // "Who's playing?" first when there is more than one player.
    engine::World* w = &page->world();
    // The players are counted at the tap and not when the title is built, so a player added or
    // deleted while the title is showing is taken into account.
    playButton->onClick.AddListener([w] { PlayFromTitle(*w); });
    (void)menu;
}

// Sound, full screen and the round settings along the bottom; returns the settings button.
engine::Button* CornerButtons(LayoutBinder& L, GameObject* page) {
    // One UICode on the page serves both the sound and the full-screen button. It must exist
    // before the listeners below take their Ref to it.
    auto ui = page->AddComponent<UICode>();
    // Gives the corner buttons one shape and differs only in name, icon and colour. An empty icon
    // leaves the button bare for child pictures.
    auto corner = [&](const std::string& name, const std::string& icon, Color face) {
        ButtonStyle s;
        s.face = face;
        s.radius = 70;
        s.icon = icon;
        s.iconSize = 80;
        return L.Lay(Tile(page, name, "", s));
    };
    engine::Button* sound = corner("Sound", "", palette::Sky);
    // The sound button carries two pictures, one for each state, instead of an icon of its own.
    // SoundOn goes into muteOnIcon and SoundOff into muteOffIcon; keep that pairing.
    engine::Image* on = L.Lay(Picture(&sound->gameObject(), "SoundOn", "ui/sound_on"));
    engine::Image* off = L.Lay(Picture(&sound->gameObject(), "SoundOff", "ui/sound_off"));
    ui->muteOnIcon = &on->gameObject();
    ui->muteOffIcon = &off->gameObject();
    engine::Ref<UICode> uiRef(ui);
    sound->onClick.AddListener([uiRef] { if (uiRef) uiRef->ToggleSound(); });
    engine::Button* screenButton = corner("FullScreen", "ui/fullscreen", palette::Sky);
    screenButton->onClick.AddListener([uiRef] { if (uiRef) uiRef->ToggleScreen(); });
    // Returned without a listener, because the settings controller it must open is created later
    // in BuildTitle.
    return corner("Settings", "ui/settings", palette::Sun);
}

// Puts the title together in dependency order. The page comes first, then the buttons on it, then
// the settings controller and its panel, and only then is the settings button connected, as it
// needs both. The dialog is added to the canvas after the page, so it comes later among the
// canvas's children.
void BuildTitle(engine::World& world) {
    LayoutBinder layout(world, "title");
    Screen screen = MakeScreen(world, "backgrounds/level1");
    GameObject* page = layout.Lay(SafePage(screen.canvas));
    AddTitleLife(screen.canvas);
    FadeInScreen(page);
    TitleAndPlay(layout, page, Menu(world));
    engine::Button* settings = CornerButtons(layout, page);
    // The grown-ups' corner: small and dark, away from the child's path, behind the lock.
    layout.Lay(GrownUpsButton(page));
    LanguageDropDown(layout, page);

    auto controller = page->AddComponent<SettingsPanelController>();
    SettingsPanel(layout, screen.canvas, controller);
    engine::Ref<SettingsPanelController> sc(controller);
    settings->onClick.AddListener([sc] { if (sc) sc->SetSettingsPanelActive(true); });
}

}  // namespace

// The shared frame of the chooser scenes: background, safe page, fade, title, back arrow and
// Escape. The caller says where back leads by passing a MenuButton method, such as
// &MenuButton::MainMenu, and then adds its own content to the returned page. An empty titleKey
// leaves the title blank for the caller to pass on.
ChooserPage MakeChooserPage(LayoutBinder& L, engine::World& world, const std::string& background, const std::string& titleKey,
                            void (MenuButton::*back)()) {
    ChooserPage p;
    p.screen = MakeScreen(world, background);
    p.page = L.Lay(SafePage(p.screen.canvas));
    FadeInScreen(p.page);
    engine::Ref<MenuButton> mb(Menu(world));
    p.title = Title(L, p.page, titleKey);
    // The lambda is copied into both the arrow and the Escape handler, each copy with its own Ref,
    // so neither depends on the other or on this function's locals.
    auto goBack = [mb, back] {
        // Calls the member function chosen by the caller on the MenuButton, after testing that the
        // button still exists.
        if (mb) (mb.Get()->*back)();
    };
    BackButton(L, p.page, goBack);
    EscapeTo(world, goBack);
    return p;
}

namespace {

// ---- App Mode Selection -----------------------------------------------------------------

void TrickyTile(LayoutBinder& layout, GameObject* page);

// Builds the two mode tiles from a table and puts the practice tile after them. Tapping a mode is
// left to AppModeSelectionButton, which is told its mode here; no listener is added in this
// function.
void BuildAppModeSelection(engine::World& world) {
    LayoutBinder layout(world, "appmode");
    ChooserPage p = MakeChooserPage(layout, world, "backgrounds/level2", "appmode.title", &MenuButton::MainMenu);
    GameObject* page = p.page;

    struct Choice {
        AppMode mode;
        const char* key;
        const char* hint;
        Color face;
        const char* icon;
    };
    // Each row holds what one tile needs, so a change of text, colour or icon is made here and not
    // in the loop.
    const Choice choices[] = {
        {AppMode::PlayByTopic, "appmode.by_topic", "appmode.by_topic_hint", palette::Sun, "ui/star"},
        {AppMode::PlayByLevel, "appmode.by_level", "appmode.by_level_hint", palette::Grape, "ui/play"},
    };
    for (const Choice& c : choices) {
        ButtonStyle style;
        style.face = c.face;
        style.radius = 70;
        style.shadow = 24;
        engine::Button* b = layout.Lay(Tile(page, AppModeName(c.mode), "", style));
        GameObject* go = &b->gameObject();
        layout.Lay(Picture(go, "Icon", c.icon));
        layout.Lay(Localized(go, "Label", c.key, 96, ReadableOn(c.face, palette::Paper, 96)))->SetBold(true);
        layout.Lay(Localized(go, "Hint", c.hint, 52, ReadableOn(c.face, palette::Paper, 52)));
        go->AddComponent<AppModeSelectionButton>()->appMode = c.mode;
        // The address difference gives the tile's place in the table: 0 for by topic, 1 for by
        // level. It works only because the loop takes c by reference; a copy would not lie inside
        // the array.
        PopIn(go, static_cast<int>(&c - choices));
    }
    TrickyTile(layout, page);
}

// ---- Tricky Facts -----------------------------------------------------------------------

// The wide practice tile under the two app modes, with the count of due facts in a badge.
void TrickyTile(LayoutBinder& layout, GameObject* page) {
    // Only builds the look. The button, the badge and the blank count label are handed to
    // TrickyFactsButton at the end, which is why no count is read and no listener added here.
    ButtonStyle style;
    style.face = palette::Leaf;
    style.radius = 60;
    style.shadow = 20;
    engine::Button* b = layout.Lay(Tile(page, "TrickyFacts", "", style));
    GameObject* go = &b->gameObject();
    layout.Lay(Picture(go, "Icon", "ui/star"));
    engine::Label* name = layout.Lay(Localized(go, "Label", "appmode.tricky", 64, ReadableOn(palette::Leaf, palette::Paper, 64), TextAnchor::MiddleLeft));
    name->SetBold(true);
    name->SetWrapping(false);
    name->SetBestFitRange(40, 64);
    engine::Label* hint = layout.Lay(Localized(go, "Hint", "appmode.tricky_hint", 40, ReadableOn(palette::Leaf, palette::Paper, 40), TextAnchor::MiddleLeft));
    hint->SetBestFitRange(28, 40);
    engine::Image* badge = layout.Lay(Panel(go, "Badge", palette::Berry, 60, 8));
    // The badge takes no pointer hits, so a tap on it still belongs to the tile underneath.
    badge->raycastTarget = false;
    engine::Label* count = layout.Lay(Text(&badge->gameObject(), "Count", "", 64, palette::Paper));
    count->SetBold(true);
    count->SetWrapping(false);
    count->SetBestFitRange(36, 64);
    auto tricky = go->AddComponent<TrickyFactsButton>();
    tricky->button = b;
    tricky->badge = &badge->gameObject();
    tricky->badgeText = count;
}

// Nothing is due: a friendly word and the player's weakest sheet to play instead.
void BuildTrickyFacts(engine::World& world) {
    // Reached under the scene name TrickyFactsButton::kNothingDueScene. Back leads to the app-mode
    // choice and not to the title. The card gets a NothingDuePanel, which is given the play button
    // and its caption.
    LayoutBinder layout(world, "tricky");
    ChooserPage p = MakeChooserPage(layout, world, "backgrounds/level2", "appmode.tricky", &MenuButton::LoadAppModeSelectionScene);
    engine::Image* card = layout.Lay(Panel(p.page, "NothingDue", palette::Paper, 56, 30));
    GameObject* c = &card->gameObject();
    layout.Lay(Picture(c, "Icon", "ui/star", palette::Sun));
    engine::Label* heading = layout.Lay(Localized(c, "Heading", "tricky.none_title", 76, palette::Leaf));
    heading->SetBold(true);
    heading->SetBestFitRange(48, 76);
    engine::Label* hint = layout.Lay(Localized(c, "Hint", "tricky.none_hint", 52, palette::Ink));
    hint->SetBestFitRange(34, 52);
    ButtonStyle play;
    play.face = palette::Sun;
    play.fontSize = 64;
    play.radius = 50;
    play.icon = "ui/play";
    play.iconSize = 80;
    // A caption to be replaced by the sheet's name, so the button lays out icon and text.
    engine::Button* button = layout.Lay(Grow(MakeButton(c, "PlayWeakest", "-", play)));
    ClickThroughSfx(button);
    // The caption is made inside MakeButton, so it has to be looked up before it can be styled,
    // and the styling is skipped if there is none. Best fit between 36 and 64 makes room for sheet
    // names of different lengths on one line.
    engine::Label* sheetName = CaptionOf(button);
    if (sheetName) {
        sheetName->SetBold(true);
        sheetName->SetWrapping(false);
        sheetName->SetBestFitRange(36, 64);
    }
    auto panel = c->AddComponent<NothingDuePanel>();
    panel->playButton = button;
    panel->sheetName = sheetName;
}

// ---- Gamemode ---------------------------------------------------------------------------

const char* ModePicture(GameMode mode) {
    // The entries stand in the order of the GameMode values, because the value itself is the
    // index: 0 gives "modes/addition" and 3 gives "modes/doubling". A new mode placed in the
    // middle of the enum needs its picture at the same place here.
    static constexpr const char* kPictures[] = {
        "modes/addition", "modes/times_tables", "modes/division_facts", "modes/doubling", "modes/halving",
        "modes/number_bonds", "modes/level1", "modes/level2", "modes/level3", "modes/level4",
    };
    const auto index = static_cast<std::size_t>(mode);
    // A value past the end gets the star: with ten pictures, index 10 is already outside. A
    // negative value turns into a huge unsigned one and so ends up with the star as well.
    return index < std::size(kPictures) ? kPictures[index] : "ui/star";
}

// Builds one button from a content entry: a paper-coloured tile with a smaller coloured face
// inside it, holding picture and label. The mode data goes to the selection component, and the
// label stays blank until something fills it through buttonText.
GamemodeSelectionButton* ModeButton(const TemplateLayout& layout, GameObject* group, const engine::Ref<GameModeData>& mode) {
    engine::Button* button = Tile(group, GameModeName(mode->GameMode), "", Frame(palette::Paper, 56, 22));
    GameObject* go = &button->gameObject();
    // The tile's own image shows around the inner face, so it serves as the border. The selection
    // component gets it together with the mode's secondary colour for the enabled state.
    auto border = go->GetComponent<engine::Image>();
    engine::Image* face = layout.Lay(Panel(go, "Face", mode->PrimaryColour, 44), "Mode/Face");
    face->raycastTarget = false;
    // A picture of the kind of sum above its name, for a child who does not read it yet.
    engine::Image* picture = layout.Lay(Picture(&face->gameObject(), "Picture", ModePicture(mode->GameMode)), "Mode/Face/Picture");
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    engine::Label* text = layout.Lay(Text(&face->gameObject(), "Label", "", 72, ReadableOn(mode->PrimaryColour, palette::Paper, 72)), "Mode/Face/Label");
    text->SetBold(true);
    // The wide range, 24 to 72, lets short and long mode names share one button size.
    text->SetBestFitRange(24, 72);
    auto selection = go->AddComponent<GamemodeSelectionButton>();
    selection->gameModeData = mode;
    selection->buttonBorderImage = border;
    selection->buttonEnabledBorderColour = mode->SecondaryColour;
    selection->button = button;
    selection->buttonText = text;
    // The group holds nothing but mode buttons, so the sibling index is the button's place in the
    // content order: 0 for the first, 1 for the second.
    PopIn(go, static_cast<int>(go->GetSiblingIndex()));
    return selection;
}

// A grid of mode buttons that fills its rectangle's width, with its own rows for each
// orientation, in all the page under the title: the buttons sit in the middle of whatever room
// it leaves.
GameObject* ModeGroup(LayoutBinder& L, GameObject* page, const std::string& name) {
    GameObject* group = Node(page, name);
    group->AddComponent<GridFlex>();
    return L.Lay(group);
}

// Builds the buttons of both app modes on each visit, in two groups laid on the same page.
// GameModeSelection receives both groups, both title texts and the blank title label, so
// everything it needs to show one or the other is already there.
void BuildGamemode(engine::World& world) {
    ContentLibrary& content = Content(world);
    LayoutBinder layout(world, "gamemode");
    ChooserPage p = MakeChooserPage(layout, world, "backgrounds/level3", "", &MenuButton::LoadAppModeSelectionScene);
    GameObject* page = p.page;
    engine::Label* title = p.title;

    // The buttons are the content's modes in file order.
    GameObject* topics = ModeGroup(layout, page, "PlayByTopicSelection");
    GameObject* levels = ModeGroup(layout, page, "PlayByLevelSelection");
    // Every mode button is laid from the same "Mode" template entries, so one TemplateLayout
    // serves both loops.
    const TemplateLayout modes = layout.Templates();
    for (const auto& mode : content.GameModesOf(AppMode::PlayByTopic)) ModeButton(modes, topics, mode);
    for (const auto& mode : content.GameModesOf(AppMode::PlayByLevel)) ModeButton(modes, levels, mode);

    auto selection = world.CreateObject("GameModeSelection")->AddComponent<GameModeSelection>();
    selection->AppModeTitle = title;
    selection->PlayByTopicSelection = topics;
    selection->PlayByLevelSelection = levels;
    // Both titles are passed as localized strings and not as finished text, so the choice between
    // them and the language can be settled later.
    selection->PlayByTopic = Embedded(content, "gamemode.title_topic");
    selection->PlayByLevel = Embedded(content, "gamemode.title_level");
}

// ---- RowChooser -------------------------------------------------------------------------

SubGamemodeSelectionButton* MakeSheetButton(const TemplateLayout& layout, GameObject* parent) {
    // Runs as a prefab factory, so everything a sheet button needs is set up here, apart from the
    // text of its two labels. The tile is the coloured border and the paper face inside carries
    // the title.
    engine::Button* button = Tile(parent, "Sheet", "", Frame(palette::Sun, 40, 16));
    GameObject* go = &button->gameObject();
    auto border = go->GetComponent<engine::Image>();
    engine::Image* face = layout.Lay(Panel(go, "Face", palette::Paper, 30), "Sheet/Face");
    face->raycastTarget = false;
    engine::Label* title = layout.Lay(Text(&face->gameObject(), "Title", "", 52, palette::Ink), "Sheet/Face/Title");
    title->SetBold(true);
    // The code is a child of the tile and not of the face, so it stands on the border colour; that
    // is why it is paper-coloured while the title is ink.
    engine::Label* code = layout.Lay(Text(go, "Code", "", 38, palette::Paper), "Sheet/Code");
    code->SetBold(true);
    auto sheet = go->AddComponent<SubGamemodeSelectionButton>();
    sheet->subGameTitle = title;
    sheet->subGameCode = code;
    sheet->borderImage = border;
    // The code is for grown-ups' eyes; the voice reads the name.
    go->GetComponent<ReadAloudTile>()->spokenLabels = {title};
    // Here the index is the number of sheets already in the grid, so each new button continues the
    // pop-in sequence.
    PopIn(go, static_cast<int>(go->GetSiblingIndex()));
    return sheet;
}

// The sheet buttons stand two to a row in a grid that grows with its rows, in a scroll view
// that takes all the page under the hint, so a taller screen shows more rows; the scroll
// content around the grid takes its height.
GridScaler* SheetGrid(LayoutBinder& L, GameObject* page) {
    engine::ScrollRect* scroll = nullptr;
    // The content node comes back as the result and the scroll rect through the pointer, because
    // they are used differently: the page layout places the scroll rect, while the rows go into
    // the content.
    GameObject* list = MakeScrollView(page, "Sheets", &scroll);
    L.Lay(&scroll->gameObject());
    GameObject* gridNode = Node(list, "Grid");
    auto grid = gridNode->AddComponent<GridScaler>();
    L.Lay(gridNode);
    // The view cuts a row part of the way down on every screen: the list shows that it goes on.
    auto peek = list->AddComponent<PeekingRows>();
    peek->view = scroll->viewport;
    peek->grid = grid;
    AddScrollHint(scroll);
    // Sits on the scroll content and reads the grid below it; the content's height follows from
    // that grid.
    list->AddComponent<EnvelopeChildren>()->gridScalerInChild = grid;
    return grid;
}

// The start sound travels into the round, which lets it finish and then removes it. A visit
// that ends without a round leaves it alive, so a later visit takes that one over.
void StartSound(engine::World& world, ContentLibrary& content) {
    // The tag is the only link between visits. Without this test each return to the scene would
    // add another lasting sound object.
    if (world.FindWithTag("StartSFX")) return;
    GameObject* start = world.CreateObject("StartSFX");
    start->SetTag("StartSFX");
    // Keeps the object alive when the round's scene replaces this one; otherwise the sound would
    // be cut off by the load. The clip is only assigned here, not played.
    start->AddComponent<DontDestroyOnLoad>();
    start->AddComponent<engine::AudioSource>()->clip = content.Sound("sheet_chosen");
}

// Lays out the page first and adds the working components last, in the order they need each other:
// the chooser, then the spawner that is given the chooser, then the changer that is given the
// spawner. No sheet button is made here; the spawner gets a template and the grid to put the
// copies in.
void BuildRowChooser(engine::World& world) {
    LayoutBinder layout(world, "rowchooser");
    ChooserPage p = MakeChooserPage(layout, world, "backgrounds/times_tables", "", &MenuButton::LoadCategoryScene);
    GameObject* page = p.page;
    layout.Lay(Localized(page, "Hint", "rowchooser.hint", 56, palette::Ink));
    GridScaler* grid = SheetGrid(layout, page);

    GameObject* code = layout.Lay(Node(page, "GameCode"));
    engine::Label* codeLabel = Text(code, "Label", "", 40, palette::Muted, TextAnchor::MiddleRight);
    Stretch(&codeLabel->gameObject());
    code->AddComponent<SetGameCode>()->gameCodeText = codeLabel;

    // The fader belongs to the canvas, so it covers the whole screen and not just the safe page.
    // It starts inactive, or it would lie over the list from the first frame; the chooser is given
    // it below.
    engine::Image* fader = Panel(p.screen.canvas, "Fader", Color::Hex(0xFFF4E0, 0.85f), 0);
    Stretch(&fader->gameObject());
    fader->gameObject().SetActive(false);
    StartSound(world, Content(world));

    auto chooser = page->AddComponent<GameVarChooser>();
    chooser->fader = &fader->gameObject();
    auto spawner = page->AddComponent<SpawnSelectionButtons>();
    spawner->GamemodeTitle = p.title;
    spawner->selectionButtonsParent = grid;
    spawner->selectionButtonTemplate = layout.Prefab<SubGamemodeSelectionButton>(MakeSheetButton);
    spawner->chooser = chooser;
    auto changer = page->AddComponent<ButtonChanger>();
    changer->backgroundImage = p.screen.background;
    changer->spawnSelectionButtons = spawner;
}

}  // namespace

// Ties each scene name to the function that builds it. A load by name finds its scene only if the
// text matches exactly, so a renamed scene must change here and wherever it is loaded. The
// practice scene takes its name from a constant for that reason.
void RegisterMenuScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Title Scene", BuildTitle);
    scenes.Register("App Mode Selection", BuildAppModeSelection);
    scenes.Register("Gamemode", BuildGamemode);
    scenes.Register("RowChooser", BuildRowChooser);
    scenes.Register(TrickyFactsButton::kNothingDueScene, BuildTrickyFacts);
}

}  // namespace app

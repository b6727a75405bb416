// The menu screens: the title, the app-mode choice, the game-mode choice and the sub-game choice.
#include <functional>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/GrownUps.h"
#include "app/scenes/MenuFeel.h"
#include "app/scenes/Responsive.h"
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
#include "game/localization/LanguageDropDownButton.h"
#include "game/localization/LanguageDropDownPanel.h"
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

namespace app {

namespace {

using namespace ui;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

// Escape goes back one screen.
class BackOnEscape : public engine::Component, public engine::IKeyHandler {
public:
    std::function<void()> back;
    bool OnKey(const engine::KeyEvent& e) override {
        if (!e.down || e.key != engine::Key::Escape || !back) return false;
        back();
        return true;
    }
};

MenuButton* Menu(engine::World& world) { return world.CreateObject("Menu")->AddComponent<MenuButton>(); }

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

// A menu button: it clicks and grows under the pointer.
engine::Button* Grow(engine::Button* b) {
    b->gameObject().AddComponent<ButtonExpander>();
    return b;
}

engine::Button* Tile(GameObject* parent, const std::string& name, const std::string& caption, const ButtonStyle& style) {
    engine::Button* b = Grow(MakeButton(parent, name, caption, style));
    ClickThroughSfx(b);
    return b;
}

// The round back arrow in the top-left corner.
engine::Button* BackButton(Responsive* responsive, GameObject* parent, std::function<void()> action) {
    ButtonStyle style;
    style.face = palette::Sun;
    style.radius = 65;
    style.icon = "ui/back";
    style.iconSize = 70;
    engine::Button* b = Tile(parent, "Back", "", style);
    responsive->Add(Rt(&b->gameObject()), {40, 40, 130, 130}, {40, 40, 130, 130});
    b->onClick.AddListener(std::move(action));
    return b;
}

engine::Label* Title(Responsive* responsive, GameObject* parent, const std::string& key, float size = 110) {
    engine::Label* title = key.empty() ? Text(parent, "Title", "", size, palette::Ink)
                                       : Localized(parent, "Title", key, size, palette::Ink);
    title->SetBold(true);
    title->SetWrapping(false);
    responsive->Add(Rt(&title->gameObject()), {200, 40, 1520, 150}, {190, 40, 850, 150});
    return title;
}

LocalizedString Embedded(ContentLibrary& content, const std::string& key) {
    LocalizedString s;
    if (auto data = content.String(key)) s.Localizations = data->Localizations;
    return s;
}

// ---- Title Scene ------------------------------------------------------------------------

LanguageDropDownButton* MakeFlagButton(engine::World&, GameObject* parent) {
    ButtonStyle style;
    style.face = palette::Paper;
    style.radius = 24;
    style.shadow = 8;
    engine::Button* b = MakeButton(parent, "Language", "", style);
    GameObject* go = &b->gameObject();
    Rt(go)->SetSizeDelta({180, 130});
    go->AddComponent<engine::LayoutElement>()->SetMinHeight(130);
    engine::Image* flag = Picture(go, "Flag", "");
    Stretch(&flag->gameObject(), {0, 0}, {1, 1}, 18, 16, 18, 16);
    ClickThroughSfx(b);
    auto button = go->AddComponent<LanguageDropDownButton>();
    button->Icon = flag;
    button->IconButton = b;
    return button;
}

void LanguageDropDown(ContentLibrary& content, Responsive* responsive, GameObject* parent) {
    GameObject* go = Node(parent, "LanguagePanel");
    responsive->Add(Rt(go), {1700, 40, 180, 980}, {860, 40, 180, 980});
    auto animator = go->AddComponent<engine::Animator>(LanguageDropDownPanel::MakeDropController());
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto panel = go->AddComponent<LanguageDropDownPanel>();
    GameObject* current = Node(go, "Current");
    Stretch(current, {0, 1}, {1, 1}, 0, -130, 0, 0);
    auto currentGroup = current->AddComponent<engine::VerticalLayoutGroup>();
    currentGroup->SetChildControlHeight(true);
    currentGroup->SetChildControlWidth(true);
    GameObject* contents = Node(go, LanguageDropDownPanel::kDropdownContentsName);
    auto crt = Rt(contents);
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetAnchoredPosition({0, -150});
    crt->SetSizeDelta({0, 100});
    contents->AddComponent<engine::CanvasGroup>();
    engine::Image* back = Panel(contents, "Back", Color::Hex(0xFFFFFF, 0.6f), 30);
    Stretch(&back->gameObject());
    GameObject* options = Node(contents, "Options");
    Stretch(options, {0, 0}, {1, 1}, 0, 10, 0, 10);
    auto group = options->AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(true);
    group->SetChildControlWidth(true);
    group->SetSpacing(0);
    panel->ActiveLanguageButtonHolder = current;
    panel->LanguageButtonOptionsHolder = options;
    panel->DropdownContentsParent = contents;
    panel->LanguageDropdownButtonTemplate = engine::Prefab<LanguageDropDownButton>(MakeFlagButton);
    (void)content;
}

void SettingsPanel(ContentLibrary& content, GameObject* canvas, SettingsPanelController* controller) {
    GameObject* panel = Node(canvas, "SettingsPanel");
    Stretch(panel);
    engine::Image* dim = Panel(panel, "Dim", palette::Shade, 0);
    Stretch(&dim->gameObject());
    engine::Image* card = Panel(panel, "Card", palette::Paper, 56, 30);
    Place(&card->gameObject(), {0.5f, 0.5f}, {0, 0}, {960, 900});
    GameObject* c = &card->gameObject();
    engine::Label* title = Localized(c, "Title", "settings.title", 76, palette::Sky);
    title->SetBold(true);
    Stretch(&title->gameObject(), {0, 1}, {1, 1}, 40, -140, 40, 30);

    engine::Toggle* toggle = MakeToggle(c, "TimerToggle", palette::Leaf);
    Place(&toggle->gameObject(), {0, 1}, {0, 1}, {70, -180}, {100, 100});
    engine::Label* toggleTitle = Text(c, "TimerToggleTitle", "Timer On", 60, palette::Ink, TextAnchor::MiddleLeft);
    Stretch(&toggleTitle->gameObject(), {0, 1}, {1, 1}, 200, -280, 60, 180);

    auto row = [&](const std::string& name, const std::string& key, float top, float min, float max, Color colour,
                   engine::Label** valueOut) {
        engine::Label* caption = Localized(c, name + "Caption", key, 48, palette::Muted, TextAnchor::MiddleLeft);
        Stretch(&caption->gameObject(), {0, 1}, {1, 1}, 70, -(top + 60), 60, top);
        engine::Slider* slider = MakeSlider(c, name + "Slider", min, max, true, colour);
        Stretch(&slider->gameObject(), {0, 1}, {1, 1}, 70, -(top + 170), 260, top + 70);
        engine::Label* value = Text(c, name + "Value", "", 60, ReadableOn(palette::Paper, colour, 60), TextAnchor::MiddleRight);
        Stretch(&value->gameObject(), {1, 1}, {1, 1}, -240, -(top + 170), 70, top + 70);
        *valueOut = value;
        return slider;
    };
    engine::Label* timerValue = nullptr;
    engine::Label* questionValue = nullptr;
    engine::Slider* timerSlider = row("Time", "settings.time", 300, 1, 9, palette::Sun, &timerValue);
    engine::Slider* questionSlider = row("Questions", "settings.questions", 490, 1, 10, palette::Grape, &questionValue);

    AddMotionToggle(c, 668);

    ButtonStyle closeStyle;
    closeStyle.face = palette::Leaf;
    engine::Button* close = Grow(LocalizedButton(c, "Close", "common.close", closeStyle));
    Place(&close->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {360, 120});

    controller->settingsPanel = panel;
    controller->timerSlider = timerSlider;
    controller->questionSlider = questionSlider;
    controller->timerToggleTitle = toggleTitle;
    controller->timerSliderValue = timerValue;
    controller->questionSliderValue = questionValue;
    controller->modeToggle = toggle;
    controller->BindControls();
    engine::Ref<SettingsPanelController> ref(controller);
    close->onClick.AddListener([ref] { if (ref) ref->SetSettingsPanelActive(false); });
    // Hidden from the start, not only once the controller starts: the title's first frame must
    // take taps and show no flash of the panel.
    panel->SetActive(false);
    (void)content;
}

void BuildTitle(engine::World& world) {
    ContentLibrary& content = Content(world);
    Screen screen = MakeScreen(world, "backgrounds/level1");
    GameObject* page = SafePage(screen.canvas);
    auto responsive = page->AddComponent<Responsive>();
    MenuButton* menu = Menu(world);
    AddTitleLife(screen.canvas);
    FadeInScreen(page);

    engine::Label* title = Text(page, "Title", "Fact Sprint", 210, palette::Grape);
    title->SetBold(true);
    title->SetWrapping(false);
    responsive->Add(Rt(&title->gameObject()), {360, 180, 1200, 260}, {90, 420, 900, 260});
    engine::Label* subtitle = Localized(page, "Subtitle", "title.subtitle", 72, palette::Ink);
    responsive->Add(Rt(&subtitle->gameObject()), {360, 430, 1200, 110}, {90, 680, 900, 110});

    ButtonStyle play;
    play.face = palette::Leaf;
    play.fontSize = 96;
    play.radius = 60;
    play.icon = "ui/play";
    play.iconSize = 100;
    engine::Button* playButton = Grow(LocalizedButton(page, "Play", "title.play", play));
    responsive->Add(Rt(&playButton->gameObject()), {660, 620, 600, 200}, {240, 900, 600, 200});
    engine::Ref<MenuButton> mb(menu);
    playButton->onClick.AddListener([mb] { if (mb) mb->LoadAppModeSelectionScene(); });

    // Sound, full screen and the round settings along the bottom.
    auto ui = page->AddComponent<UICode>();
    auto corner = [&](const std::string& name, const std::string& icon, Color face, Rect l, Rect p) {
        ButtonStyle s;
        s.face = face;
        s.radius = 70;
        s.icon = icon;
        s.iconSize = 80;
        engine::Button* b = Tile(page, name, "", s);
        responsive->Add(Rt(&b->gameObject()), l, p);
        return b;
    };
    engine::Button* sound = corner("Sound", "", palette::Sky, {40, 900, 140, 140}, {40, 1740, 140, 140});
    engine::Image* on = Picture(&sound->gameObject(), "SoundOn", "ui/sound_on");
    Stretch(&on->gameObject(), {0, 0}, {1, 1}, 30, 30, 30, 30);
    engine::Image* off = Picture(&sound->gameObject(), "SoundOff", "ui/sound_off");
    Stretch(&off->gameObject(), {0, 0}, {1, 1}, 30, 30, 30, 30);
    ui->muteOnIcon = &on->gameObject();
    ui->muteOffIcon = &off->gameObject();
    engine::Ref<UICode> uiRef(ui);
    sound->onClick.AddListener([uiRef] { if (uiRef) uiRef->ToggleSound(); });
    engine::Button* screenButton = corner("FullScreen", "ui/fullscreen", palette::Sky, {210, 900, 140, 140}, {210, 1740, 140, 140});
    screenButton->onClick.AddListener([uiRef] { if (uiRef) uiRef->ToggleScreen(); });
    engine::Button* settings = corner("Settings", "ui/settings", palette::Sun, {380, 900, 140, 140}, {380, 1740, 140, 140});

    // The grown-ups' corner: small and dark, away from the child's path, behind the lock.
    engine::Button* grownUps = GrownUpsButton(page);
    responsive->Add(Rt(&grownUps->gameObject()), {1530, 940, 350, 110}, {690, 1760, 350, 110});

    LanguageDropDown(content, responsive, page);

    auto controller = page->AddComponent<SettingsPanelController>();
    SettingsPanel(content, screen.canvas, controller);
    engine::Ref<SettingsPanelController> sc(controller);
    settings->onClick.AddListener([sc] { if (sc) sc->SetSettingsPanelActive(true); });
}

// The opening every chooser screen shares: background, a responsive page, a title, the back
// arrow and Escape, both leading to `back` on the menu buttons.
struct ChooserPage {
    Screen screen;
    GameObject* page = nullptr;
    Responsive* responsive = nullptr;
    engine::Label* title = nullptr;
};

ChooserPage MakeChooserPage(engine::World& world, const std::string& background, const std::string& titleKey,
                            void (MenuButton::*back)()) {
    ChooserPage p;
    p.screen = MakeScreen(world, background);
    p.page = SafePage(p.screen.canvas);
    p.responsive = p.page->AddComponent<Responsive>();
    FadeInScreen(p.page);
    engine::Ref<MenuButton> mb(Menu(world));
    p.title = Title(p.responsive, p.page, titleKey);
    auto goBack = [mb, back] {
        if (mb) (mb.Get()->*back)();
    };
    BackButton(p.responsive, p.page, goBack);
    EscapeTo(world, goBack);
    return p;
}

// ---- App Mode Selection -----------------------------------------------------------------

void BuildAppModeSelection(engine::World& world) {
    ChooserPage p = MakeChooserPage(world, "backgrounds/level2", "appmode.title", &MenuButton::MainMenu);
    GameObject* page = p.page;
    Responsive* responsive = p.responsive;

    struct Choice {
        AppMode mode;
        const char* key;
        const char* hint;
        Color face;
        const char* icon;
        Rect landscape, portrait;
    };
    const Choice choices[] = {
        {AppMode::PlayByTopic, "appmode.by_topic", "appmode.by_topic_hint", palette::Sun, "ui/star",
         {200, 300, 720, 600}, {140, 330, 800, 680}},
        {AppMode::PlayByLevel, "appmode.by_level", "appmode.by_level_hint", palette::Grape, "ui/play",
         {1000, 300, 720, 600}, {140, 1100, 800, 680}},
    };
    for (const Choice& c : choices) {
        ButtonStyle style;
        style.face = c.face;
        style.radius = 70;
        style.shadow = 24;
        engine::Button* b = Tile(page, AppModeName(c.mode), "", style);
        responsive->Add(Rt(&b->gameObject()), c.landscape, c.portrait);
        GameObject* go = &b->gameObject();
        engine::Image* icon = Picture(go, "Icon", c.icon);
        Place(&icon->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -60}, {220, 220});
        engine::Label* name = Localized(go, "Label", c.key, 96, ReadableOn(c.face, palette::Paper, 96));
        name->SetBold(true);
        Stretch(&name->gameObject(), {0, 0}, {1, 1}, 40, 150, 40, 300);
        engine::Label* hint = Localized(go, "Hint", c.hint, 52, ReadableOn(c.face, palette::Paper, 52));
        Stretch(&hint->gameObject(), {0, 0}, {1, 0}, 40, 50, 40, -150);
        go->AddComponent<AppModeSelectionButton>()->appMode = c.mode;
        PopIn(go, static_cast<int>(&c - choices));
    }
}

// ---- Gamemode ---------------------------------------------------------------------------

const char* ModePicture(GameMode mode) {
    static constexpr const char* kPictures[] = {
        "modes/addition", "modes/times_tables", "modes/division_facts", "modes/doubling", "modes/halving",
        "modes/number_bonds", "modes/level1", "modes/level2", "modes/level3", "modes/level4",
    };
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kPictures) ? kPictures[index] : "ui/star";
}

GamemodeSelectionButton* ModeButton(GameObject* group, const engine::Ref<GameModeData>& mode) {
    engine::Button* button = Tile(group, GameModeName(mode->GameMode), "", Frame(palette::Paper, 56, 22));
    GameObject* go = &button->gameObject();
    auto border = go->GetComponent<engine::Image>();
    engine::Image* face = Panel(go, "Face", mode->PrimaryColour, 44);
    face->raycastTarget = false;
    Stretch(&face->gameObject(), {0, 0}, {1, 1}, 14, 14, 14, 14);
    // A picture of the kind of sum above its name, for a child who does not read it yet.
    engine::Image* picture = Picture(&face->gameObject(), "Picture", ModePicture(mode->GameMode));
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    Stretch(&picture->gameObject(), {0, 0.48f}, {1, 1}, 24, 0, 24, 14);
    engine::Label* text = Text(&face->gameObject(), "Label", "", 72, ReadableOn(mode->PrimaryColour, palette::Paper, 72));
    text->SetBold(true);
    text->SetBestFitRange(36, 72);
    Stretch(&text->gameObject(), {0, 0}, {1, 0.5f}, 24, 10, 24, 0);
    auto selection = go->AddComponent<GamemodeSelectionButton>();
    selection->gameModeData = mode;
    selection->buttonBorderImage = border;
    selection->buttonEnabledBorderColour = mode->SecondaryColour;
    selection->button = button;
    selection->buttonText = text;
    PopIn(go, static_cast<int>(go->GetSiblingIndex()));
    return selection;
}

// A grid of mode buttons that fills its rectangle's width, with its own rows for each
// orientation.
GameObject* ModeGroup(GameObject* page, const std::string& name, FlexOrientationSettings landscape,
                      FlexOrientationSettings portrait, Vector2 spacing) {
    GameObject* group = Node(page, name);
    // All the page under the title: the buttons sit in the middle of whatever room it leaves.
    Stretch(group, {0, 0}, {1, 1}, 80, 50, 80, 230);
    auto grid = group->AddComponent<GridFlex>();
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetSpacing(spacing);
    grid->Landscape = landscape;
    grid->Portrait = portrait;
    return group;
}

void BuildGamemode(engine::World& world) {
    ContentLibrary& content = Content(world);
    ChooserPage p = MakeChooserPage(world, "backgrounds/level3", "", &MenuButton::LoadAppModeSelectionScene);
    GameObject* page = p.page;
    engine::Label* title = p.title;

    // Each grid has room for ContentLibrary::ModeSlots of its app mode, in both orientations;
    // the buttons are the content's modes in file order.
    // Two rows of topics share the height of a wide page, which a short window or a phone's
    // safe area leaves low; a tall page has room for three rows of a fixed height.
    using Flex = GridFlex::FlexBehaviour;
    GameObject* topics = ModeGroup(page, "PlayByTopicSelection", {Flex::FitToContainerHeight, 3, 0},
                                   {Flex::UseFixedHeight, 2, 300}, {50, 50});
    GameObject* levels = ModeGroup(page, "PlayByLevelSelection", {Flex::UseFixedHeight, 4, 340},
                                   {Flex::UseFixedHeight, 2, 340}, {50, 60});
    for (const auto& mode : content.GameModesOf(AppMode::PlayByTopic)) ModeButton(topics, mode);
    for (const auto& mode : content.GameModesOf(AppMode::PlayByLevel)) ModeButton(levels, mode);

    auto selection = world.CreateObject("GameModeSelection")->AddComponent<GameModeSelection>();
    selection->AppModeTitle = title;
    selection->PlayByTopicSelection = topics;
    selection->PlayByLevelSelection = levels;
    selection->PlayByTopic = Embedded(content, "gamemode.title_topic");
    selection->PlayByLevel = Embedded(content, "gamemode.title_level");
}

// ---- RowChooser -------------------------------------------------------------------------

SubGamemodeSelectionButton* MakeSheetButton(engine::World&, GameObject* parent) {
    engine::Button* button = Tile(parent, "Sheet", "", Frame(palette::Sun, 40, 16));
    GameObject* go = &button->gameObject();
    auto border = go->GetComponent<engine::Image>();
    engine::Image* face = Panel(go, "Face", palette::Paper, 30);
    face->raycastTarget = false;
    Stretch(&face->gameObject(), {0, 0}, {1, 1}, 12, 58, 12, 12);
    engine::Label* title = Text(&face->gameObject(), "Title", "", 52, palette::Ink);
    title->SetBold(true);
    Stretch(&title->gameObject(), {0, 0}, {1, 1}, 18, 8, 18, 8);
    engine::Label* code = Text(go, "Code", "", 38, palette::Paper);
    code->SetBold(true);
    Stretch(&code->gameObject(), {0, 0}, {1, 0}, 12, 6, 12, -54);
    auto sheet = go->AddComponent<SubGamemodeSelectionButton>();
    sheet->subGameTitle = title;
    sheet->subGameCode = code;
    sheet->borderImage = border;
    PopIn(go, static_cast<int>(go->GetSiblingIndex()));
    return sheet;
}

void BuildRowChooser(engine::World& world) {
    ContentLibrary& content = Content(world);
    ChooserPage p = MakeChooserPage(world, "backgrounds/times_tables", "", &MenuButton::LoadCategoryScene);
    GameObject* page = p.page;
    Responsive* responsive = p.responsive;
    engine::Label* title = p.title;
    Screen& screen = p.screen;

    engine::Label* hint = Localized(page, "Hint", "rowchooser.hint", 56, palette::Ink);
    responsive->Add(Rt(&hint->gameObject()), {200, 180, 1520, 80}, {60, 180, 960, 80});

    // The sheet buttons stand two to a row in a grid that grows with its rows; the scroll
    // content around it takes the grid's height.
    engine::ScrollRect* scroll = nullptr;
    GameObject* list = MakeScrollView(page, "Sheets", &scroll);
    // All the page under the hint, so a taller screen shows more rows.
    Stretch(&scroll->gameObject(), {0, 0}, {1, 1}, 60, 40, 60, 280);
    GameObject* gridNode = Node(list, "Grid");
    Stretch(gridNode, {0, 1}, {1, 1});
    Rt(gridNode)->SetPivot({0.5f, 1});
    auto grid = gridNode->AddComponent<GridScaler>();
    grid->SetPadding({10, 10, 20, 20});
    grid->SetConstraint(GridScaler::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    // Low enough that four rows show in a landscape view, the first sheets needing no scrolling,
    // and the top of a fifth peeks in to show that the list goes on.
    grid->SetCellSize({400, 152});
    grid->SetSpacing({30, 20});
    list->AddComponent<EnvelopeChildren>()->gridScalerInChild = grid;
    AddScrollHint(scroll);

    GameObject* code = Node(page, "GameCode");
    engine::Label* codeLabel = Text(code, "Label", "", 40, palette::Muted, TextAnchor::MiddleRight);
    Stretch(&codeLabel->gameObject());
    responsive->Add(Rt(code), {1520, 60, 360, 80}, {700, 60, 340, 80});
    code->AddComponent<SetGameCode>()->gameCodeText = codeLabel;

    engine::Image* fader = Panel(screen.canvas, "Fader", Color::Hex(0xFFF4E0, 0.85f), 0);
    Stretch(&fader->gameObject());
    fader->gameObject().SetActive(false);

    // The start sound travels into the round, which lets it finish and then removes it. A visit
    // that ends without a round leaves it alive, so a later visit takes that one over.
    if (!world.FindWithTag("StartSFX")) {
        GameObject* start = world.CreateObject("StartSFX");
        start->SetTag("StartSFX");
        start->AddComponent<DontDestroyOnLoad>();
        auto startSound = start->AddComponent<engine::AudioSource>();
        startSound->clip = content.Sound("sheet_chosen");
    }

    auto chooser = page->AddComponent<GameVarChooser>();
    chooser->fader = &fader->gameObject();
    auto spawner = page->AddComponent<SpawnSelectionButtons>();
    spawner->GamemodeTitle = title;
    spawner->selectionButtonsParent = grid;
    spawner->selectionButtonTemplate = engine::Prefab<SubGamemodeSelectionButton>(MakeSheetButton);
    spawner->chooser = chooser;
    auto changer = page->AddComponent<ButtonChanger>();
    changer->backgroundImage = screen.background;
    changer->spawnSelectionButtons = spawner;
}

}  // namespace

void RegisterMenuScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Title Scene", BuildTitle);
    scenes.Register("App Mode Selection", BuildAppModeSelection);
    scenes.Register("Gamemode", BuildGamemode);
    scenes.Register("RowChooser", BuildRowChooser);
}

}  // namespace app

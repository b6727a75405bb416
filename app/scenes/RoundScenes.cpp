// The start-up scene with the persistent managers, the round ("Game Scene") and the end screen.
#include <functional>
#include <memory>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/GrownUps.h"
#include "app/scenes/MenuFeel.h"
#include "app/scenes/PopupTemplates.h"
#include "app/scenes/RoundFeel.h"
#include "app/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneFlow.h"
#include "game/core/UseData.h"
#include "game/feedback/VantreFeedbackManager.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "game/layout/ScreenOrientationManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/ReadAloud.h"
#include "game/progress/RoundRecorder.h"
#include "game/progress/TrickyFacts.h"
#include "game/round/AddScore.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"
#include "game/round/RoundKeys.h"
#include "game/telemetry/Analytics.h"

namespace app {

namespace {

using namespace ui;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

// ---- Boot and Start -----------------------------------------------------------------------

// A plain colour and the title only, so the first frame is on screen quickly.
void Splash(engine::World& world) {
    // Splash draws on the world it is given and keeps nothing, so Boot and Start each call it and
    // show the same picture across the change of scene.
    LayoutBinder layout(world, "splash");
    Screen screen = MakeScreen(world, "", palette::Sky);
    layout.Lay(Text(screen.canvas, "Title", "Fact Sprint", 180, palette::Paper))->SetBold(true);
}

// The first scene: the splash while the analytics client gets ready.
void BuildBoot(engine::World& world) {
    // The analytics object is made before the splash is drawn, so the client is already in the
    // world while the title is on screen.
    world.CreateObject("Analytics")->AddComponent<Analytics>();
    Splash(world);
}

// Makes a child object of the parent to carry the sound, so one parent can hold several sources
// under separate names. An empty clip is accepted here: the effects source is built that way.
engine::AudioSource* Source(GameObject* parent, const std::string& name, const engine::Ref<engine::AudioClip>& clip,
                            bool loop, float volume) {
    auto source = parent->world().CreateObject(name, parent)->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->volume = volume;
    return source;
}

// Order matters for the music list below and for the language manager, which gets its languages
// before the read-aloud default is applied. The splash is drawn first so that it belongs to this
// scene as well.
void BuildStart(engine::World& world) {
    ContentLibrary& content = Content(world);
    // The splash stays on screen for the frame this scene is shown, instead of a black one.
    Splash(world);
    GameObject* managers = world.CreateObject("Managers");
    managers->AddComponent<GameManager>();

    auto music = managers->AddComponent<MusicManager>();
    // The position in this list is the track's number: menu music is 0 and round music is 1.
    // ChooseAnother selects the menu music by setting sourceIndex to 0, so swapping these two
    // lines would bring back the wrong track.
    music->sources.emplace_back(Source(managers, "Menu Music", content.Sound("music_menu"), true, 0.55f));
    music->sources.emplace_back(Source(managers, "Round Music", content.Sound("music_round"), true, 0.45f));
    // A single source without a clip of its own and without looping, apart from the music, so an
    // effect does not have to interrupt a track.
    music->sfxSource = Source(managers, "Effects", {}, false, 0.9f);
    // The sounds are stored in this order, from round_start at index 0 to round_end at index 4.
    // Insert a new one at the end to leave the existing positions unchanged.
    for (const char* name : {"round_start", "click", "right", "wrong", "round_end"}) music->SFX.push_back(content.Sound(name));

    auto sfx = managers->AddComponent<SFXManager>();
    sfx->clickButton = content.Sound("click");

    auto data = managers->AddComponent<UseData>();
    data->dataSheetLists = content.gameModes();

    GameObject* localization = world.CreateObject("Localization");
    // The language list and the default language are set before ApplyFirstRunDefault runs, so the
    // read-aloud default is worked out with the manager already in the world and filled.
    auto manager = localization->AddComponent<LocalizationManager>();
    manager->Languages = content.languages();
    manager->DefaultLanguage = content.defaultLanguage();
    ReadAloud::ApplyFirstRunDefault(world);

    world.CreateObject("Feedback")->AddComponent<VantreFeedbackManager>(FeedbackAddress(world));
    // The grown-ups' corner asks for products of a table a young player does not know.
    popups::AddPopUpManager(world)->ParentLockPopupTemplate = popups::MultiplicationLockTemplate(kGrownUpsTimesTable);

    // The oriented grids of every later screen listen to it.
    world.CreateObject("Screen Orientation")->AddComponent<VantreScreenOrientationManager::ScreenOrientationManager>();

    world.CreateObject("Navigator")->AddComponent<SceneNavigator>();
}

// ---- Game Scene -------------------------------------------------------------------------

// The cover that fades out over the second after the round starts running.
std::shared_ptr<engine::AnimatorController> FadeController() {
    // One state of one second takes the alpha from 0.6 to 0, so the round is visible through the
    // cover from the first frame. The ease-in makes the change slow at first and quicker towards
    // the end.
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Fade", 1.0f).Track("", engine::tweens::Alpha(), 0.6f, 0.0f, engine::Ease::In);
    return c;
}

// The corner radius is half the size, which gives a circle when the button's rectangle is size by
// size. For the pause button, 130 gives a radius of 65 and an icon size of 65. The layout has to
// agree with the size passed here, or the shape becomes a rounded box.
engine::Button* IconButton(GameObject* parent, const std::string& name, Color face, const std::string& icon, float size) {
    ButtonStyle style;
    style.face = face;
    style.radius = size / 2;
    style.shadow = 10;
    style.icon = icon;
    style.iconSize = size * 0.5f;
    engine::Button* b = MakeButton(parent, name, "", style);
    ClickThroughSfx(b);
    return b;
}

// Back to the sheets of the game mode just played, with the menu music again.
void ChooseAnother(const engine::Ref<MenuButton>& buttons) {
    // The menu component may be gone by the time a tap is handled. Returning here also leaves the
    // music alone, so the track does not change without the screen.
    if (!buttons) return;
    buttons->LoadSubCategory();
    // A scene can run without the music manager, which Start creates, so its absence just skips
    // the music. The index is set before Music() is called because the call takes no argument to
    // name a track.
    if (auto music = MusicManager::instance.Get()) {
        music->sourceIndex = 0;
        music->Music();
    }
}

// Builds one answer card from the outside in: the body takes the taps and holds the button,
// animator and DataHandler, while the face, stripe and "+1" badge are decoration on top. The score
// keeper and target are shared by all cards, so both must exist before this is called. The index
// counts from 0 but the names from 1: index 0 becomes "Card1".
DataHandler* MakeCard(const TemplateLayout& layout, GameObject* panel, int index, Target* target, AddScore* score, bool calm) {
    engine::Image* body = Panel(panel, "Card" + std::to_string(index + 1), palette::Sun, 44, 16);
    GameObject* go = &body->gameObject();
    go->SetTag("DHS");
    auto button = go->AddComponent<engine::Button>();
    // The body is the graphic the button works on. The layers above it have their raycasts turned
    // off below, so that a tap anywhere on the card reaches this one.
    button->targetGraphic = body;
    go->AddComponent<engine::Animator>(CardPressController(calm));
    auto card = go->AddComponent<DataHandler>();

    // The layout paths start with "Card", not with the numbered object name, so one set of
    // template entries places the parts of all the cards.
    engine::Image* face = layout.Lay(Panel(go, "Face", palette::Cream, 32), "Card/Face");
    face->raycastTarget = false;
    engine::Image* stripe = layout.Lay(Panel(go, "Stripe", palette::Sun, 6), "Card/Stripe");
    stripe->raycastTarget = false;
    engine::Label* answer = layout.Lay(Text(&face->gameObject(), "Answer", "", 112, palette::Ink), "Card/Face/Answer");
    answer->SetBold(true);
    answer->SetWrapping(false);
    // With wrapping off, a long answer stays on one line and shrinks instead, from 112 down to 48.
    // Below that the text has no further room to give, so longer answers need a wider card.
    answer->SetBestFitRange(48, 112);

    // Created after the face and stripe, so the badge is drawn over both of them.
    engine::Image* plus = layout.Lay(Panel(go, "Plus", palette::Leaf, 40, 10), "Card/Plus");
    plus->raycastTarget = false;
    engine::Label* plusText = Text(&plus->gameObject(), "Label", "+1", 56, palette::Paper);
    plusText->SetBold(true);
    Stretch(&plusText->gameObject());
    // The pop is tied to the badge being shown, so whoever activates scoreIndicator gets the
    // motion without starting it separately.
    PopOnShow(&plus->gameObject(), calm);
    AddCardFeel(face, calm);

    card->thisAnswer = answer;
    card->targetData = target;
    card->scoreSys = score;
    card->scoreIndicator = &plus->gameObject();
    card->background = body;
    card->ButtonImage = face;
    card->foreground = stripe;
    return card;
}

// The round's objects the parts of its screen hand to one another.
struct Round {
    // The two references have no default, so a Round cannot be made without a content library and
    // a binder. Both must outlive it. The pointers after them start as null and are filled by the
    // building steps in turn; they refer to objects in the world and do not own them.
    ContentLibrary& content;
    LayoutBinder& layout;
    GameObject* canvas = nullptr;
    GameObject* hud = nullptr;
    Target* target = nullptr;
    ButtonManager* registry = nullptr;
    QuestionGenerator* prompts = nullptr;
    AddScore* score = nullptr;
    engine::RawImage* bubbles = nullptr;
    PanelManager* panels = nullptr;
    // What the answers' motion works on.
    RoundFeelParts feel{};
    // Kept here, besides being given to the ButtonManager, so that BuildGameScene can move the
    // lights to the front once the rest of the HUD exists.
    GameObject* rightLight = nullptr;
    GameObject* wrongLight = nullptr;
};

// The picture, the moving bubbles over it and the controller the round's parts report to.
void RoundBackdrop(engine::World& world, Round& r) {
    // The picture is the first child of the canvas and so lies behind everything added later. It
    // is kept at hand because the Target also receives it at the end of this function.
    engine::Image* background = Picture(r.canvas, "Background", "backgrounds/times_tables");
    background->gameObject().AddComponent<PreserveAspectImageCorrection>();

    GameObject* stripNode = Node(r.canvas, "Bubbles");
    Stretch(stripNode);
    r.bubbles = stripNode->AddComponent<engine::RawImage>();
    // Without a sprite library the layer is still created, just without a texture, and r.bubbles
    // stays valid for the score keeper that scrolls it.
    if (auto sprites = world.Service<engine::SpriteLibrary>()) r.bubbles->texture = sprites->Get("ui/bubbles");
    // The texture is repeated 3.75 times across and 2.1 times up. On a 1920 by 1080 area that
    // makes a tile of 512 by about 514, so it stays nearly square. Changing one number alone would
    // stretch the bubbles.
    r.bubbles->uvRect = {0, 0, 3.75f, 2.1f};
    r.bubbles->raycastTarget = false;

    // The controller is an object of its own outside the canvas. The target is stored in r here
    // because the prompts, the clock, the cards and the cover are all connected to it later.
    GameObject* controller = world.CreateObject("Round Controller");
    r.target = controller->AddComponent<Target>();
    r.registry = controller->AddComponent<ButtonManager>();
    r.prompts = controller->AddComponent<QuestionGenerator>();
    r.prompts->targetData = r.target;
    r.target->BackgroundImage = background;
}

// Score, multiplier and the streak meter; the score keeper itself.
void ScoreCards(Round& r) {
    LayoutBinder& L = r.layout;
    engine::Image* scoreCard = L.Lay(Panel(r.hud, "ScoreCard", palette::Paper, 40, 16));
    L.Lay(Localized(&scoreCard->gameObject(), "Caption", "round.score", 40, palette::Muted));
    engine::Label* scoreText = L.Lay(Text(&scoreCard->gameObject(), "Score", "0", 96, palette::Ink));
    scoreText->SetBold(true);

    engine::Image* streakCard = L.Lay(Panel(r.hud, "StreakCard", palette::Paper, 40, 16));
    engine::Label* multiplierText = L.Lay(Text(&streakCard->gameObject(), "Multiplier", "x1", 64, palette::Grape));
    multiplierText->SetBold(true);
    engine::Slider* meter = L.Lay(MakeSlider(&streakCard->gameObject(), "Streak", 0, 10, true, palette::Leaf));
    // The meter is a display, not a control: the player cannot drag it, and its handle is hidden
    // so it does not look as if they could. It runs from 0 to 10.
    meter->SetInteractable(false);
    if (GameObject* handle = meter->gameObject().Find("Handle Area")) handle->SetActive(false);

    // This must come before AnswerCards, which passes r.score to every card and attaches the
    // multiplier popup to it.
    r.score = r.hud->AddComponent<AddScore>();
    r.score->scoreMeter = meter;
    r.score->scoreText = scoreText;
    r.score->multiplierText = multiplierText;
    // The bubbles made by RoundBackdrop are moved by the score keeper, so the backdrop has to be
    // built first or this would be null.
    r.score->scrollTexture = r.bubbles;
    r.score->scrollSpeed = 0.06f;
    r.score->multiAdd = r.content.Sound("multiplier_up");
    r.score->multiDrop = r.content.Sound("multiplier_lost");
    r.score->audioSource = r.hud->AddComponent<engine::AudioSource>();
    r.feel.multiplier = multiplierText;
    r.feel.meter = meter;
    r.feel.streakCard = &streakCard->gameObject();
}

// The prompt, with the right and wrong lights beside it, and the clock.
void PromptAndClock(Round& r) {
    LayoutBinder& L = r.layout;
    engine::Image* promptCard = L.Lay(Panel(r.hud, "PromptCard", palette::Paper, 56, 24));
    engine::Label* promptText = L.Lay(Text(&promptCard->gameObject(), "Prompt", "", 150, palette::Ink));
    promptText->SetBold(true);
    // The prompt stays on one line and shrinks from 150 to no less than 72 when it is long.
    promptText->SetWrapping(false);
    promptText->SetBestFitRange(72, 150);
    r.prompts->questionText = promptText;

    engine::Image* rightLight = L.Lay(Picture(r.hud, "RightLight", "ui/light_right"));
    engine::Image* wrongLight = L.Lay(Picture(r.hud, "WrongLight", "ui/light_wrong"));
    // The same two objects go to the ButtonManager, and to r for the later change of drawing
    // order.
    r.registry->rightGO = &rightLight->gameObject();
    r.registry->wrongGO = &wrongLight->gameObject();
    r.rightLight = &rightLight->gameObject();
    r.wrongLight = &wrongLight->gameObject();
    r.feel.promptCard = promptCard;
    r.feel.prompt = promptText;

    engine::Image* clockCard = L.Lay(Panel(r.hud, "ClockCard", palette::Paper, 40, 16));
    engine::Label* timeText = L.Lay(Text(&clockCard->gameObject(), "Time", "01:01", 84, palette::Ink));
    timeText->SetBold(true);
    // The Timer sits on the clock card itself, together with the audio source added below, and is
    // linked to the shared target.
    auto timer = clockCard->gameObject().AddComponent<Timer>();
    timer->timeText = timeText;
    timer->timerSound = r.content.Sound("tick");
    timer->Target = r.target;
    clockCard->gameObject().AddComponent<engine::AudioSource>();
    r.feel.clock = timer;
    r.feel.clockText = timeText;
}

// Builds one hidden panel with the given number of cards. The target and score keeper in r must be
// set, because the cards take both pointers as they are built.
GameObject* CardPanel(Round& r, const std::string& name, int cards) {
    GameObject* panel = Node(r.hud, name);
    auto grid = panel->AddComponent<engine::GridLayoutGroup>();
    auto switcher = panel->AddComponent<GridLayoutGroupOrientationSwitcher>();
    // The grid and its switcher are on the panel before it is laid out, and the switcher's two
    // configurations are read only afterwards. Laying out later would leave ApplyGridConfig below
    // working with whatever was there before.
    switcher->gridToModify = grid;
    r.layout.Lay(panel);
    // The switcher applies one frame after the panel is shown; the round's first frame must
    // already show the cards where the player will tap them.
    auto manager = VantreScreenOrientationManager::ScreenOrientationManager::Instance();
    // Both portrait directions count as upright. If there is no orientation manager, the landscape
    // grid is used.
    const bool upright = manager && (manager->Orientation() == engine::ScreenOrientation::Portrait ||
                                     manager->Orientation() == engine::ScreenOrientation::PortraitUpsideDown);
    switcher->ApplyGridConfig(upright ? switcher->portraitConfig : switcher->landscapeConfig);
    const TemplateLayout card = r.layout.Templates();
    // The motion setting is read once per panel, so all of its cards agree. A change of the
    // setting does not reach cards already built.
    const bool calm = ReduceMotion(r.hud->world());
    for (int i = 0; i < cards; ++i) MakeCard(card, panel, i, r.target, r.score, calm);
    panel->SetActive(false);  // the round shows one of the two panels
    return panel;
}

// The two card panels (five cards or ten, each its own grid for each orientation) and the
// multiplier popup in the gap between the prompt and the cards, so it covers neither, even at
// the top of its pop (about a tenth larger than its rectangle).
void AnswerCards(Round& r) {
    // All fifteen cards, five and ten, are made when the scene is built, so choosing a panel later
    // costs no construction. Both start hidden and share one target and one score keeper.
    r.target->fiveButtonPanel = CardPanel(r, "FiveCards", 5);
    r.target->tenButtonPanel = CardPanel(r, "TenCards", 10);

    engine::Image* popup = r.layout.Lay(Panel(r.hud, "MultiplierPopup", palette::Grape, 50, 20));
    popup->raycastTarget = false;
    PopOnShow(&popup->gameObject(), ReduceMotion(r.hud->world()));
    engine::Label* popupText = r.layout.Lay(Text(&popup->gameObject(), "Label", "x2 Multipler", 80, palette::Paper));
    popupText->SetBold(true);
    popupText->SetWrapping(false);
    // Text that is too wide at 80 shrinks to as little as 40 on one line, which keeps it inside
    // the popup.
    popupText->SetBestFitRange(40, 80);
    r.score->multiPopup = &popup->gameObject();
}

// The fade-in cover, under the pause panels so the opening help shows above it; the pause
// backdrop and the pause control.
void CoverAndPauseControl(engine::World& world, Round& r) {
    // Added after the HUD, so it covers the round's cards and prompt while it fades.
    engine::Image* cover = Panel(r.canvas, "FadeIn", palette::Cream, 0);
    Stretch(&cover->gameObject());
    cover->raycastTarget = false;
    // The cover stays in place after its alpha has reached 0. Taps must pass through it both
    // during the fade and afterwards, or an invisible sheet would block every card.
    cover->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    cover->gameObject().AddComponent<engine::Animator>(FadeController());
    r.target->fadeIn = &cover->gameObject();

    // The manager is on its own object rather than on a panel, so hiding a panel cannot switch off
    // the component that has to show it again.
    GameObject* panels = world.CreateObject("Panels");
    r.panels = panels->AddComponent<PanelManager>();
    // The drawing order follows creation: cover, this backdrop, the pause control, then the menu
    // and the help. The pause control therefore stays above the shade, and the two dialogs lie
    // above the control.
    engine::Image* backdrop = Panel(r.canvas, "Backdrop", palette::Shade, 0);
    Stretch(&backdrop->gameObject());
    r.panels->BackgroundPanel = &backdrop->gameObject();

    GameObject* pauseHolder = r.layout.Lay(SafePage(r.canvas, "PauseControl"));
    // No icon is given to the button because it needs two. The pause and play pictures are added
    // as its children and handed to the PanelManager.
    engine::Button* pause = r.layout.Lay(IconButton(pauseHolder, "Pause", palette::Sun, "", 130));
    engine::Image* pauseIcon = r.layout.Lay(Picture(&pause->gameObject(), "PauseIcon", "ui/pause"));
    engine::Image* playIcon = r.layout.Lay(Picture(&pause->gameObject(), "PlayIcon", "ui/play"));
    r.panels->pauseIcon = &pauseIcon->gameObject();
    r.panels->playIcon = &playIcon->gameObject();
    // The listener holds a Ref and tests it at the moment of the tap, so a tap that comes after
    // the manager has gone does nothing.
    engine::Ref<PanelManager> pm(r.panels);
    pause->onClick.AddListener([pm] {
        if (pm) pm->PauseFunction();
    });
}

// The pause menu: a column of choices in a dialog.
void PauseMenu(Round& r) {
    GameObject* menu = Dialog(r.canvas, "MenuPanel", "round.paused", 80);
    // The column is added before the menu is laid out, so the group is already on the object at
    // that point. The buttons are added later as its children.
    menu->AddComponent<engine::VerticalLayoutGroup>();
    r.layout.Lay(menu);
    r.layout.Lay(menu->Find("Title"));
    engine::Ref<MenuButton> mb(menu->AddComponent<MenuButton>());
    engine::Ref<PanelManager> pm(r.panels);
    struct Entry {
        const char* key;
        Color face;
        std::function<void()> action;
    };
    // The order of the entries is the order of the buttons in the column. Each key serves twice,
    // as the object's name and as the text key. Resume calls the same PauseFunction as the pause
    // button, so that one function handles both directions.
    const Entry entries[] = {
        {"round.resume", palette::Leaf, [pm] { if (pm) pm->PauseFunction(); }},
        {"round.help", palette::Sky, [pm] { if (pm) pm->Help(); }},
        {"round.restart", palette::Sun, [mb] { if (mb) mb->LoadGameScene(); }},
        {"round.choose", palette::Berry, [mb] { ChooseAnother(mb); }},
        {"round.menu", palette::Grape, [mb] { if (mb) mb->MainMenu(); }},
    };
    for (const Entry& entry : entries) {
        ButtonStyle style;
        style.face = entry.face;
        engine::Button* b = r.layout.Lay(LocalizedButton(menu, entry.key, entry.key, style));
        // The actions capture their Refs by value, and the listener needs its own copy of the
        // action, because this array is gone when the function returns.
        b->onClick.AddListener(entry.action);
    }
    r.panels->MenuPanel = menu;
}

// The help shown before the round starts and from the pause menu.
void HelpPanel(Round& r) {
    // Created after the pause menu, so the help is drawn above it when it is opened from there.
    GameObject* help = r.layout.Lay(Dialog(r.canvas, "InstructionsPanel", "round.help_title", 80));
    r.layout.Lay(help->Find("Title"));
    // The label is built empty and handed to the PanelManager. Its size may fall from 56 to 30 so
    // that a longer text still fits the dialog.
    engine::Label* helpText = r.layout.Lay(Text(help, "HelpText", "", 56, palette::Ink));
    helpText->SetBestFitRange(30, 56);
    ButtonStyle go;
    go.face = palette::Leaf;
    go.fontSize = 64;
    engine::Button* close = r.layout.Lay(LocalizedButton(help, "Go", "round.go", go));
    engine::Ref<PanelManager> pm(r.panels);
    close->onClick.AddListener([pm] { if (pm) pm->Close(); });
    r.panels->HelpText = helpText;
    r.panels->InstructionsPanel = help;
}

// The steps depend on one another through r. The backdrop supplies the bubbles and the target, the
// score cards supply the score keeper, and only then can the answer cards be built. The
// PanelManager comes from the cover step and must exist before the menu and help use it. Moving a
// step earlier means passing on a null pointer.
void BuildGameScene(engine::World& world) {
    LayoutBinder layout(world, "round");
    Round r{Content(world), layout};
    r.canvas = MakeScreen(world, "", palette::Sky).canvas;
    RoundBackdrop(world, r);
    r.hud = layout.Lay(SafePage(r.canvas, "Round"));
    ScoreCards(r);
    PromptAndClock(r);
    AnswerCards(r);
    CoverAndPauseControl(world, r);
    PauseMenu(r);
    HelpPanel(r);
    // The wrong light is drawn above the clock it stands beside, so it shows in full.
    r.wrongLight->SetAsLastSibling();
    r.rightLight->SetAsLastSibling();
    // Called once the parts are complete: the score cards filled in the multiplier, meter and
    // streak card, and the prompt step filled in the other four.
    AddRoundFeel(world, r.feel);
    world.CreateObject("Keyboard")->AddComponent<RoundKeys>()->panels = r.panels;
    // Last, so it sees every tap after the round has judged it.
    world.CreateObject("Progress")->AddComponent<RoundRecorder>();
}

// ---- End Scene --------------------------------------------------------------------------

ResultsButton* MakeResultRow(const TemplateLayout& layout, GameObject* parent) {
    // Builds one line of the review list, with a cell for the question, the correct answer and the
    // attempts. The layout element is added before the row is laid out, so it is present when the
    // row's entry is applied.
    engine::Image* row = Panel(parent, "Row", Color::Hex(0xF2F5FF), 24);
    row->gameObject().AddComponent<engine::LayoutElement>();
    layout.Lay(row, "Row");
    auto result = row->gameObject().AddComponent<ResultsButton>();
    // The name is used for the object and for its layout path, so "Question" is placed by
    // "Row/Question". Renaming a cell here means renaming its layout entry too.
    auto cell = [&](const char* name, Color colour, bool bold) {
        engine::Label* l = Text(&row->gameObject(), name, "", 48, colour, TextAnchor::MiddleLeft);
        l->SetBold(bold);
        return layout.Lay(l, std::string("Row/") + name);
    };
    result->QuestionName = cell("Question", palette::Ink, true);
    result->CorrectAnswer = cell("Answer", palette::RightText, true);
    result->Attempts = cell("Attempts", palette::Muted, false);
    // This receives the row alone, so the answer and attempts cells must already be assigned for
    // the marks to find their places.
    AddResultMarks(result);
    return result;
}

// The line on facts made secure in this round, in every language, counted by the progress code
// so the round itself does not reach into it.
void SecureFactsLine(engine::World& world, EndGame* end) {
    ContentLibrary& library = Content(world);
    // Copies the translations out of the library into a new text. An unknown key gives a text with
    // no translations instead of stopping the build.
    auto embedded = [&library](const char* key) {
        LocalizedString text;
        if (auto data = library.String(key)) text.Localizations = data->Localizations;
        return text;
    };
    end->secureOne = embedded("end.secure_one");
    end->secureFew = embedded("end.secure_few");
    end->secureMany = embedded("end.secure_many");
    // The count is taken when EndGame calls the function, not while the screen is built. The world
    // is held by reference, so the function must not be used beyond that world's life.
    end->factsMadeSecure = [&world] { return tricky::FactsSecuredInLastRound(world); };
}

void ResultCard(LayoutBinder& L, GameObject* page, EndGame* end) {
    GameObject* card = L.Lay(&Panel(page, "ResultCard", palette::Paper, 64, 30)->gameObject());
    L.Lay(Localized(card, "Title", "end.title", 100, palette::Sky))->SetBold(true);
    engine::Label* sentence = L.Lay(Text(card, "Sentence", "", 64, palette::Ink));
    end->endText1 = sentence;
    // Room for the line on facts made secure under the sentence.
    sentence->SetBestFitRange(40, 64);
    GameObject* scoreBadge = L.Lay(&Panel(card, "ScoreBadge", palette::Sun, 48, 12)->gameObject());
    // The colour is asked for at the size of each text, since large and small text can need
    // different contrast. The caption passes 44 and the score below passes 120, so a new font size
    // should be changed in both places.
    L.Lay(Localized(scoreBadge, "Caption", "end.score", 44, ReadableOn(palette::Sun, palette::Paper, 44)));
    engine::Label* scoreText = L.Lay(Text(scoreBadge, "Score", "0", 120, ReadableOn(palette::Sun, palette::Paper, 120)));
    scoreText->SetBold(true);
    // EndGame takes the score as a game object but the sentence above as a label, so the two
    // fields are not interchangeable.
    end->endText = &scoreText->gameObject();
}

// The review list, over everything: the dim covers the whole screen; the sheet and its close
// button keep off the notch.
void ReviewList(LayoutBinder& L, GameObject* canvas, ResultsScreen* results) {
    // The overlay is a child of the canvas, not of the page, so the dim can reach past the page's
    // margins to the screen's edges.
    GameObject* panel = DimmedOverlay(canvas, "ResultsPanel");
    GameObject* sheet = &Panel(panel, "Sheet", palette::Paper, 56, 30)->gameObject();
    KeepInSafeArea(sheet);
    L.Lay(sheet);
    // The title keeps clear of the close button; a long one ("Deine Antworten") shrinks on a tall screen.
    engine::Label* title = L.Lay(Localized(sheet, "Title", "results.title", 72, palette::Sky, TextAnchor::MiddleLeft));
    title->SetBold(true);
    title->SetBestFitRange(30, 72);
    // The header captions follow the order of a row's cells: question, answer, attempts. A column
    // moved in MakeResultRow has to be moved here too.
    GameObject* header = L.Lay(Node(sheet, "Header"));
    for (const char* key : {"results.question", "results.answer", "results.tried"})
        L.Lay(Localized(header, key, key, 40, palette::Muted, TextAnchor::MiddleLeft));
    engine::ScrollRect* scroll = nullptr;
    // The call returns the object that holds the rows and hands back the scroll view through the
    // last argument. The next line uses that pointer, so it cannot come first.
    GameObject* content = L.Lay(MakeScrollList(sheet, "List", 14, &scroll));
    L.Lay(&scroll->gameObject());
    ButtonStyle closeStyle;
    closeStyle.face = palette::Berry;
    closeStyle.icon = "ui/back";
    engine::Button* close = L.Lay(LocalizedButton(sheet, "Close", "common.close", closeStyle));

    results->ResultsPanel = panel;
    results->CloseButton = close;
    results->ScrollRect = scroll;
    results->ResultsContent = content;
    // The row builder is handed over as a function, so the look of the review rows is decided in
    // MakeResultRow alone.
    results->ResultsButtonTemplate = L.Prefab<ResultsButton>(MakeResultRow);
}

// The page carries the result, the summary and the buttons, with the components that act on them.
// The review list is built last, beside the page on the canvas, so it is drawn above all of those
// when opened.
void BuildEndScene(engine::World& world) {
    LayoutBinder layout(world, "end");
    Screen screen = MakeScreen(world, "backgrounds/times_tables");
    GameObject* canvas = screen.canvas;
    GameObject* page = layout.Lay(SafePage(canvas));

    FadeInScreen(page);
    auto end = page->AddComponent<EndGame>();
    end->BackgroundImage = screen.background;
    ResultCard(layout, page, end);
    SecureFactsLine(world, end);
    AddEndSummary(layout, page);

    // The results component is on the page rather than on the panel it controls, so it can open
    // the panel while that is hidden.
    auto results = page->AddComponent<ResultsScreen>();
    auto menuButtons = page->AddComponent<MenuButton>();
    engine::Ref<ResultsScreen> rs(results);
    engine::Ref<MenuButton> mb(menuButtons);
    struct Entry {
        const char* key;
        Color face;
        std::function<void()> action;
    };
    // Review stays on this screen and opens the list over it, while the other three go through
    // MenuButton to leave it. As in the pause menu, the key is both the object's name and its
    // text.
    const Entry entries[] = {
        {"end.review", palette::Sky, [rs] { if (rs) rs->Open(); }},
        {"end.again", palette::Leaf, [mb] { if (mb) mb->LoadGameScene(); }},
        {"end.choose", palette::Berry, [mb] { ChooseAnother(mb); }},
        {"end.menu", palette::Grape, [mb] { if (mb) mb->MainMenu(); }},
    };
    for (const Entry& entry : entries) {
        ButtonStyle style;
        style.face = entry.face;
        style.fontSize = 56;
        engine::Button* b = layout.Lay(LocalizedButton(page, entry.key, entry.key, style));
        b->onClick.AddListener(entry.action);
    }
    ReviewList(layout, canvas, results);
}

}  // namespace

// This only ties names to builders, and nothing is built here. A scene is asked for by exactly
// this text, including the space in "Game Scene" and "End Scene", so a renamed entry needs its
// callers changed as well.
void RegisterRoundScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Boot", BuildBoot);
    scenes.Register("Start", BuildStart);
    scenes.Register("Game Scene", BuildGameScene);
    scenes.Register("End Scene", BuildEndScene);
}

}  // namespace app

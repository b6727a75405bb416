// The start-up scene with the persistent managers, the round ("Game Scene") and the end screen.
#include <functional>
#include <memory>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/GrownUps.h"
#include "app/scenes/MenuFeel.h"
#include "app/scenes/PopupTemplates.h"
#include "app/scenes/Responsive.h"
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
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"
#include "game/layout/ScreenOrientationManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/RoundRecorder.h"
#include "game/round/AddScore.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"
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
    Screen screen = MakeScreen(world, "", palette::Sky);
    engine::Label* title = Text(screen.canvas, "Title", "Fact Sprint", 180, palette::Paper);
    title->SetBold(true);
    Place(&title->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 240});
}

// The first scene: the splash while the analytics client gets ready.
void BuildBoot(engine::World& world) {
    world.CreateObject("Analytics")->AddComponent<Analytics>();
    Splash(world);
}

engine::AudioSource* Source(GameObject* parent, const std::string& name, const engine::Ref<engine::AudioClip>& clip,
                            bool loop, float volume) {
    auto source = parent->world().CreateObject(name, parent)->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->volume = volume;
    return source;
}

void BuildStart(engine::World& world) {
    ContentLibrary& content = Content(world);
    // The splash stays on screen for the frame this scene is shown, instead of a black one.
    Splash(world);
    GameObject* managers = world.CreateObject("Managers");
    managers->AddComponent<GameManager>();

    auto music = managers->AddComponent<MusicManager>();
    music->sources.emplace_back(Source(managers, "Menu Music", content.Sound("music_menu"), true, 0.55f));
    music->sources.emplace_back(Source(managers, "Round Music", content.Sound("music_round"), true, 0.45f));
    music->sfxSource = Source(managers, "Effects", {}, false, 0.9f);
    for (const char* name : {"round_start", "click", "right", "wrong", "round_end"}) music->SFX.push_back(content.Sound(name));

    auto sfx = managers->AddComponent<SFXManager>();
    sfx->clickButton = content.Sound("click");

    auto data = managers->AddComponent<UseData>();
    data->dataSheetLists = content.gameModes();

    GameObject* localization = world.CreateObject("Localization");
    auto manager = localization->AddComponent<LocalizationManager>();
    manager->Languages = content.languages();
    manager->DefaultLanguage = content.defaultLanguage();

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
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Fade", 1.0f).Track("", engine::tweens::Alpha(), 0.6f, 0.0f, engine::Ease::In);
    return c;
}

DataHandler* MakeCard(GameObject* panel, int index, Target* target, AddScore* score, bool calm) {
    engine::Image* body = Panel(panel, "Card" + std::to_string(index + 1), palette::Sun, 44, 16);
    GameObject* go = &body->gameObject();
    go->SetTag("DHS");
    auto button = go->AddComponent<engine::Button>();
    button->targetGraphic = body;
    go->AddComponent<engine::Animator>(CardPressController(calm));
    auto card = go->AddComponent<DataHandler>();

    engine::Image* face = Panel(go, "Face", palette::Cream, 32);
    face->raycastTarget = false;
    Stretch(&face->gameObject(), {0, 0}, {1, 1}, 14, 26, 14, 14);
    engine::Image* stripe = Panel(go, "Stripe", palette::Sun, 6);
    stripe->raycastTarget = false;
    Stretch(&stripe->gameObject(), {0.2f, 0}, {0.8f, 0}, 0, 8, 0, -20);
    engine::Label* answer = Text(&face->gameObject(), "Answer", "", 112, palette::Ink);
    answer->SetBold(true);
    answer->SetWrapping(false);
    answer->SetBestFitRange(48, 112);
    Stretch(&answer->gameObject(), {0, 0}, {1, 1}, 10, 6, 10, 6);

    engine::Image* plus = Panel(go, "Plus", palette::Leaf, 40, 10);
    plus->raycastTarget = false;
    Place(&plus->gameObject(), {1, 1}, {0.5f, 0.5f}, {-20, -10}, {120, 80});
    engine::Label* plusText = Text(&plus->gameObject(), "Label", "+1", 56, palette::Paper);
    plusText->SetBold(true);
    Stretch(&plusText->gameObject());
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

// One arrangement of a card grid: a fixed cell size and a fixed number of columns.
GridLayoutConfig CardGrid(engine::Vector2Int cellSize, engine::Vector2Int spacing, int columns) {
    GridLayoutConfig config;
    config.cellSize = cellSize;
    config.spacing = spacing;
    config.childAlignment = TextAnchor::MiddleCenter;
    config.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    config.constraintCount = columns;
    return config;
}

GameObject* CardPanel(GameObject* parent, const std::string& name, int cards, Target* target, AddScore* score,
                      const GridLayoutConfig& landscape, const GridLayoutConfig& portrait) {
    GameObject* panel = Node(parent, name);
    auto grid = panel->AddComponent<engine::GridLayoutGroup>();
    auto switcher = panel->AddComponent<GridLayoutGroupOrientationSwitcher>();
    switcher->gridToModify = grid;
    switcher->landscapeConfig = landscape;
    switcher->portraitConfig = portrait;
    // The switcher applies one frame after the panel is shown; the round's first frame must
    // already show the cards where the player will tap them.
    auto manager = VantreScreenOrientationManager::ScreenOrientationManager::Instance();
    const bool upright = manager && (manager->Orientation() == engine::ScreenOrientation::Portrait ||
                                     manager->Orientation() == engine::ScreenOrientation::PortraitUpsideDown);
    switcher->ApplyGridConfig(upright ? portrait : landscape);
    const bool calm = ReduceMotion(parent->world());
    for (int i = 0; i < cards; ++i) MakeCard(panel, i, target, score, calm);
    panel->SetActive(false);  // the round shows one of the two panels
    return panel;
}

// Digits tap the cards in reading order; Space or Escape pause; Enter closes the help.
class RoundKeys : public engine::Component, public engine::IKeyHandler {
public:
    engine::Ref<PanelManager> panels;

    bool OnKey(const engine::KeyEvent& e) override {
        if (!e.down || e.repeat) return false;
        if (e.key == engine::Key::Space || e.key == engine::Key::Escape) {
            if (panels) panels->PauseFunction();
            return true;
        }
        if (e.key == engine::Key::Enter) {
            if (panels && panels->InstructionsPanel && panels->InstructionsPanel->activeInHierarchy()) panels->Close();
            return true;
        }
        int digit = static_cast<int>(e.key) - static_cast<int>(engine::Key::Digit0);
        if (digit < 0 || digit > 9) return false;
        int index = digit == 0 ? 9 : digit - 1;
        if (panels && panels->gamePaused) return true;
        std::vector<DataHandler*> cards;
        for (GameObject* go : world().FindGameObjectsWithTag("DHS"))
            if (auto card = go->GetComponent<DataHandler>()) cards.push_back(card);
        // Reading order is the cards' order in their grid, which fills rows from the top, left to
        // right. Never their drawn rectangles: a pressed card is drawn smaller for a moment.
        std::sort(cards.begin(), cards.end(), [](DataHandler* a, DataHandler* b) {
            return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex();
        });
        if (index < static_cast<int>(cards.size()) && cards[index]->button) cards[index]->button->Press();
        return true;
    }
};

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
    if (!buttons) return;
    buttons->LoadSubCategory();
    if (auto music = MusicManager::instance.Get()) {
        music->sourceIndex = 0;
        music->Music();
    }
}

// A dialog card in the middle of the screen.
GameObject* Dialog(GameObject* parent, const std::string& name, const std::string& titleKey, Vector2 size) {
    engine::Image* card = Panel(parent, name, palette::Paper, 56, 30);
    Place(&card->gameObject(), {0.5f, 0.5f}, {0, 0}, size);
    engine::Label* title = Localized(&card->gameObject(), "Title", titleKey, 80, palette::Sky);
    title->SetBold(true);
    Stretch(&title->gameObject(), {0, 1}, {1, 1}, 40, -150, 40, 40);
    return &card->gameObject();
}

void BuildGameScene(engine::World& world) {
    ContentLibrary& content = Content(world);
    Screen screen = MakeScreen(world, "", palette::Sky);
    GameObject* canvas = screen.canvas;

    engine::Image* background = Picture(canvas, "Background", "backgrounds/times_tables");
    background->gameObject().AddComponent<PreserveAspectImageCorrection>();

    GameObject* stripNode = Node(canvas, "Bubbles");
    Stretch(stripNode);
    auto bubbles = stripNode->AddComponent<engine::RawImage>();
    if (auto sprites = world.Service<engine::SpriteLibrary>()) bubbles->texture = sprites->Get("ui/bubbles");
    bubbles->uvRect = {0, 0, 3.75f, 2.1f};
    bubbles->raycastTarget = false;

    GameObject* hud = SafePage(canvas, "Round");
    auto responsive = hud->AddComponent<Responsive>();

    GameObject* controller = world.CreateObject("Round Controller");
    auto target = controller->AddComponent<Target>();
    auto registry = controller->AddComponent<ButtonManager>();
    auto prompts = controller->AddComponent<QuestionGenerator>();
    prompts->targetData = target;
    target->BackgroundImage = background;

    // Score, multiplier and the streak meter.
    engine::Image* scoreCard = Panel(hud, "ScoreCard", palette::Paper, 40, 16);
    responsive->Add(Rt(&scoreCard->gameObject()), {40, 30, 380, 190}, {40, 40, 480, 170});
    engine::Label* scoreCaption = Localized(&scoreCard->gameObject(), "Caption", "round.score", 40, palette::Muted);
    Stretch(&scoreCaption->gameObject(), {0, 1}, {1, 1}, 20, -60, 20, 12);
    engine::Label* scoreText = Text(&scoreCard->gameObject(), "Score", "0", 96, palette::Ink);
    scoreText->SetBold(true);
    Stretch(&scoreText->gameObject(), {0, 0}, {1, 1}, 20, 10, 20, 56);

    engine::Image* streakCard = Panel(hud, "StreakCard", palette::Paper, 40, 16);
    responsive->Add(Rt(&streakCard->gameObject()), {40, 240, 380, 130}, {40, 230, 480, 120});
    engine::Label* multiplierText = Text(&streakCard->gameObject(), "Multiplier", "x1", 64, palette::Grape);
    multiplierText->SetBold(true);
    Stretch(&multiplierText->gameObject(), {0, 0}, {0, 1}, 16, 0, -110, 0);
    engine::Slider* meter = MakeSlider(&streakCard->gameObject(), "Streak", 0, 10, true, palette::Leaf);
    Stretch(&meter->gameObject(), {0, 0}, {1, 1}, 130, 30, 30, 30);
    meter->SetInteractable(false);
    if (GameObject* handle = meter->gameObject().Find("Handle Area")) handle->SetActive(false);

    // The prompt, with the right and wrong lights beside it.
    engine::Image* promptCard = Panel(hud, "PromptCard", palette::Paper, 56, 24);
    responsive->Add(Rt(&promptCard->gameObject()), {560, 40, 800, 260}, {90, 400, 900, 300});
    engine::Label* promptText = Text(&promptCard->gameObject(), "Prompt", "", 150, palette::Ink);
    promptText->SetBold(true);
    promptText->SetWrapping(false);
    promptText->SetBestFitRange(72, 150);
    Stretch(&promptText->gameObject(), {0, 0}, {1, 1}, 30, 10, 30, 10);
    prompts->questionText = promptText;

    engine::Image* rightLight = Picture(hud, "RightLight", "ui/light_right");
    responsive->Add(Rt(&rightLight->gameObject()), {400, 80, 180, 180}, {-20, 430, 180, 180});
    engine::Image* wrongLight = Picture(hud, "WrongLight", "ui/light_wrong");
    responsive->Add(Rt(&wrongLight->gameObject()), {1340, 80, 180, 180}, {920, 430, 180, 180});
    registry->rightGO = &rightLight->gameObject();
    registry->wrongGO = &wrongLight->gameObject();

    // The clock.
    engine::Image* clockCard = Panel(hud, "ClockCard", palette::Paper, 40, 16);
    responsive->Add(Rt(&clockCard->gameObject()), {1440, 30, 300, 150}, {560, 40, 330, 150});
    engine::Label* timeText = Text(&clockCard->gameObject(), "Time", "01:01", 84, palette::Ink);
    timeText->SetBold(true);
    Stretch(&timeText->gameObject(), {0, 0}, {1, 1}, 16, 8, 16, 8);
    auto timer = clockCard->gameObject().AddComponent<Timer>();
    timer->timeText = timeText;
    timer->timerSound = content.Sound("tick");
    timer->Target = target;
    clockCard->gameObject().AddComponent<engine::AudioSource>();

    // The answer cards.
    auto score = hud->AddComponent<AddScore>();
    // One row of five or two rows of five on a wide screen; two columns upright, where five
    // across would make the cards narrower than a finger's target.
    GameObject* five = CardPanel(hud, "FiveCards", 5, target, score, CardGrid({280, 300}, {36, 36}, 5),
                                 CardGrid({420, 250}, {40, 40}, 2));
    responsive->Add(Rt(five), {100, 400, 1720, 620}, {60, 780, 960, 1080});
    GameObject* ten = CardPanel(hud, "TenCards", 10, target, score, CardGrid({270, 260}, {30, 30}, 5),
                                CardGrid({440, 180}, {30, 26}, 2));
    responsive->Add(Rt(ten), {100, 390, 1720, 660}, {60, 760, 960, 1120});
    target->fiveButtonPanel = five;
    target->tenButtonPanel = ten;

    // The multiplier popup: a banner in the gap between the prompt and the cards, so it covers
    // neither, even at the top of its pop (about a tenth larger than its rectangle).
    engine::Image* popup = Panel(hud, "MultiplierPopup", palette::Grape, 50, 20);
    responsive->Add(Rt(&popup->gameObject()), {600, 312, 720, 116}, {200, 712, 680, 94});
    popup->raycastTarget = false;
    PopOnShow(&popup->gameObject(), ReduceMotion(world));
    engine::Label* popupText = Text(&popup->gameObject(), "Label", "x2 Multipler", 80, palette::Paper);
    popupText->SetBold(true);
    popupText->SetWrapping(false);
    popupText->SetBestFitRange(40, 80);
    Stretch(&popupText->gameObject(), {0, 0}, {1, 1}, 20, 4, 20, 4);

    score->scoreMeter = meter;
    score->scoreText = scoreText;
    score->multiplierText = multiplierText;
    score->multiPopup = &popup->gameObject();
    score->scrollTexture = bubbles;
    score->scrollSpeed = 0.06f;
    score->multiAdd = content.Sound("multiplier_up");
    score->multiDrop = content.Sound("multiplier_lost");
    score->audioSource = hud->AddComponent<engine::AudioSource>();

    // The fade-in cover, under the pause panels so the opening help shows above it.
    engine::Image* cover = Panel(canvas, "FadeIn", palette::Cream, 0);
    Stretch(&cover->gameObject());
    cover->raycastTarget = false;
    cover->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    cover->gameObject().AddComponent<engine::Animator>(FadeController());
    target->fadeIn = &cover->gameObject();

    // Pause: backdrop, the pause control, the menu and the help panel.
    GameObject* panels = world.CreateObject("Panels");
    auto panelManager = panels->AddComponent<PanelManager>();
    engine::Image* backdrop = Panel(canvas, "Backdrop", palette::Shade, 0);
    Stretch(&backdrop->gameObject());
    panelManager->BackgroundPanel = &backdrop->gameObject();

    GameObject* pauseHolder = SafePage(canvas, "PauseControl");
    auto pauseResponsive = pauseHolder->AddComponent<Responsive>();
    engine::Button* pause = IconButton(pauseHolder, "Pause", palette::Sun, "", 130);
    pauseResponsive->Add(Rt(&pause->gameObject()), {1760, 40, 130, 130}, {920, 50, 130, 130});
    engine::Image* pauseIcon = Picture(&pause->gameObject(), "PauseIcon", "ui/pause");
    Stretch(&pauseIcon->gameObject(), {0, 0}, {1, 1}, 34, 34, 34, 34);
    engine::Image* playIcon = Picture(&pause->gameObject(), "PlayIcon", "ui/play");
    Stretch(&playIcon->gameObject(), {0, 0}, {1, 1}, 36, 34, 30, 34);
    panelManager->pauseIcon = &pauseIcon->gameObject();
    panelManager->playIcon = &playIcon->gameObject();
    engine::Ref<PanelManager> pm(panelManager);
    pause->onClick.AddListener([pm] {
        if (pm) pm->PauseFunction();
    });

    GameObject* menu = Dialog(canvas, "MenuPanel", "round.paused", {760, 900});
    auto menuButtons = menu->AddComponent<MenuButton>();
    engine::Ref<MenuButton> mb(menuButtons);
    struct Entry {
        const char* key;
        Color face;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"round.resume", palette::Leaf, [pm] { if (pm) pm->PauseFunction(); }},
        {"round.help", palette::Sky, [pm] { if (pm) pm->Help(); }},
        {"round.restart", palette::Sun, [mb] { if (mb) mb->LoadGameScene(); }},
        {"round.choose", palette::Berry, [mb] { ChooseAnother(mb); }},
        {"round.menu", palette::Grape, [mb] { if (mb) mb->MainMenu(); }},
    };
    for (int i = 0; i < 5; ++i) {
        ButtonStyle style;
        style.face = entries[i].face;
        engine::Button* b = LocalizedButton(menu, entries[i].key, entries[i].key, style);
        Place(&b->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -165.0f - i * 140.0f}, {560, 116});
        b->onClick.AddListener(entries[i].action);
    }
    panelManager->MenuPanel = menu;

    GameObject* help = Dialog(canvas, "InstructionsPanel", "round.help_title", {1000, 720});
    engine::Label* helpText = Text(help, "HelpText", "", 56, palette::Ink);
    helpText->SetBestFitRange(30, 56);
    Stretch(&helpText->gameObject(), {0, 0}, {1, 1}, 60, 190, 60, 160);
    ButtonStyle go;
    go.face = palette::Leaf;
    go.fontSize = 64;
    engine::Button* close = LocalizedButton(help, "Go", "round.go", go);
    Place(&close->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {480, 130});
    close->onClick.AddListener([pm] { if (pm) pm->Close(); });
    panelManager->HelpText = helpText;
    panelManager->InstructionsPanel = help;

    // The wrong light is drawn above the clock it stands beside, so it shows in full.
    wrongLight->gameObject().SetAsLastSibling();
    rightLight->gameObject().SetAsLastSibling();
    AddRoundFeel(world, {promptCard, promptText, multiplierText, meter, &streakCard->gameObject(), timer, timeText});

    auto keys = world.CreateObject("Keyboard")->AddComponent<RoundKeys>();
    keys->panels = panelManager;

    // Last, so it sees every tap after the round has judged it.
    world.CreateObject("Progress")->AddComponent<RoundRecorder>();
}

// ---- End Scene --------------------------------------------------------------------------

ResultsButton* MakeResultRow(engine::World&, GameObject* parent) {
    engine::Image* row = Panel(parent, "Row", Color::Hex(0xF2F5FF), 24);
    row->gameObject().AddComponent<engine::LayoutElement>()->SetMinHeight(110);
    auto result = row->gameObject().AddComponent<ResultsButton>();
    auto cell = [&](const char* name, float from, float to, Color colour, bool bold) {
        engine::Label* l = Text(&row->gameObject(), name, "", 48, colour, TextAnchor::MiddleLeft);
        l->SetBold(bold);
        Stretch(&l->gameObject(), {from, 0}, {to, 1}, 24, 6, 12, 6);
        return l;
    };
    result->QuestionName = cell("Question", 0.0f, 0.36f, palette::Ink, true);
    result->CorrectAnswer = cell("Answer", 0.36f, 0.58f, palette::RightText, true);
    result->Attempts = cell("Attempts", 0.58f, 1.0f, palette::Muted, false);
    AddResultMarks(result);
    return result;
}

void BuildEndScene(engine::World& world) {
    Screen screen = MakeScreen(world, "backgrounds/times_tables");
    GameObject* canvas = screen.canvas;
    GameObject* page = SafePage(canvas);
    auto responsive = page->AddComponent<Responsive>();

    FadeInScreen(page);
    auto end = page->AddComponent<EndGame>();
    end->BackgroundImage = screen.background;

    engine::Image* card = Panel(page, "ResultCard", palette::Paper, 64, 30);
    responsive->Add(Rt(&card->gameObject()), {360, 80, 1200, 600}, {60, 160, 960, 900});
    engine::Label* title = Localized(&card->gameObject(), "Title", "end.title", 100, palette::Sky);
    title->SetBold(true);
    Stretch(&title->gameObject(), {0, 1}, {1, 1}, 40, -170, 40, 40);
    engine::Label* sentence = Text(&card->gameObject(), "Sentence", "", 64, palette::Ink);
    sentence->SetBestFitRange(40, 64);
    Stretch(&sentence->gameObject(), {0, 0.55f}, {1, 1}, 50, 0, 50, 170);
    end->endText1 = sentence;
    engine::Image* scoreBadge = Panel(&card->gameObject(), "ScoreBadge", palette::Sun, 48, 12);
    Place(&scoreBadge->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {520, 220});
    engine::Label* caption = Localized(&scoreBadge->gameObject(), "Caption", "end.score", 44, ReadableOn(palette::Sun, palette::Paper, 44));
    Stretch(&caption->gameObject(), {0, 1}, {1, 1}, 20, -64, 20, 10);
    engine::Label* scoreText = Text(&scoreBadge->gameObject(), "Score", "0", 120, ReadableOn(palette::Sun, palette::Paper, 120));
    scoreText->SetBold(true);
    Stretch(&scoreText->gameObject(), {0, 0}, {1, 1}, 20, 6, 20, 60);
    end->endText = &scoreText->gameObject();
    AddEndSummary(page, responsive);

    auto results = page->AddComponent<ResultsScreen>();
    auto menuButtons = page->AddComponent<MenuButton>();
    engine::Ref<ResultsScreen> rs(results);
    engine::Ref<MenuButton> mb(menuButtons);
    struct Entry {
        const char* key;
        Color face;
        Rect landscape, portrait;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"end.review", palette::Sky, {124, 740, 400, 150}, {60, 1100, 960, 140}, [rs] { if (rs) rs->Open(); }},
        {"end.again", palette::Leaf, {548, 740, 400, 150}, {60, 1260, 960, 140}, [mb] { if (mb) mb->LoadGameScene(); }},
        {"end.choose", palette::Berry, {972, 740, 400, 150}, {60, 1420, 960, 140}, [mb] { ChooseAnother(mb); }},
        {"end.menu", palette::Grape, {1396, 740, 400, 150}, {60, 1580, 960, 140}, [mb] { if (mb) mb->MainMenu(); }},
    };
    for (const Entry& entry : entries) {
        ButtonStyle style;
        style.face = entry.face;
        style.fontSize = 56;
        engine::Button* b = LocalizedButton(page, entry.key, entry.key, style);
        responsive->Add(Rt(&b->gameObject()), entry.landscape, entry.portrait);
        b->onClick.AddListener(entry.action);
    }

    // The review list, over everything.
    GameObject* panel = Node(canvas, "ResultsPanel");
    Stretch(panel);
    engine::Image* dim = Panel(panel, "Dim", palette::Shade, 0);
    Stretch(&dim->gameObject());
    engine::Image* sheet = Panel(panel, "Sheet", palette::Paper, 56, 30);
    Stretch(&sheet->gameObject(), {0, 0}, {1, 1}, 80, 60, 80, 60);
    // The dim covers the whole screen; the sheet and its close button keep off the notch.
    KeepInSafeArea(&sheet->gameObject());
    engine::Label* listTitle = Localized(&sheet->gameObject(), "Title", "results.title", 72, palette::Sky, TextAnchor::MiddleLeft);
    listTitle->SetBold(true);
    Stretch(&listTitle->gameObject(), {0, 1}, {1, 1}, 60, -140, 260, 30);
    GameObject* header = Node(&sheet->gameObject(), "Header");
    Stretch(header, {0, 1}, {1, 1}, 60, -220, 60, 150);
    const char* headers[] = {"results.question", "results.answer", "results.tried"};
    const float edges[] = {0.0f, 0.36f, 0.58f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        engine::Label* h = Localized(header, headers[i], headers[i], 40, palette::Muted, TextAnchor::MiddleLeft);
        Stretch(&h->gameObject(), {edges[i], 0}, {edges[i + 1], 1}, 24, 0, 12, 0);
    }
    engine::ScrollRect* scroll = nullptr;
    GameObject* content = MakeScrollList(&sheet->gameObject(), "List", 14, &scroll);
    Stretch(&scroll->gameObject(), {0, 0}, {1, 1}, 60, 40, 60, 240);
    ButtonStyle closeStyle;
    closeStyle.face = palette::Berry;
    closeStyle.icon = "ui/back";
    engine::Button* close = LocalizedButton(&sheet->gameObject(), "Close", "common.close", closeStyle);
    Place(&close->gameObject(), {1, 1}, {1, 1}, {-40, -36}, {300, 110});

    results->ResultsPanel = panel;
    results->CloseButton = close;
    results->ScrollRect = scroll;
    results->ResultsContent = content;
    results->ResultsButtonTemplate = engine::Prefab<ResultsButton>(MakeResultRow);
}

}  // namespace

void RegisterRoundScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Boot", BuildBoot);
    scenes.Register("Start", BuildStart);
    scenes.Register("Game Scene", BuildGameScene);
    scenes.Register("End Scene", BuildEndScene);
}

}  // namespace app

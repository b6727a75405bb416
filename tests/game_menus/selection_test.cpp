/*
 * Walks the menus from the app mode over the game mode to the sub-game and into the round,
 * checking what is shown, which analytics events are sent, and what music and sounds are played.
 * The fixture's constructor fills the sheets and registers the scene builders; the tests then boot
 * a world and move through it by taps or by loading a scene directly. Choices are kept in the
 * shared `data` object, which the next screen reads when it comes up. The last two tests need no
 * menu world and exercise the local analytics client's file handling directly.
 */
#include <sys/stat.h>

#include <fstream>

#include "MenuFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/menus/AppModeSelectionButton.h"
#include "game/menus/ButtonChanger.h"
#include "game/menus/GameModeSelection.h"
#include "game/menus/GameVarChooser.h"
#include "game/menus/GamemodeSelectionButton.h"
#include "game/menus/SetGameCode.h"
#include "game/menus/SpawnSelectionButtons.h"
#include "game/menus/SubGamemodeSelectionButton.h"

using engine::LogLevel;
using engine::Ref;

namespace {

// Calls back from its Update, which runs after the Updates of everything created before it.
class FrameProbe : public engine::Component {
public:
    // May stay empty, in which case the probe does nothing.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The three selection screens and the round's code label, built as the app's scenes hold them.
class SelectionTest : public MenuTest {
protected:
    // Only sheets and modes are made here. The scene builders are stored and run later, once for
    // each time their scene is opened, so they capture `this` and read the fixture's members at
    // that point.
    SelectionTest() {
        Sheet(timesTables, "TT-02", "Two",
              Options({{english, "2 times table"}, {french, "Table de 2"}, {german, "2er-Reihe"}}));
        Sheet(timesTables, "TT-03", "Three", std::nullopt);                                       // no translations
        Sheet(timesTables, "TT-04", "Four", std::vector<StringOption>{});                         // none either
        // Leaves out German on purpose: switching to it gives this sheet an empty title and an
        // error in the log, while the two sheets without translations fall back to their plain
        // names.
        Sheet(timesTables, "TT-05", "Five", Options({{english, "5 times table"}, {french, "Table de 5"}}));
        halving = Mode(GameMode::Halving, {{english, "Halving"}, {french, "Moitiés"}, {german, "Halbieren"}});
        level1 = Mode(GameMode::Level1, {{english, "Level 1"}, {french, "Niveau 1"}, {german, "Stufe 1"}});

        screens["App Mode Selection"] = [](engine::World& w) {
            engine::GameObject* canvas = Canvas(w);
            // The two buttons are 500 wide and start 800 apart, so a tap on one cannot land on the
            // other.
            Widget<engine::Button>(w, "ByTopic", canvas, 300, 400, 500, 300)->gameObject().AddComponent<AppModeSelectionButton>()->appMode =
                AppMode::PlayByTopic;
            Widget<engine::Button>(w, "ByLevel", canvas, 1100, 400, 500, 300)->gameObject().AddComponent<AppModeSelectionButton>()->appMode =
                AppMode::PlayByLevel;
        };
        screens["Gamemode"] = [this](engine::World& w) {
            engine::GameObject* canvas = Canvas(w);
            // The fields are filled in after `AddComponent`, so the component must not rely on
            // them while it is being added.
            auto screen = w.CreateObject("Screen", canvas)->AddComponent<GameModeSelection>();
            screen->AppModeTitle = Text(w, "Title", canvas, 760, 950);
            screen->PlayByTopic.Localizations = Options({{english, "Play by topic"}, {french, "Par thème"}});
            screen->PlayByLevel.Localizations = Options({{english, "Play by level"}, {french, "Par niveau"}});
            // The two groups cover the same area. The screen has to hide one of them, or their
            // buttons would overlap.
            engine::GameObject* topic = Element(w, "Topic", canvas, 0, 0, 1920, 900);
            engine::GameObject* level = Element(w, "Level", canvas, 0, 0, 1920, 900);
            screen->PlayByTopicSelection = topic;
            screen->PlayByLevelSelection = level;
            ModeButton(w, topic, "TimesTables", timesTables, 200);
            ModeButton(w, topic, "Halving", halving, 800);
            ModeButton(w, level, "Level1", level1, 200);
        };
        screens["RowChooser"] = [this](engine::World& w) {
            engine::GameObject* canvas = Canvas(w);
            auto background = Element(w, "Background", canvas, 0, 0, 1920, 1080)->AddComponent<engine::Image>();
            engine::GameObject* screen = w.CreateObject("Screen", canvas);
            auto spawner = screen->AddComponent<SpawnSelectionButtons>();
            spawner->GamemodeTitle = Text(w, "Title", canvas, 760, 950);
            auto grid = Element(w, "Grid", canvas, 100, 100, 1500, 800)->AddComponent<engine::GridLayoutGroup>();
            // Four cells of 340 with three gaps of 20 take 1420 of the grid's 1500, so the four
            // times-table buttons fit in one row.
            grid->SetCellSize({340, 200});
            grid->SetSpacing({20, 20});
            spawner->selectionButtonsParent = grid;
            // The template is a factory, not an existing object: it builds a new button under the
            // parent it is given and returns its component. It captures nothing, because it is
            // called after this builder has returned, and it uses the world passed to it.
            spawner->selectionButtonTemplate = engine::Prefab<SubGamemodeSelectionButton>([](engine::World& ww, engine::GameObject* parent) {
                engine::GameObject* b = ww.CreateObject("SubGame", parent);
                b->AddComponent<engine::RectTransform>();
                auto border = b->AddComponent<engine::Image>();
                b->AddComponent<engine::Button>();
                auto sub = b->AddComponent<SubGamemodeSelectionButton>();
                // The button's own image doubles as its border, which is where the mode's primary
                // colour is expected later.
                sub->borderImage = border;
                sub->subGameTitle = ww.CreateObject("Name", b)->AddComponent<engine::Label>();
                sub->subGameCode = ww.CreateObject("Code", b)->AddComponent<engine::Label>();
                return sub;
            });
            auto chooser = screen->AddComponent<GameVarChooser>();
            chooser->fader = Element(w, "Fader", canvas, 0, 0, 1920, 1080);
            spawner->chooser = chooser;
            engine::GameObject* sfx = w.CreateObject("StartSound");
            // No component in this scene is handed the sound object; the tag is the only link to
            // it.
            sfx->SetTag("StartSFX");
            sfx->AddComponent<engine::AudioSource>()->clip = startClip.get();
            // The changer gets both the background and the spawner, which ties the backdrop to the
            // game mode whose sheets are listed.
            auto changer = screen->AddComponent<ButtonChanger>();
            changer->backgroundImage = background;
            changer->spawnSelectionButtons = spawner;
            panel = DropDown(w, canvas);
            // Created last, so the probe notes the fader's state after the chooser has had its
            // update in the same frame. That way a fade switched on in the very frame of the
            // choice is still recorded. The guard skips frames in which the chooser or its fader
            // is missing.
            w.CreateObject("Probe")->AddComponent<FrameProbe>()->onUpdate = [chooser = Ref<GameVarChooser>(chooser), this] {
                if (chooser && chooser->fader) faderShown.push_back(chooser->fader->activeSelf());
            };
        };
        screens["Game Scene"] = [](engine::World& w) {
            w.CreateObject("Code")->AddComponent<SetGameCode>()->gameCodeText = Text(w, "CodeLabel", Canvas(w), 0, 0);
        };
    }

    // Wires a game-mode button the way the scene would: the image that `Widget` put on the button
    // serves as its border, and the label is a child, which gives paths such as
    // "Canvas/Topic/Halving/Label".
    void ModeButton(engine::World& w, engine::GameObject* group, const char* name, Ref<GameModeData> mode, float x) {
        auto button = Widget<engine::Button>(w, name, group, x, 300, 500, 300);
        auto modeButton = button->gameObject().AddComponent<GamemodeSelectionButton>();
        modeButton->gameModeData = mode;
        modeButton->button = button;
        modeButton->buttonBorderImage = button->GetComponent<engine::Image>();
        modeButton->buttonEnabledBorderColour = engine::Color::Hex(0xffcc00);
        modeButton->buttonText = Text(w, "Label", &button->gameObject(), 0, 0);
    }

    // The pointers belong to the current scene, so fetch them anew after a scene change. `Titles`
    // and `Codes` both go through this list, so entries at the same index describe the same
    // button.
    std::vector<SubGamemodeSelectionButton*> SubGameButtons() const {
        return world->FindObjectsOfType<SubGamemodeSelectionButton>();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (auto* b : SubGameButtons()) titles.push_back(b->subGameTitle->text());
        return titles;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (auto* b : SubGameButtons()) codes.push_back(b->subGameCode->text());
        return codes;
    }
    std::string Shown(const char* path) const {
        engine::GameObject* go = world->Find(path);
        // A missing or hidden object gives "<missing>", which keeps it apart from a label that is
        // shown with an empty text.
        return go ? go->GetComponent<engine::Label>()->text() : "<missing>";
    }
    // Needs the sub-game screen, the only one here whose builder sets `panel`. The waiting frames
    // let the list unfold before the second tap.
    void ChooseLanguage(const std::string& language) {
        Tap(Flag(panel, panel->CurrentLanguage));
        Frames(20);
        Tap(Flag(panel, language));
    }
    // Straight to the sub-game screen of a game mode, with its buttons built.
    void ToSubGames(Ref<GameModeData> mode) {
        // Skips the mode button, so no game-mode tap takes place. The first frame brings up the
        // requested scene and the second lets it build its buttons.
        GameManager::instance.Get()->LoadSubCategoryScene(mode);
        Frame();
        Frame();
    }

    // Neither mode is given sheets, unlike `timesTables`, which makes `halving` the case of a
    // screen without sub-games.
    Ref<GameModeData> halving, level1;
    LanguageDropDownPanel* panel = nullptr;
    // One entry for each probed frame, oldest first.
    std::vector<bool> faderShown;
};

}  // namespace

TEST_F(SelectionTest, OnlyTheChosenAppModesGroupAndTitleAreShown) {
    struct Case {
        const char* button;
        AppMode mode;
        bool topicShown;
        const char* title;
    };
    for (const Case& c : {Case{"Canvas/ByTopic", AppMode::PlayByTopic, true, "Play by topic"},
                          Case{"Canvas/ByLevel", AppMode::PlayByLevel, false, "Play by level"}}) {
        SCOPED_TRACE(c.title);
        // A new world for each case, so the second choice does not start from the first one's
        // state.
        Boot();
        Open("App Mode Selection");
        Tap(world->Find(c.button));
        ASSERT_EQ(world->scenes().activeSceneName(), "Gamemode");
        EXPECT_EQ(data->activeAppMode, c.mode);
        EXPECT_EQ(world->Find("Canvas/Topic") != nullptr, c.topicShown);
        EXPECT_EQ(world->Find("Canvas/Level") != nullptr, !c.topicShown);
        EXPECT_EQ(Shown("Canvas/Title"), c.title);
        // The game-mode buttons are labelled and bordered as they wake.
        if (c.topicShown) {
            EXPECT_EQ(Shown("Canvas/Topic/TimesTables/Label"), "Times tables");
            EXPECT_EQ(world->Find("Canvas/Topic/TimesTables")->GetComponent<engine::Image>()->color, engine::Color::Hex(0xffcc00));
        }
    }
}

TEST_F(SelectionTest, UnknownAppModeHidesBothGroupsAndEmptiesTheTitle) {
    Boot();
    // A value that is neither of the two modes the screen has a group and a title for.
    data->activeAppMode = static_cast<AppMode>(7);
    Open("Gamemode");
    EXPECT_EQ(world->Find("Canvas/Topic"), nullptr);
    EXPECT_EQ(world->Find("Canvas/Level"), nullptr);
    EXPECT_EQ(Shown("Canvas/Title"), "");
}

TEST_F(SelectionTest, EachChoiceIsReportedAfterItsSceneIsRequested) {
    Boot();
    Open("App Mode Selection");
    Tap(world->Find("Canvas/ByTopic"));
    Tap(world->Find("Canvas/Topic/TimesTables"));
    ASSERT_EQ(world->scenes().activeSceneName(), "RowChooser");
    EXPECT_TRUE(data->activeGameModeData == timesTables);
    EXPECT_TRUE(data->currentList == timesTables);
    Frame();
    // Switching before the last tap shows that the event carries the title in the current
    // language: "Table de 2", not "2 times table".
    ChooseLanguage("French");
    // Cleared after the language change, so the start sound counted below can only come from the
    // sub-game choice.
    audio->Clear();
    Tap(SubGameButtons().front());

    ASSERT_EQ(world->scenes().activeSceneName(), "Game Scene");
    ASSERT_EQ(analytics->sent.size(), 3u);
    // The last column is the scene that was already pending when the event was sent, which is how
    // the order of request and report is checked. The sub-game value joins code and shown title
    // with "---": "TT-02" and "Table de 2" give "TT-02---Table de 2".
    const std::vector<std::vector<std::string>> expected{
        {"app_mode_selected", "app_mode_name", "PlayByTopic", "Gamemode"},
        {"game_mode_selected", "game_mode_name", "Times_Tables", "RowChooser"},
        {"sub_game_selected", "sub_game_code_and_name", "TT-02---Table de 2", "Game Scene"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& s = analytics->sent[i];
        EXPECT_EQ((std::vector<std::string>{s.name, s.parameter, s.value, s.pendingScene}), expected[i]);
        EXPECT_TRUE(Logged(LogLevel::Info, "ANALYTICS: Event Name: " + expected[i][0] + ", Parameter Name: " + expected[i][1] +
                                               ", Parameter Value: " + expected[i][2]));
    }
    // The round is set up from the sheet, the screen faded and the start sound played.
    EXPECT_EQ(data->activeDataCode, "TT-02");
    EXPECT_EQ(data->answersList.front(), "1 × 2");
    // The last recorded frame has the fader on, and it is the only such frame. The fade therefore
    // appears with the choice and not before it.
    EXPECT_EQ(faderShown.back(), true);
    EXPECT_EQ(std::count(faderShown.begin(), faderShown.end(), true), 1);
    EXPECT_EQ(audio->CallsStartingWith("play start").size(), 1u);
    // The code label is filled by a component of the new scene, which needs a frame to run.
    Frame();
    EXPECT_EQ(Shown("Canvas/CodeLabel"), "TT-02");
}

TEST_F(SelectionTest, SubGameScreenFollowsEveryLanguageChangeAtOnce) {
    Boot();
    ToSubGames(timesTables);
    EXPECT_EQ(Shown("Canvas/Title"), "Times tables");
    // A sheet with no translation list and one with an empty list both show the plain name. That
    // differs from a list that merely lacks the current language.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"2 times table", "Three", "Four", "5 times table"}));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"TT-02", "TT-03", "TT-04", "TT-05"}));
    for (auto* b : SubGameButtons()) EXPECT_EQ(b->borderImage->color, timesTables->PrimaryColour);
    EXPECT_TRUE(world->Find("Canvas/Background")->GetComponent<engine::Image>()->sprite == timesTables->BackgroundSprite);

    ChooseLanguage("German");
    EXPECT_EQ(Shown("Canvas/Title"), "Einmaleins");
    // Untranslated sheets keep their plain names; a sheet without German shows nothing.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"2er-Reihe", "Three", "Four", ""}));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"TT-02", "TT-03", "TT-04", "TT-05"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "Unable to find localization for string std::vector<StringOption> for in German"));

    // The event carries the title as shown: empty for the sheet without German.
    Tap(SubGameButtons().back());
    EXPECT_EQ(analytics->sent.back().value, "TT-05---");
}

TEST_F(SelectionTest, LeavingTheScreensRemovesTheirListeners) {
    Boot();
    // Listeners that exist regardless of the screens are part of this count, so the checks below
    // are relative to it.
    const std::size_t before = manager->OnLanguageChanged.ListenerCount();
    data->activeAppMode = AppMode::PlayByTopic;
    Open("Gamemode");
    // Three mode buttons are built, but the one for Level1 sits in the hidden group and adds no
    // listener.
    EXPECT_EQ(manager->OnLanguageChanged.ListenerCount(), before + 3);  // the screen and its two buttons
    ToSubGames(timesTables);
    // Measured from the same starting count, so it also shows that the three listeners of the
    // previous screen are gone.
    EXPECT_EQ(manager->OnLanguageChanged.ListenerCount(), before + 1 + 4);  // the title and four buttons
    Open("Title Scene");
    EXPECT_EQ(manager->OnLanguageChanged.ListenerCount(), before);
    manager->SetLanguage("French");  // nothing of the old screens is called
}

TEST_F(SelectionTest, GameModeWithoutSheetsGivesATitleAndNoButtons) {
    Boot();
    data->activeAppMode = AppMode::PlayByTopic;
    Open("Gamemode");
    Tap(world->Find("Canvas/Topic/Halving"));
    ASSERT_EQ(world->scenes().activeSceneName(), "RowChooser");
    Frame();
    // The mode alone supplies the title, so it appears even though there is no sheet to build a
    // button from.
    EXPECT_EQ(Shown("Canvas/Title"), "Halving");
    EXPECT_TRUE(SubGameButtons().empty());
    EXPECT_EQ(analytics->sent.back().value, "Halving");
}

TEST_F(SelectionTest, SubGameScreenRestartsTheMenuTrackOnlyWhenAnotherIsSelected) {
    for (bool roundTrackSelected : {true, false}) {
        SCOPED_TRACE(roundTrackSelected ? "coming from a round" : "coming from the menus");
        Boot();
        if (roundTrackSelected) {
            // Selects and starts the second track, as after a round. The log of audio calls is
            // cleared afterwards, so only what the sub-game screen does is counted.
            music->sourceIndex = 1;
            music->Music();
        }
        audio->Clear();
        ToSubGames(timesTables);
        EXPECT_EQ(music->sourceIndex, 0);
        EXPECT_TRUE(music->sources[0]->isPlaying());
        EXPECT_FALSE(music->sources[1]->isPlaying());
        // Coming from a round, the menu track is started once and something is stopped. Coming
        // from the menus, it plays on with neither a stop nor a new start, so the music is not
        // heard beginning again.
        EXPECT_EQ(audio->CallsStartingWith("play menu").size(), roundTrackSelected ? 1u : 0u);
        EXPECT_EQ(audio->CallsStartingWith("stop").empty(), !roundTrackSelected);
    }
}

TEST_F(SelectionTest, FailedReadinessCheckSwitchesCollectionOffAndStillStarts) {
    // Without a prepared answer the readiness check stays open until the test completes it, and
    // start-up can be observed while it waits.
    analyticsAnswer.reset();
    // The second argument keeps `Boot` from running on to the title screen, so the test advances
    // the frames itself.
    Boot(nullptr, false);
    Frames(3);
    EXPECT_EQ(world->scenes().activeSceneName(), "Boot");  // waiting for the check
    EXPECT_EQ(analytics->checks, 1);
    EXPECT_TRUE(analytics->collection.empty());

    analytics->check.Complete(engine::AnalyticsStatus::UnavailablePermission);
    Frame();
    const int error = LineIndex("Could not resolve all analytics dependencies: UnavailablePermission");
    const int collection = LineIndex("ANALYTICS: Set analytics collection enabled: False");
    // Must stop the test on failure, as the index is used on the log entries right below.
    ASSERT_GE(error, 0);
    EXPECT_EQ(log->entries[error].level, LogLevel::Error);
    // The error has to be logged before collection is switched off.
    EXPECT_GT(collection, error);
    EXPECT_EQ(analytics->collection, std::vector<bool>{false});
    // The failed check does not block the app: it moves on by one scene in each of these two
    // frames.
    EXPECT_EQ(world->scenes().activeSceneName(), "Start");
    Frame();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");

    // Later choices are only logged.
    Open("App Mode Selection");
    Tap(world->Find("Canvas/ByLevel"));
    EXPECT_TRUE(analytics->sent.empty());
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "DEBUG: Event Name: app_mode_selected, Parameter Name: app_mode_name, Parameter Value: PlayByLevel"));
}

TEST_F(SelectionTest, StartUpWithTheLocalClientRecordsChoices) {
    TempFolder folder;
    // Keeps the fixture from installing its own client, so that the one set in `beforeBoot` is in
    // use.
    noAnalyticsClient = true;
    engine::LocalAnalyticsClient* client = nullptr;
    beforeBoot = [&](engine::World& w) {
        auto local = std::make_unique<engine::LocalAnalyticsClient>(folder.path(), w.mainThread());
        // The world becomes the owner two steps later; the plain pointer is kept for the checks
        // and is valid as long as that world is.
        client = local.get();
        w.SetService<engine::AnalyticsClient>(std::move(local));
    };
    Boot();
    EXPECT_TRUE(Logged(LogLevel::Info, "ANALYTICS: Set analytics collection enabled: True"));
    EXPECT_TRUE(client->collecting());
    EXPECT_TRUE(Analytics::Instance()->AnalyticsEnabled);
    EXPECT_EQ(Analytics::Instance()->App.name, "factsprint");

    Open("App Mode Selection");
    Tap(world->Find("Canvas/ByLevel"));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "ANALYTICS: Event Name: app_mode_selected, Parameter Name: app_mode_name, Parameter Value: PlayByLevel"));
    // Read while the client is still alive, so the event must have reached the file by the time
    // the tap has been handled, not only when the client closes.
    std::ifstream file(client->file());
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_NE(line.find("\"app_mode_name\":\"PlayByLevel\""), std::string::npos) << line;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened yields an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LocalAnalyticsFile, IsPrivateAndNeverWrittenThroughALink) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    engine::LocalAnalyticsClient client(folder.path(), queue);
    // Switched on before the first event, since this test needs the event to create the file.
    client.SetAnalyticsCollectionEnabled(true);
    client.LogEvent("round_started", "code", "TT-07");
    struct stat info {};
    // `lstat` describes the entry itself and would not follow a link, so the permissions checked
    // are those of the client's own file. The mask drops the file-type bits: 0600 means reading
    // and writing for the owner only.
    ASSERT_EQ(::lstat(client.file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A link in the file's place, to a file and to nothing yet: neither is written or created.
    const auto victim = folder.path() / "victim.txt", absent = folder.path() / "absent.txt";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the client is called.
    std::ofstream(victim) << "keep me";
    for (const auto& target : {victim, absent}) {
        SCOPED_TRACE(target.string());
        // Removes the entry and not what it points to. In the second pass this takes away the link
        // to `victim` and leaves the file itself for the check at the end.
        std::filesystem::remove(client.file());
        std::filesystem::create_symlink(target, client.file());
        client.LogEvent("round_started", "code", "TT-08");
        auto check = client.CheckDependencies();
        // The answer arrives through the main-thread queue, which nothing else runs here; before
        // draining it the check may not be done.
        queue.Drain();
        ASSERT_TRUE(check.IsDone());
        EXPECT_EQ(check.Result(), engine::AnalyticsStatus::UnavailablePermission);
    }
    EXPECT_EQ(ReadAll(victim), "keep me");
    // Writing through the second link would have created its target.
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST(LocalAnalyticsFile, StartsAfreshPastItsLimitKeepingOnePreviousFile) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    engine::LocalAnalyticsClient client(folder.path(), queue);
    client.SetAnalyticsCollectionEnabled(true);
    // Leaves 100 bytes of room. The first event of some 60 bytes fits and leaves about 40, which
    // is too little for the second.
    const std::string nearlyFull(engine::LocalAnalyticsClient::maxFileBytes - 100, 'a');
    std::ofstream(client.file()) << nearlyFull;
    client.LogEvent("e", "p", "first");  // some 60 bytes: fits, appended
    const std::string full = ReadAll(client.file());
    // `rfind` from position 0 can only match at the very start, so this says the old content is
    // still there and the event came after it.
    EXPECT_EQ(full.rfind(nearlyFull, 0), 0u);
    EXPECT_NE(full.find("\"first\""), std::string::npos);

    client.LogEvent("e", "p", "second");  // would pass the limit: a new file
    // The previous file has to equal the old one byte for byte, the first event included, so
    // nothing is lost in the change-over.
    EXPECT_EQ(ReadAll(client.previousFile()), full);
    const std::string fresh = ReadAll(client.file());
    EXPECT_EQ(fresh.find("\"first\""), std::string::npos);
    EXPECT_NE(fresh.find("\"second\""), std::string::npos);
    EXPECT_EQ(fresh.back(), '\n');
}

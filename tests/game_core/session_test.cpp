/*
 * Drives the persistent managers of a game session in a headless World with a recording audio
 * backend, and checks what they leave behind: the active or pending scene, the time scale, the
 * lists of a round and the audio calls. The fixture registers a start scene that builds the
 * managers, and empty scenes under the names they load, so navigation completes without content. A
 * scene load is a request that a later Step carries out, so tests step before reading the active
 * scene, or read the pending one without stepping. The tests of volume, camera and background
 * build worlds of their own.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneFlow.h"
#include "game/core/UseData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Ref;
using engine::World;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A constant signal at 8000 samples a second: 0.5 seconds gives 4000 samples of 0.1. A fraction of
// a sample is cut off by the cast.
std::unique_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_unique<engine::AudioClip>(name, 8000, std::vector<float>(static_cast<std::size_t>(8000 * seconds), 0.1f));
}

// The persistent managers as the start-up scene holds them, with a recording audio backend.
class Session : public ::testing::Test {
protected:
    void SetUp() override {
        log = &world.log().Captured();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // Taken before the move, which empties the unique_ptr; the installed system owns the
        // backend afterwards and this is only a view of it.
        audio = backend.get();
        engine::AudioSystem::Install(world, std::move(backend));
        // The order matters: clips 0 and 1 become the music sources and the rest become effects,
        // so "right" is effect 2 and "wrong" is effect 3.
        for (const char* name : {"menu", "round", "start", "unused", "right", "wrong", "end"})
            clips.push_back(Clip(name, 0.5f));
        world.scenes().Register("Start", [this](World& w) { BuildManagers(w); });
        for (const char* name : {"Title Scene", "App Mode Selection", "Gamemode", "RowChooser", "Game Scene", "End Scene"})
            world.scenes().Register(name, [](World&) {});
        world.LoadSceneNow("Start");
        world.Step(kFrame);
        // Drops whatever start-up recorded, so a test can compare whole call lists.
        audio->Clear();
    }

    // Runs once for each scene registered with it, and each run points `data` at the UseData it
    // has just added, even if that one is then destroyed as a duplicate.
    void BuildManagers(World& w) {
        engine::GameObject* go = w.CreateObject("Managers");
        go->AddComponent<GameManager>();
        auto music = go->AddComponent<MusicManager>();
        for (int i = 0; i < 2; ++i) {
            auto source = w.CreateObject(i == 0 ? "MenuMusic" : "RoundMusic", go)->AddComponent<engine::AudioSource>();
            source->clip = clips[i].get();
            source->loop = true;
            music->sources.emplace_back(source);
        }
        music->sfxSource = w.CreateObject("Effects", go)->AddComponent<engine::AudioSource>();
        for (std::size_t i = 2; i < clips.size(); ++i) music->SFX.emplace_back(clips[i].get());
        data = go->AddComponent<UseData>();
    }

    // The sheet lives on the heap, so its address stays valid when the vector grows. Entry i asks
    // "i × 2" and answers 2i: the first pair is "1 × 2" and "2".
    Ref<DataSheet> Sheet(int entries) {
        auto sheet = std::make_unique<DataSheet>();
        sheet->groupCode = "TT-" + std::to_string(entries);
        for (int i = 1; i <= entries; ++i) {
            sheet->questions.push_back(std::to_string(i) + " × 2");
            sheet->answers.push_back(std::to_string(i * 2));
        }
        sheets.push_back(std::move(sheet));
        return sheets.back().get();
    }

    // Clips and sheets are declared before the world, so they are destroyed after it and outlive
    // the components that point at them.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<std::unique_ptr<DataSheet>> sheets;
    World world;
    engine::CaptureLogSink* log = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    UseData* data = nullptr;
};
}  // namespace

// Nine entries leave the ten-button panel off and ten switch it on. Choosing again replaces the
// lists; appending would leave 19 questions.
TEST_F(Session, ChooseSubGameFillsTheCrossedListsAndPicksThePanel) {
    data->ChooseSubGame(Sheet(9), "TT-9");
    EXPECT_FALSE(data->use10ButtonMode);
    data->ChooseSubGame(Sheet(10), "TT-10");
    EXPECT_TRUE(data->use10ButtonMode);
    ASSERT_EQ(data->questionsList.size(), 10u);  // only the second sheet's entries
    // Crossed: the sheet's answers become the questions, and its questions the answers.
    EXPECT_EQ(data->questionsList.front(), "2");
    EXPECT_EQ(data->answersList.front(), "1 × 2");
    EXPECT_EQ(data->activeDataCode, "TT-10");
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeSceneName(), "Game Scene");
}

// There is no Step after the tenth count, so the request is still pending and can be read by name.
TEST_F(Session, TheQuestionLimitRequestsTheEndSceneOnTheLastRightAnswer) {
    data->maxQuestionCount = 10;
    for (int i = 0; i < 9; ++i) data->IncrementQuestionCount();
    EXPECT_FALSE(world.scenes().loadPending());
    data->IncrementQuestionCount();
    EXPECT_EQ(world.scenes().pendingSceneName(), "End Scene");
}

TEST_F(Session, FilingResultsKeepsTheRecordsAndStartsAFreshOne) {
    data->currentQuestionResult->SetQuestionName("3 × 4");
    data->currentQuestionResult->AddAttempt("11");
    data->currentQuestionResult->AddAttempt("13");
    data->currentQuestionResult->AddAttempt("12");
    // Kept before filing, because AddResult puts a new record in its place.
    auto filed = data->currentQuestionResult;
    data->activityResult.AddResult();
    ASSERT_EQ(data->activityResult.Results.size(), 1u);
    EXPECT_EQ(data->activityResult.Results[0], filed);
    EXPECT_EQ(filed->Attempts(), (std::vector<std::string>{"11", "13", "12"}));
    EXPECT_TRUE(data->currentQuestionResult->Attempts().empty());
    EXPECT_NE(data->currentQuestionResult, filed);
}

TEST_F(Session, ChooseGamemodeFindsTheFirstEntryOfTheSameMode) {
    GameModeData chosen, first, second, other;
    chosen.GameMode = first.GameMode = second.GameMode = GameMode::Halving;
    other.GameMode = GameMode::Addition;
    // The other mode comes first, so picking the first list entry blindly would fail; of the two
    // that match, the earlier wins.
    data->dataSheetLists = {&other, &first, &second};
    data->ChooseGamemode(&chosen);
    EXPECT_TRUE(data->currentList == &first);
    EXPECT_TRUE(data->activeGameModeData == &chosen);
    // A mode without an entry clears the current list instead of leaving the previous one.
    GameModeData missing;
    missing.GameMode = GameMode::Level4;
    data->ChooseGamemode(&missing);
    EXPECT_FALSE(data->currentList);
}

TEST_F(Session, SecondManagersDestroyTheirObjectsAndTheFirstKeepsWorking) {
    world.scenes().Register("Again", [this](World& w) { BuildManagers(w); });
    // Saved now, because loading "Again" overwrites `data` with the second UseData.
    UseData* first = data;
    world.scenes().LoadScene("Again");
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_TRUE(UseData::instance.Get() == first);
    // GameManager and MusicManager say so; UseData stays silent.
    std::size_t lines = 0;
    for (const auto& e : log->entries) lines += e.text == "This type instance already exists, destroying this";
    EXPECT_EQ(lines, 2u);
    GameManager::instance.Get()->LoadAppModeSelection();
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeSceneName(), "App Mode Selection");
}

TEST_F(Session, NavigationSetsTimeScaleExceptForTheRound) {
    auto gm = GameManager::instance.Get();
    struct Case {
        std::function<void()> call;
        float expected;
        const char* scene;
    };
    std::vector<Case> cases{
        {[&] { gm->LoadTitleScene(); }, 1.0f, "Title Scene"},
        {[&] { gm->LoadAppModeSelection(); }, 1.0f, "App Mode Selection"},
        {[&] { gm->LoadGameModeSelection(AppMode::PlayByLevel); }, 1.0f, "Gamemode"},
        {[&] { gm->LoadCategory(); }, 1.0f, "Gamemode"},
        {[&] { gm->LoadSubCategoryScene({}); }, 1.0f, "RowChooser"},
        {[&] { gm->LoadGameScene(); }, 0.0f, "Game Scene"},
    };
    for (auto& c : cases) {
        // Stopped before each call, so a 1 afterwards can only come from that call; the round's 0
        // shows that loading it does not start time.
        world.time().timeScale = 0.0f;
        c.call();
        EXPECT_EQ(world.time().timeScale, c.expected) << c.scene;
        world.Step(kFrame);
        EXPECT_EQ(world.scenes().activeSceneName(), c.scene);
    }
    EXPECT_EQ(data->activeAppMode, AppMode::PlayByLevel);
}

TEST_F(Session, MusicSwitchesSlotsAndEffectsCutEachOtherOff) {
    auto music = MusicManager::instance.Get();
    auto gm = GameManager::instance.Get();
    gm->LoadTitleScene();
    EXPECT_TRUE(music->sources[0]->isPlaying());
    // Leftovers of an earlier round, which LoadGameScene must reset.
    data->tempTotScore = "42";
    data->currentQuestionCount = 7;
    gm->LoadGameScene();
    EXPECT_FALSE(music->sources[0]->isPlaying());
    EXPECT_TRUE(music->sources[1]->isPlaying());
    EXPECT_EQ(data->tempTotScore, "0");
    EXPECT_EQ(data->currentQuestionCount, 0);
    EXPECT_TRUE(music->playSFX == music->SFX[0]);
    music->sfxIndex = 2;
    music->SfxPlay();
    music->sfxIndex = 3;
    music->SfxPlay();
    EXPECT_EQ(audio->CallsStartingWith("play"),
              (std::vector<std::string>{"play menu vol 1 loop", "play round vol 1 loop", "play start vol 1",
                                        "play right vol 1", "play wrong vol 1"}));
    // Playing "wrong" stopped "right", since both effects share one source.
    EXPECT_EQ(audio->CallsStartingWith("stop").back(), "stop right");
}

// -1 stands for no stored preference, which gives full volume; a stored 0 silences and a stored 1
// is full.
TEST(SessionVolume, MutedPreferenceSetsTheListenerVolume) {
    for (auto [stored, expected] : {std::pair{-1, 1.0f}, std::pair{0, 0.0f}, std::pair{1, 1.0f}}) {
        World world;
        engine::AudioSystem::Install(world, std::make_unique<engine::RecordingAudioBackend>());
        if (stored >= 0) world.prefs().SetInt("Muted", stored);
        // The volume is checked without a Step, so the backend and the preference must be in place
        // before the component is added.
        world.CreateObject("M")->AddComponent<MusicManager>();
        EXPECT_EQ(engine::AudioSystem::Of(world).listenerVolume(), expected) << stored;
    }
}

// The reverse of the managers' rule: here the earlier object goes. The Ref turns false once its
// object is destroyed, whereas the raw `first` must not be used after the Step.
TEST(SceneUtilities, TheNewestCameraWins) {
    World world;
    auto first = world.CreateObject("Cam1")->AddComponent<CameraController>();
    Ref<engine::GameObject> firstObject(&first->gameObject());
    auto second = world.CreateObject("Cam2")->AddComponent<CameraController>();
    world.Step(kFrame);
    EXPECT_FALSE(firstObject);
    EXPECT_TRUE(CameraController::instance.Get() == second);
}

TEST(SceneUtilities, BackgroundPicturesCoverTheScreenEitherWay) {
    struct Case {
        int width, height;
        engine::Vector2 anchorMin, anchorMax, size;
    };
    // A wide screen stretches the picture across the width with a fixed height of 2000; an upright
    // one stretches it over the height with a fixed width of 3000. The 1600x1200 screen has the
    // picture's own shape and is laid out like the upright one.
    for (const Case& c : {Case{1920, 1080, {0, 0.5f}, {1, 0.5f}, {0, 2000}}, Case{1080, 1920, {0.5f, 0}, {0.5f, 1}, {3000, 0}},
                          Case{1600, 1200, {0.5f, 0}, {0.5f, 1}, {3000, 0}}}) {
        World world;
        world.screen().SetSize(c.width, c.height);
        engine::Sprite picture("backgrounds/test", 1600, 1200);
        auto go = world.CreateObject("Background");
        auto rt = go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>()->sprite = &picture;
        go->AddComponent<PreserveAspectImageCorrection>();
        world.Step(kFrame);
        EXPECT_EQ(rt->pivot(), (engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rt->anchorMin(), c.anchorMin) << c.width << "x" << c.height;
        EXPECT_EQ(rt->anchorMax(), c.anchorMax) << c.width << "x" << c.height;
        EXPECT_EQ(rt->sizeDelta(), c.size) << c.width << "x" << c.height;
    }
}

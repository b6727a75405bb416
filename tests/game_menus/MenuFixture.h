/*
 * Builds a whole app in memory for the menu tests and lets them drive it frame by frame. The
 * content (languages, modes, sheets, clips) is owned by the fixture and handed to the app by
 * reference, so it stays alive while worlds come and go. A test fills in the start-up settings and
 * `screens`, calls Boot, which makes the world and can run it up to the title scene, then opens
 * scenes, taps objects and reads the results from the log, the audio backend and the analytics
 * double. The raw pointers to world objects hold at most until the next Boot or Kill.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameModeData.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneFlow.h"
#include "game/core/UseData.h"
#include "game/localization/LanguageData.h"
#include "game/localization/LanguageDropDownPanel.h"
#include "game/localization/LocalizationManager.h"
#include "game/telemetry/Analytics.h"
#include "tests/support/TempFolder.h"

// An analytics client that answers its readiness check as told (at once, or when the test
// completes `check`) and records what it is asked, with the scene load pending at each event.
class FakeAnalyticsClient : public engine::AnalyticsClient {
public:
    struct Sent {
        std::string name, parameter, value;
        std::string pendingScene;  // "" when no load was pending
    };

    // Completing before the return makes the result ready at once for the caller. With no answer
    // set, the caller gets the pending operation, and the test decides later how it ends through
    // `check`.
    engine::AsyncOp<engine::AnalyticsStatus> CheckDependencies() override {
        ++checks;
        if (answer) check.Complete(*answer);
        return check;
    }
    engine::AnalyticsApp DefaultApp() override { return {"test-app"}; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) override {
        engine::World* w = engine::World::Current();
        sent.push_back({name, parameterName, parameterValue, w ? w->scenes().pendingSceneName() : ""});
    }

    // Empty: the check stays pending until the test completes `check`.
    std::optional<engine::AnalyticsStatus> answer = engine::AnalyticsStatus::Available;
    engine::AsyncOp<engine::AnalyticsStatus> check;
    int checks = 0;
    std::vector<bool> collection;
    std::vector<Sent> sent;
};

// The app as its start-up scenes make it: the persistent managers, the analytics start-up step,
// the navigator, and the menu screens that each test builds through `screens`. The world is
// made by Boot, so one test can run several in a row (a restart of the app).
class MenuTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kScenes[] = {"Title Scene", "App Mode Selection", "Gamemode",
                                              "RowChooser",  "Game Scene",         "End Scene"};

    // The languages come first because the offered list, the default and the mode's translated
    // name refer to them. A mode made here is in `modes` before Boot, which is when the list is
    // handed to UseData.
    MenuTest() {
        english = Language("English");
        french = Language("French");
        german = Language("German");
        offered = {english, french, german};
        defaultLanguage = english;
        menuClip = Clip("menu");
        roundClip = Clip("round");
        startClip = Clip("start");
        timesTables = Mode(GameMode::Times_Tables, {{english, "Times tables"}, {french, "Tables"}, {german, "Einmaleins"}});
    }

    // The world goes first, while the members its listeners write to, such as `languageEvents`,
    // still exist; by member order alone that list would be destroyed before it.
    ~MenuTest() override { world.reset(); }

    // The process dies: nothing more reaches the disk, whatever the components do on the way out.
    void Kill() {
        // A store in memory takes the place of the current one before the world is torn down, so a
        // save made during teardown ends there. Swapping these two lines would undo the effect.
        world->SetPrefs(std::make_unique<engine::MemoryPreferenceStore>());
        world.reset();
    }

    // Creates the world and builds the start-up scene; with `untilTitle`, runs frames until the
    // analytics step and the navigator have handed over to the title scene.
    void Boot(std::unique_ptr<engine::PreferenceStore> prefs = nullptr, bool untilTitle = true) {
        // The old world is destroyed before the new one is made, so the last run has ended, with
        // any saving it does on the way out, before the next one reads its preferences.
        world.reset();
        world = std::make_unique<engine::World>();
        engine::World& w = *world;
        if (prefs) w.SetPrefs(std::move(prefs));
        log = &w.log().Captured();
        w.screen().SetSize(1920, 1080);
        engine::UISystem::Install(w);
        input = w.Service<engine::InputQueue>();
        // Set after `prefs`, so the file wins when a test gives both.
        if (prefsFile) w.SetPrefs(std::make_unique<engine::FilePreferenceStore>(*prefsFile, w.log()));
        // Runs after the screen, the input queue and the preferences are in place, so it can
        // change them before a component reads them; audio, analytics and the scenes are not set
        // up yet.
        if (beforeBoot) beforeBoot(w);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioSystem::Install(w, std::move(backend));
        if (!noAnalyticsClient) {
            auto client = std::make_unique<FakeAnalyticsClient>();
            // The setting is copied, so after Boot a test changes `analytics->answer` instead.
            client->answer = analyticsAnswer;
            analytics = client.get();
            w.SetService<engine::AnalyticsClient>(std::move(client));
        }
        w.scenes().Register("Boot", [this](engine::World& ww) { BuildManagers(ww); });
        w.scenes().Register("Start", [](engine::World& ww) { ww.CreateObject("Navigator")->AddComponent<SceneNavigator>(); });
        for (const char* name : kScenes)
            w.scenes().Register(name, [this, name](engine::World& ww) {
                // Looked up at load time, so a test may add a screen after Boot as long as that
                // scene has not been opened yet. The title screen must be there before a Boot that
                // runs to the title. A name without a builder gives an empty scene.
                if (auto it = screens.find(name); it != screens.end() && it->second) it->second(ww);
            });
        // Cleared before the load, because loading Boot already binds the listener that fills it.
        languageEvents.clear();
        w.LoadSceneNow("Boot");
        if (!untilTitle) return;
        // Gives up after 10 frames, so a start-up that hangs shows as a failed check and not as an
        // endless test. A failed check returns from Boot only; the calling test goes on.
        for (int i = 0; i < 10 && w.scenes().activeSceneName() != "Title Scene"; ++i) Frame();
        ASSERT_EQ(w.scenes().activeSceneName(), "Title Scene");
    }

    void BuildManagers(engine::World& w) {
        engine::GameObject* go = w.CreateObject("Managers");
        go->AddComponent<GameManager>();
        music = go->AddComponent<MusicManager>();
        for (auto* clip : {menuClip.get(), roundClip.get()}) {
            auto source = w.CreateObject(clip->name() + "Music", go)->AddComponent<engine::AudioSource>();
            source->clip = clip;
            source->loop = true;
            music->sources.emplace_back(source);
        }
        music->sfxSource = w.CreateObject("Effects", go)->AddComponent<engine::AudioSource>();
        data = go->AddComponent<UseData>();
        // Only modes that exist at this point are handed over, so a test creates its extra modes
        // before Boot.
        for (auto& mode : modes) data->dataSheetLists.emplace_back(mode.get());

        manager = w.CreateObject("Localization")->AddComponent<LocalizationManager>();
        manager->Languages = offered;
        manager->DefaultLanguage = defaultLanguage;
        // Bound by the scene, so it hears the start-up announcement too.
        manager->OnLanguageChanged.AddListener([this](std::string l) { languageEvents.push_back(l); });

        w.CreateObject("Analytics")->AddComponent<Analytics>();
    }

    void Frame() { world->Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap at the centre of the object's rectangle, through the input queue, then one frame.
    void Tap(const engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        input->PushTap(rt->screenRect().center());
        Frame();
    }
    // A null component is passed on as a null object, so it ends in the failed check above and not
    // in a crash.
    void Tap(const engine::Component* c) { Tap(c ? &c->gameObject() : nullptr); }
    template <typename T>
    void Tap(const engine::Ref<T>& c) {
        Tap(c.Get());
    }

    // Opens a screen the way the app does: a request, applied at the end of the frame.
    void Open(const char* scene) {
        world->scenes().LoadScene(scene);
        Frame();
        ASSERT_EQ(world->scenes().activeSceneName(), scene);
    }

    // UI building, all in reference units = pixels (1920 x 1080, canvas scale 1).
    static engine::GameObject* Canvas(engine::World& w) {
        engine::GameObject* go = w.CreateObject("Canvas");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        return go;
    }
    // An element whose lower-left corner sits at (x, y) of its parent's lower-left corner.
    static engine::GameObject* Element(engine::World& w, const char* name, engine::GameObject* parent, float x, float y,
                                       float width, float height) {
        engine::GameObject* go = w.CreateObject(name, parent);
        auto rt = go->AddComponent<engine::RectTransform>();
        // With both anchors at one point the size delta is the size itself, and with the pivot at
        // (0, 0) the position is that of the lower-left corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({width, height});
        return go;
    }
    template <typename T>
    static T* Widget(engine::World& w, const char* name, engine::GameObject* parent, float x, float y, float width,
                     float height) {
        engine::GameObject* go = Element(w, name, parent, x, y, width, height);
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    static engine::Label* Text(engine::World& w, const char* name, engine::GameObject* parent, float x, float y) {
        return Element(w, name, parent, x, y, 400, 80)->AddComponent<engine::Label>();
    }

    // The drop-down as a menu screen holds it: the animated panel at the right edge, the current
    // flag's holder at its top and the list below it. Every flag asks for 150 units of height
    // unless `withLayoutElements` is false.
    LanguageDropDownPanel* DropDown(engine::World& w, engine::GameObject* canvas, bool withLayoutElements = true) {
        // Spans x 1700 to 1900 and y 100 to 1000 on a canvas of 1920 by 1080. The holder inside
        // fills its top 150 units, 750 to 900.
        engine::GameObject* go = Element(w, "LanguagePanel", canvas, 1700, 100, 200, 900);
        auto animator = go->AddComponent<engine::Animator>(LanguageDropDownPanel::MakeDropController());
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        auto panel = go->AddComponent<LanguageDropDownPanel>();
        engine::GameObject* active = Element(w, "Current", go, 0, 750, 200, 150);
        active->AddComponent<engine::VerticalLayoutGroup>();
        engine::GameObject* contents = Element(w, LanguageDropDownPanel::kDropdownContentsName, go, 0, 0, 200, 100);
        auto contentsRect = contents->GetComponent<engine::RectTransform>();
        // The pivot at the middle of the top edge keeps that edge in place when the list is scaled
        // in height. With it the position (100, 740) means that x runs from 0 to 200 and that the
        // top lies 10 below the holder's lower edge at 750.
        contentsRect->SetPivot({0.5f, 1.0f});
        contentsRect->SetAnchoredPosition({100, 740});
        contents->AddComponent<engine::CanvasGroup>();
        engine::GameObject* options = w.CreateObject("Options", contents);
        options->AddComponent<engine::RectTransform>()->StretchToParent();
        auto group = options->AddComponent<engine::VerticalLayoutGroup>();
        // Spare height is not shared out among the flags, so the height that a flag asks for is
        // what counts.
        group->SetChildForceExpandHeight(false);
        panel->ActiveLanguageButtonHolder = active;
        panel->LanguageButtonOptionsHolder = options;
        panel->DropdownContentsParent = contents;
        panel->LanguageDropdownButtonTemplate =
            engine::Prefab<LanguageDropDownButton>([withLayoutElements](engine::World& ww, engine::GameObject* parent) {
                engine::GameObject* b = ww.CreateObject("LanguageButton", parent);
                b->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 150});
                auto icon = b->AddComponent<engine::Image>();
                auto button = b->AddComponent<engine::Button>();
                if (withLayoutElements) b->AddComponent<engine::LayoutElement>()->SetMinHeight(150);
                auto flag = b->AddComponent<LanguageDropDownButton>();
                flag->Icon = icon;
                flag->IconButton = button;
                return flag;
            });
        return panel;
    }

    // The flags below a holder, by language name, in order.
    static std::vector<std::string> FlagsIn(const engine::Ref<engine::GameObject>& holder) {
        std::vector<std::string> names;
        for (auto* b : holder->GetComponentsInChildren<LanguageDropDownButton>()) names.push_back(b->Language);
        return names;
    }
    // Searches the whole panel, so the current flag counts as well as the list, and the first
    // match wins when both show the language. Returns null when none does, which Tap turns into a
    // failed check.
    LanguageDropDownButton* Flag(LanguageDropDownPanel* panel, const std::string& language) {
        for (auto* b : panel->gameObject().GetComponentsInChildren<LanguageDropDownButton>())
            if (b->Language == language) return b;
        return nullptr;
    }
    float DropScaleY(LanguageDropDownPanel* panel) {
        return panel->DropdownContentsParent->GetComponent<engine::RectTransform>()->localScale().y;
    }

    // Content.
    engine::Ref<LanguageData> Language(const std::string& name) {
        flags.push_back(std::make_unique<engine::Sprite>("flag_" + name, 60, 40));
        auto language = std::make_unique<LanguageData>();
        language->LanguageName = name;
        language->Flag = flags.back().get();
        languages.push_back(std::move(language));
        return languages.back().get();
    }
    static std::vector<StringOption> Options(std::vector<std::pair<engine::Ref<LanguageData>, std::string>> pairs) {
        std::vector<StringOption> options;
        for (auto& [language, text] : pairs) options.push_back({language, text});
        return options;
    }
    engine::Ref<LocalizedStringData> Strings(std::vector<std::pair<engine::Ref<LanguageData>, std::string>> pairs) {
        // This local hides the member `data`, the app's UseData, here and again in Mode.
        auto data = std::make_unique<LocalizedStringData>();
        data->Localizations = Options(std::move(pairs));
        strings.push_back(std::move(data));
        return strings.back().get();
    }
    engine::Ref<GameModeData> Mode(GameMode mode, std::vector<std::pair<engine::Ref<LanguageData>, std::string>> name) {
        auto data = std::make_unique<GameModeData>();
        data->GameMode = mode;
        data->LocalizedName = Strings(std::move(name));
        data->PrimaryColour = engine::Color::Hex(0x3366ff);
        backgrounds.push_back(std::make_unique<engine::Sprite>("background_" + GameModeName(mode), 1920, 1080));
        data->BackgroundSprite = backgrounds.back().get();
        modes.push_back(std::move(data));
        return modes.back().get();
    }
    // Makes a sheet of five questions and appends it to the mode's own list, so calls in order
    // give sheets in order. For i = 3 the question is "3 × 2" and the answer "6". Passing no
    // `names` differs from passing an empty list, since the optional is stored as it is.
    engine::Ref<DataSheet> Sheet(engine::Ref<GameModeData> mode, const std::string& code, const std::string& plainName,
                                 std::optional<std::vector<StringOption>> names) {
        auto sheet = std::make_unique<DataSheet>();
        sheet->groupCode = code;
        sheet->subGameName = plainName;
        sheet->LocalizedSubGameName.Localizations = std::move(names);
        for (int i = 1; i <= 5; ++i) {
            sheet->questions.push_back(std::to_string(i) + " × 2");
            sheet->answers.push_back(std::to_string(2 * i));
        }
        sheets.push_back(std::move(sheet));
        mode->List.emplace_back(sheets.back().get());
        return sheets.back().get();
    }
    static std::unique_ptr<engine::AudioClip> Clip(const std::string& name) {
        return std::make_unique<engine::AudioClip>(name, 8000, std::vector<float>(4000, 0.1f));
    }

    bool Logged(engine::LogLevel level, const std::string& text) const { return log->Contains(level, text); }
    // Index of the first captured line with exactly this text, or -1.
    int LineIndex(const std::string& text) const {
        // Two indexes compared show which line came first. A missing line gives -1, which is less
        // than any real index, so check for it before comparing.
        for (std::size_t i = 0; i < log->entries.size(); ++i)
            if (log->entries[i].text == text) return static_cast<int>(i);
        return -1;
    }

    // Content outlives the world, as the content library does.
    std::vector<std::unique_ptr<engine::Sprite>> flags, backgrounds;
    std::vector<std::unique_ptr<LanguageData>> languages;
    std::vector<std::unique_ptr<LocalizedStringData>> strings;
    std::vector<std::unique_ptr<GameModeData>> modes;
    std::vector<std::unique_ptr<DataSheet>> sheets;
    std::unique_ptr<engine::AudioClip> menuClip, roundClip, startClip;
    engine::Ref<LanguageData> english, french, german;
    engine::Ref<GameModeData> timesTables;

    // Start-up settings, read by Boot.
    std::vector<engine::Ref<LanguageData>> offered;
    engine::Ref<LanguageData> defaultLanguage;
    std::optional<engine::AnalyticsStatus> analyticsAnswer = engine::AnalyticsStatus::Available;
    bool noAnalyticsClient = false;
    // A preference file that outlives the world (a run of the app), when set.
    std::optional<std::filesystem::path> prefsFile;
    std::function<void(engine::World&)> beforeBoot;
    // Builders by scene name. A key that is not in kScenes has no effect, since Boot looks up the
    // names of that list.
    std::map<std::string, std::function<void(engine::World&)>> screens;

    std::unique_ptr<engine::World> world;
    // The pointers from here to `manager` lead into objects of the world, so they are of no use
    // between a Kill and the next Boot.
    engine::CaptureLogSink* log = nullptr;
    engine::InputQueue* input = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    FakeAnalyticsClient* analytics = nullptr;
    MusicManager* music = nullptr;
    UseData* data = nullptr;
    LocalizationManager* manager = nullptr;
    // Languages announced since the last Boot, in order, the start-up announcement included.
    std::vector<std::string> languageEvents;
};

using testsupport::TempFolder;

/*
 * Drives the title screen's round settings panel and its sound and full-screen buttons, then
 * compares widgets, session data and stored preferences. Each fixture registers a builder under
 * the screen's name, and Boot makes a world that runs it; a Frame usually follows before results
 * are read. Round settings go from a slider or toggle to a label and the session data, and back to
 * the widgets when the panel opens. Sound and screen choices go through the preference store, so
 * their tests restart the world to see what lasts.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "game/menus/ButtonExpander.h"
#include "game/menus/SettingsPanelController.h"
#include "game/menus/UICode.h"

using engine::Color;

namespace {

// WithPanel gives this colour to the timer label alone, yet ExpectMode wants it on whichever label
// is active, so the question label has to receive it from the code under test.
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1.0f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The title screen with the round settings panel, its open button and its controls.
class SettingsTest : public MenuTest {
protected:
    // Only stores a builder; the widgets appear when a world loads the screen, and again on each
    // later load. wholeNumbers is captured by value because the builder runs after this call has
    // returned.
    void WithPanel(bool wholeNumbers = true) {
        screens["Title Scene"] = [this, wholeNumbers](engine::World& w) {
            engine::GameObject* canvas = Canvas(w);
            auto c = w.CreateObject("Settings", canvas)->AddComponent<SettingsPanelController>();
            // Refreshed on every build, so after a reload or a second Boot the tests look at the
            // new screen's controller and not a destroyed one.
            controller = c;
            engine::GameObject* panel = Element(w, "Panel", canvas, 200, 100, 1500, 900);
            c->settingsPanel = panel;
            c->modeToggle = Widget<engine::Toggle>(w, "Mode", panel, 100, 700, 150, 150);
            c->timerToggleTitle = Text(w, "ModeTitle", panel, 300, 700);
            // The ranges fix the largest choices: a timer step is worth 20 seconds, so 9 gives
            // 180, and a question step is worth 10, so the 10 below gives 100.
            c->timerSlider = Slider(w, "Timer", panel, 500, 9, wholeNumbers);
            c->timerSliderValue = Text(w, "TimerValue", panel, 1100, 500);
            c->timerSliderValue->color = kGreen;
            c->questionSlider = Slider(w, "Questions", panel, 300, 10, wholeNumbers);
            c->questionSliderValue = Text(w, "QuestionValue", panel, 1100, 300);
            c->BindControls();
            auto close = Widget<engine::Button>(w, "Close", panel, 1300, 750, 150, 150);
            close->onClick.AddListener([c = engine::Ref<SettingsPanelController>(c)] { c->SetSettingsPanelActive(false); });
            // Sits on the canvas and not in the panel, because the panel starts inactive and a
            // button inside it could not be tapped to open it.
            auto open = Widget<engine::Button>(w, "Open", canvas, 1750, 900, 150, 150);
            open->onClick.AddListener([c = engine::Ref<SettingsPanelController>(c)] { c->SetSettingsPanelActive(true); });
        };
    }

    static engine::Slider* Slider(engine::World& w, const char* name, engine::GameObject* parent, float y, float max,
                                  bool wholeNumbers) {
        auto slider = Widget<engine::Slider>(w, name, parent, 100, y, 900, 100);
        slider->SetMaxValue(max);
        slider->SetMinValue(1);
        slider->SetWholeNumbers(wholeNumbers);
        return slider;
    }

    void Start(bool wholeNumbers = true) {
        WithPanel(wholeNumbers);
        Boot();
        Frame();
    }

    // Checks a mode as a whole: exactly one slider accepts input, its label is green and the other
    // grey, and the session's flag agrees with the title.
    void ExpectMode(bool timed) {
        SCOPED_TRACE(timed ? "timed mode" : "question mode");
        EXPECT_EQ(controller->timerToggleTitle->text(), timed ? "Timer On" : "Timer Off");
        EXPECT_EQ(controller->timerSlider->interactable(), timed);
        EXPECT_EQ(controller->questionSlider->interactable(), !timed);
        EXPECT_EQ(controller->timerSliderValue->color, timed ? kGreen : kGrey);
        EXPECT_EQ(controller->questionSliderValue->color, timed ? kGrey : kGreen);
        EXPECT_EQ(data->useTime, timed);
    }

    SettingsPanelController* controller = nullptr;
};

// The title screen with the sound and screen buttons and the sound icons.
class TogglesTest : public MenuTest {
protected:
    TogglesTest() {
        screens["Title Scene"] = [](engine::World& w) {
            engine::GameObject* canvas = Canvas(w);
            auto ui = w.CreateObject("Toggles", canvas)->AddComponent<UICode>();
            ui->muteOnIcon = Element(w, "SoundOn", canvas, 0, 0, 10, 10);
            ui->muteOffIcon = Element(w, "SoundOff", canvas, 0, 0, 10, 10);
            auto sound = Widget<engine::Button>(w, "Sound", canvas, 100, 100, 150, 150);
            sound->onClick.AddListener([ui = engine::Ref<UICode>(ui)] { ui->ToggleSound(); });
            auto screen = Widget<engine::Button>(w, "Screen", canvas, 400, 100, 150, 150);
            screen->onClick.AddListener([ui = engine::Ref<UICode>(ui)] { ui->ToggleScreen(); });
            screen->gameObject().AddComponent<ButtonExpander>();
        };
    }

    float Volume() const { return engine::AudioSystem::Of(*world).listenerVolume(); }
    // Both icons stay in the scene and are switched on and off; a hidden one counts as not found,
    // which is what these two checks rely on.
    bool SoundOnShown() const { return world->Find("Canvas/SoundOn") != nullptr; }
    bool SoundOffShown() const { return world->Find("Canvas/SoundOff") != nullptr; }
    bool FullScreen() const { return world->screen().fullScreen(); }
    int Stored(const char* key) const { return world->prefs().GetInt(key, -1); }
};

}  // namespace

TEST_F(SettingsTest, StartsHiddenInTimedModeWithTheInitialLimitClamped) {
    Start();
    EXPECT_FALSE(controller->settingsPanel->activeSelf());
    EXPECT_FALSE(controller->isEnabled);
    ExpectMode(true);
    // The session's limit of 1000 is beyond the slider: the slider clamps it and says so.
    EXPECT_FLOAT_EQ(controller->questionSlider->value(), 10.0f);
    EXPECT_EQ(controller->questionSliderValue->text(), "100");
    EXPECT_EQ(data->maxQuestionCount, 100);
    EXPECT_FLOAT_EQ(controller->timerSlider->value(), 3.0f);
    EXPECT_EQ(controller->timerSliderValue->text(), "60s");
    EXPECT_FLOAT_EQ(data->maxTimeCount, 60.0f);
    EXPECT_FLOAT_EQ(controller->maxTimeCount, 60.0f);
}

TEST_F(SettingsTest, TheToggleSwitchesModesAndRewritesOnlyTheActiveValue) {
    Start();
    Tap(world->Find("Canvas/Open"));
    ASSERT_TRUE(controller->isEnabled);
    controller->timerSlider->SetValue(5);
    EXPECT_EQ(controller->timerSliderValue->text(), "100s");

    Tap(controller->modeToggle);
    ExpectMode(false);
    EXPECT_EQ(data->maxQuestionCount, 100);
    EXPECT_FLOAT_EQ(data->maxTimeCount, 100.0f);
    controller->questionSlider->SetValue(2);
    EXPECT_EQ(controller->questionSliderValue->text(), "20");
    EXPECT_EQ(data->maxQuestionCount, 20);

    Tap(controller->modeToggle);
    ExpectMode(true);
    EXPECT_FLOAT_EQ(data->maxTimeCount, 100.0f);
    EXPECT_EQ(data->maxQuestionCount, 20);
}

// Needs fractional sliders, since whole numbers would round the value before the controller saw
// it. Timer: 3.125 times 20 is 62.5, stored as it is while the label rounds to 62. Questions: the
// label multiplies first, so 2.5 shows 25, but the stored count rounds the slider value first, so
// 2.5 becomes 2 and then 20, and 1.5 becomes 2 and also 20. The inputs are exact in binary, so the
// halves are true halves.
TEST_F(SettingsTest, SliderValuesBecomeLabelsAndStoredValues) {
    Start(false);
    struct Case {
        bool timer;
        float value;
        const char* shown;
        float stored;
    };
    const Case cases[] = {
        {true, 3.0f, "60s", 60.0f},     {true, 9.0f, "180s", 180.0f},
        {true, 3.125f, "62s", 62.5f},   {true, 3.375f, "68s", 67.5f},  // halves go to the even neighbour
        {false, 2.0f, "20", 20.0f},     {false, 1.5f, "15", 20.0f},   {false, 2.5f, "25", 20.0f},
        {false, 1.25f, "12.5", 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timer ? "timer " : "questions ") + std::to_string(c.value));
        if (c.timer) {
            controller->timerSlider->SetValue(c.value);
            EXPECT_EQ(controller->timerSliderValue->text(), c.shown);
            EXPECT_FLOAT_EQ(data->maxTimeCount, c.stored);
        } else {
            controller->questionSlider->SetValue(c.value);
            EXPECT_EQ(controller->questionSliderValue->text(), c.shown);
            EXPECT_EQ(data->maxQuestionCount, static_cast<int>(c.stored));
        }
    }
}

// The slider is left at 5, which is 100 seconds, before the session changes. Reopening has to load
// 40 seconds as 2 and 30 questions as 3; a panel that kept its widgets would still show 5.
TEST_F(SettingsTest, OpeningShowsWhatTheSessionHoldsNotThePreviousVisit) {
    Start();
    Tap(world->Find("Canvas/Open"));
    controller->timerSlider->SetValue(5);
    Tap(world->Find("Canvas/Panel/Close"));
    EXPECT_FALSE(controller->settingsPanel->activeSelf());
    // Meanwhile another screen changed the session.
    data->maxTimeCount = 40.0f;
    data->maxQuestionCount = 30;
    data->useTime = false;
    Tap(world->Find("Canvas/Open"));
    EXPECT_TRUE(controller->settingsPanel->activeSelf());
    EXPECT_FLOAT_EQ(controller->timerSlider->value(), 2.0f);
    EXPECT_EQ(controller->timerSliderValue->text(), "40s");
    EXPECT_FLOAT_EQ(controller->questionSlider->value(), 3.0f);
    EXPECT_EQ(controller->questionSliderValue->text(), "30");
    EXPECT_FALSE(controller->modeToggle->isOn());
    ExpectMode(false);
}

// The round settings last for the run: they outlive the screen, a save writes none of them, and
// the next run starts from the defaults again.
TEST_F(SettingsTest, SettingsLastForTheRunAndNeverReachThePreferenceFile) {
    TempFolder folder;
    prefsFile = folder.path() / "prefs.json";
    Start();
    Tap(world->Find("Canvas/Open"));
    controller->timerSlider->SetValue(5);
    Tap(controller->modeToggle);
    controller->questionSlider->SetValue(2);
    Tap(world->Find("Canvas/Panel/Close"));
    // Leaving and returning rebuilds the title screen, so what the new panel shows can only have
    // come from the session and not from the old widgets.
    Open("App Mode Selection");
    Open("Title Scene");
    Frame();
    EXPECT_FALSE(data->useTime);
    EXPECT_FLOAT_EQ(data->maxTimeCount, 100.0f);
    EXPECT_EQ(data->maxQuestionCount, 20);
    ExpectMode(false);

    world->SetApplicationPaused(true);  // the language manager saves the store
    world.reset();                      // and again as the app quits
    std::ifstream file(*prefsFile);
    ASSERT_TRUE(file) << "the store was saved";
    // Exceptions are off, so malformed text gives a discarded value, which the object check below
    // turns into a test failure.
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    for (const auto& [key, value] : saved.items()) {
        // A list of allowed keys, so a preference added elsewhere to the store fails here until it
        // is listed.
        EXPECT_TRUE(key == "CurrentLanguageKey" || key == "Muted" || key == "Full" ||
                    key == "AppReviewPrompt_NumberOfRoundsCompleted")
            << "a round setting reached the file: " << key;
    }

    Boot();
    Frame();
    ExpectMode(true);
    EXPECT_FLOAT_EQ(data->maxTimeCount, 60.0f);
    EXPECT_EQ(data->maxQuestionCount, 100);  // the initial 1000, clamped by the slider
}

// With nothing stored the sound counts as on, so the first tap stores 0 and the second 1. The
// stored number is the volume itself: under this key 1 means audible and 0 silent.
TEST_F(TogglesTest, SoundToggleAlternatesTheStoredVolume) {
    Boot();
    std::vector<int> stored;
    for (int i = 0; i < 2; ++i) {
        Tap(world->Find("Canvas/Sound"));
        stored.push_back(Stored("Muted"));
        EXPECT_FLOAT_EQ(Volume(), static_cast<float>(stored.back()));
        EXPECT_EQ(SoundOnShown(), stored.back() == 1);
        EXPECT_EQ(SoundOffShown(), stored.back() == 0);
    }
    EXPECT_EQ(stored, (std::vector<int>{0, 1}));
}

// The two keys treat odd numbers differently. Muted 7 plays at full volume, yet the next tap
// stores 1, so the sound stays on; Full 5 counts as full screen and the next tap stores 0, which
// leaves it.
TEST_F(TogglesTest, StoredValuesAreAppliedAtStartAndNormalisedByTheNextToggle) {
    struct Case {
        const char* key;
        int stored;
        int afterToggle;
    };
    for (const Case& c : {Case{"Muted", 7, 1}, Case{"Muted", 0, 1}, Case{"Full", 5, 0}, Case{"Full", 0, 1}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
        prefs->SetInt(c.key, c.stored);
        Boot(std::move(prefs));
        Frame();
        if (std::string(c.key) == "Muted") {
            EXPECT_FLOAT_EQ(Volume(), c.stored > 0 ? 1.0f : 0.0f);  // the volume is clamped to 1
            EXPECT_EQ(SoundOnShown(), c.stored > 0);
            EXPECT_EQ(SoundOffShown(), c.stored < 1);
            Tap(world->Find("Canvas/Sound"));
        } else {
            EXPECT_EQ(FullScreen(), c.stored != 0);
            Tap(world->Find("Canvas/Screen"));
            EXPECT_EQ(FullScreen(), c.afterToggle != 0);
        }
        EXPECT_EQ(Stored(c.key), c.afterToggle);
    }
}

TEST_F(TogglesTest, ChoicesReachTheDiskWithTheNextSaveOnly) {
    TempFolder folder;
    prefsFile = folder.path() / "prefs.json";
    Boot();
    Tap(world->Find("Canvas/Sound"));
    Tap(world->Find("Canvas/Screen"));
    world->SetApplicationPaused(true);  // the language manager saves the store
    // Ends the run without the save that a normal quit makes, so the file holds just what the
    // pause wrote: sound off and full screen on.
    Kill();

    Boot();
    EXPECT_FLOAT_EQ(Volume(), 0.0f);  // applied by the music manager as it wakes
    Frame();
    EXPECT_TRUE(SoundOffShown());
    EXPECT_FALSE(SoundOnShown());
    EXPECT_TRUE(FullScreen());
    Tap(world->Find("Canvas/Sound"));
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    Kill();  // no save since the toggle

    Boot();
    Frame();
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_TRUE(SoundOffShown());
}

// Uses moves without a press, each followed by a frame that handles it. The second point is far
// from the button, so the scale must return to 1.
TEST_F(TogglesTest, ButtonsGrowWhileThePointerRestsOnThem) {
    Boot();
    auto rt = world->Find("Canvas/Screen")->GetComponent<engine::RectTransform>();
    const engine::Vector2 over = rt->screenRect().center();
    input->Push(engine::PointerEvent{engine::PointerAction::Move, over, 0, {}});
    Frame();
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.01f);
    EXPECT_FLOAT_EQ(rt->localScale().y, 1.01f);
    input->Push(engine::PointerEvent{engine::PointerAction::Move, {1500, 900}, 0, {}});
    Frame();
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rt->localScale().y, 1.0f);
}

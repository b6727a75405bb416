#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

// The round settings panel: a toggle between timed mode and question mode, a slider for the
// clock (units of 20 seconds) and one for the question limit (units of 10 questions). Only the
// active mode's slider is usable; the other's value label turns grey. The values live in UseData
// for the run; the panel reloads them each time it is opened or closed.
class SettingsPanelController : public engine::Component {
public:
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::GameObject> settingsPanel;
    bool isEnabled = false;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Slider> questionSlider;
    engine::Ref<engine::Label> timerToggleTitle;
    engine::Ref<engine::Label> questionSliderValue;
    engine::Ref<engine::Label> timerSliderValue;
    engine::Ref<engine::Toggle> modeToggle;
    // Reading aloud on or off: the player's choice, kept in the preference store (not UseData).
    engine::Ref<engine::Toggle> readAloudToggle;
    // Taken at start from timerSliderValue's authored colour.
    engine::Color activeColour;
    float maxTimeCount = 60.0f;

    // Bound to the screen's open and close buttons.
    void SetSettingsPanelActive(bool newState);
    // Handlers for the change notifications of modeToggle, timerSlider and questionSlider.
    void OnTimerTogglePressed(const engine::Ref<engine::Toggle>& timerToggle);
    void OnTimerDurationChanged(const engine::Ref<engine::Slider>& slider);
    void OnQuestionNumberChanged(const engine::Ref<engine::Slider>& slider);

    // Scene wiring: binds the three handlers above to the controls' change notifications. Call
    // once, after the fields are set.
    void BindControls();

protected:
    void Start() override;

private:
    void Init();
    void UpdateToggle(bool toggleIsOn);
};

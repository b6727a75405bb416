/*
 * Keeps the panel's controls and the round settings in UseData in step, in both directions. Init
 * copies the stored values into the controls; once BindControls has run, a change to a slider or
 * the mode toggle goes through its handler, which refreshes the labels and writes the value back.
 * Both directions meet in UpdateToggle, which enables one slider, greys the other's value and
 * stores the mode. Without a UseData instance the handlers still update the labels but store
 * nothing there.
 */
#include "game/menus/SettingsPanelController.h"

#include <fmt/format.h>

#include <cmath>

#include "game/core/UseData.h"
#include "game/localization/GameTexts.h"
#include "game/localization/ReadAloud.h"

namespace {
// Nearest whole number, halves to the even neighbour (the default rounding mode).
float RoundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

void SettingsPanelController::Start() {
    // Must come before the first Init: in question mode UpdateToggle paints this label grey, and
    // that grey would then be taken for the active colour.
    if (timerSliderValue) activeColour = timerSliderValue->color;
    SetSettingsPanelActive(false);
    Init();
}

void SettingsPanelController::BindControls() {
    // The listeners hold this Ref and test it, so a notification that arrives after the component
    // is gone does nothing.
    engine::Ref<SettingsPanelController> self(this);
    if (modeToggle)
        modeToggle->onValueChanged.AddListener([self](bool) {
            if (self) self->OnTimerTogglePressed(self->modeToggle);
        });
    if (timerSlider)
        timerSlider->onValueChanged.AddListener([self](float) {
            if (self) self->OnTimerDurationChanged(self->timerSlider);
        });
    if (questionSlider)
        questionSlider->onValueChanged.AddListener([self](float) {
            if (self) self->OnQuestionNumberChanged(self->questionSlider);
        });
    if (readAloudToggle)
        readAloudToggle->onValueChanged.AddListener([self](bool on) {
            if (self) ReadAloud::SetOn(self->world(), on);
        });
}

void SettingsPanelController::SetSettingsPanelActive(bool newState) {
    isEnabled = newState;
    if (settingsPanel) settingsPanel->SetActive(newState);
    Init();
}

void SettingsPanelController::Init() {
    auto data = UseData::instance.Get();
    if (!data) return;
    // Set without notifying, so that loading does not run OnTimerTogglePressed while the sliders
    // still hold old values.
    if (modeToggle) modeToggle->SetIsOnWithoutNotify(data->useTime);
    if (readAloudToggle) readAloudToggle->SetIsOnWithoutNotify(ReadAloud::IsOn(world()));
    // The ordinary value path: the sliders clamp to their ranges and notify on a change.
    if (questionSlider) questionSlider->SetValue(static_cast<float>(data->maxQuestionCount) / 10.0f);
    // The inverse of OnTimerDurationChanged: 60 seconds put the slider at 3, 50 seconds at 2.5.
    if (timerSlider) timerSlider->SetValue(data->maxTimeCount / 20.0f);
    // Last, because it reads the active slider back: that label and limit are refreshed even when
    // SetValue changed nothing and so sent no notification.
    UpdateToggle(data->useTime);
}

void SettingsPanelController::UpdateToggle(bool toggleIsOn) {
    if (timerSlider) timerSlider->SetInteractable(toggleIsOn);
    if (timerToggleTitle)
        timerToggleTitle->SetText(toggleIsOn ? LocalText(world(), "settings.timer_on", "Timer On")
                                             : LocalText(world(), "settings.timer_off", "Timer Off"));
    // Both value labels share activeColour, though it is taken from the timer's label alone.
    if (timerSliderValue) timerSliderValue->color = toggleIsOn ? activeColour : kGrey;
    if (questionSlider) questionSlider->SetInteractable(!toggleIsOn);
    if (questionSliderValue) questionSliderValue->color = toggleIsOn ? kGrey : activeColour;
    auto data = UseData::instance.Get();
    // Refreshes the active mode's limit only; the other mode's limit stays in UseData as it was.
    if (toggleIsOn) {
        OnTimerDurationChanged(timerSlider);
        if (data) data->useTime = true;
    } else {
        OnQuestionNumberChanged(questionSlider);
        if (data) data->useTime = false;
    }
}

void SettingsPanelController::OnTimerTogglePressed(const engine::Ref<engine::Toggle>& timerToggle) {
    if (timerToggle) UpdateToggle(timerToggle->isOn());
}

void SettingsPanelController::OnTimerDurationChanged(const engine::Ref<engine::Slider>& slider) {
    if (!slider) return;
    // The label rounds but the stored time does not: a slider at 2.125 gives 42.5 seconds, shown
    // as 42 and kept as 42.5.
    const float seconds = slider->value() * 20.0f;
    maxTimeCount = seconds;
    if (timerSliderValue)
        timerSliderValue->SetText(FillIn(LocalText(world(), "settings.seconds", "{0}s"),
                                         {std::to_string(static_cast<long>(RoundHalfEven(seconds)))}));
    if (auto data = UseData::instance.Get()) data->maxTimeCount = seconds;
}

void SettingsPanelController::OnQuestionNumberChanged(const engine::Ref<engine::Slider>& slider) {
    if (!slider) return;
    const float value = slider->value();
    // The label shows the product before rounding; the stored limit rounds the slider value first.
    if (questionSliderValue) questionSliderValue->SetText(fmt::format("{}", value * 10.0f));
    // A slider at 2.5 shows 25 but stores 20, as 2.5 rounds to the even 2; at 3.5 it shows 35 and
    // stores 40.
    if (auto data = UseData::instance.Get()) data->maxQuestionCount = static_cast<int>(RoundHalfEven(value)) * 10;
}

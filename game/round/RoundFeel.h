#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class Timer;

// Plays one state of the animator on its object from the start each time the object is shown,
// so a popup that is hidden and shown again pops again.
class ReplayOnEnable : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    int state = 0;  // the state's name hash

protected:
    void OnEnable() override;
};

// Marks a review row by shape as well as by colour: a tick beside the right answer, and a cross
// beside the tapped answers when some of them were wrong. It reads the row when it is shown.
class ResultMarks : public engine::Component {
public:
    engine::Ref<engine::Label> correctAnswer;
    engine::Ref<engine::Label> attempts;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::GameObject> cross;

protected:
    // When shown, so the marks are right in the first frame the review list opens.
    void OnEnable() override;
};

// How the round's answers feel. It watches the cards' taps after the cards have judged them
// (like the progress recorder), and the score and the clock from frame to frame, and answers
// with animations only: nothing of the round's own state is changed here, so the round plays
// the same without it.
//
// Each card's face carries an animator with the triggers "Right" and "Wrong" and the bools "Hint"
// (the right card glows after two wrong taps on one prompt) and "Tried" (a card tapped wrongly
// on this prompt).
class AnswerFeel : public engine::Component {
public:
    // Shows the whole fact over the prompt for a moment after a right answer; its animator
    // (trigger "Fact") shows it and brings the next prompt back.
    engine::Ref<engine::Label> factText;
    engine::Ref<engine::Animator> promptAnim;
    // Pulses (trigger "Pulse") when the multiplier rises.
    engine::Ref<engine::Animator> multiplierAnim;
    // Sparkles (trigger "Sparkle") when the meter is full.
    engine::Ref<engine::Animator> meterAnim;
    engine::Ref<engine::Slider> meter;
    // The clock's last seconds: its label turns `warnColour` and its animator (bool "Warn")
    // pulses gently.
    engine::Ref<Timer> clock;
    engine::Ref<engine::Label> clockText;
    engine::Ref<engine::Animator> clockAnim;
    engine::Color warnColour;
    // Seconds the meter takes to reach a new value; 0 jumps.
    float meterSeconds = 0.3f;
    // Wrong taps on one prompt before its right card glows.
    static constexpr int kWrongTapsBeforeHint = 2;

protected:
    void Start() override;
    void Update() override;

private:
    void OnTap(int cardIndex);
    void UpdateMeter();
    void UpdateClock();
    engine::Animator* FaceAnimator(int cardIndex) const;

    std::vector<engine::Ref<engine::Animator>> faces_;
    int right_ = 0;
    int wrong_ = 0;
    int wrongOnPrompt_ = 0;
    int lastMultiplier_ = 1;
    // The meter's drawn fill moves from `meterFrom_` to the slider's value over meterSeconds.
    float meterShown_ = 0.0f;
    float meterFrom_ = 0.0f;
    float meterTo_ = 0.0f;
    float meterTime_ = 0.0f;
    bool warned_ = false;
    engine::Color clockColour_;
};

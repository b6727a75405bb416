#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

class Target;

// The round clock: counts down a timed round and ends it, or shows the question count.
class Timer : public engine::Component {
public:
    float timeRemaining = 60.0f;
    engine::Ref<engine::Label> timeText;
    bool countDown = false;
    engine::Ref<engine::AudioSource> timerSource;
    engine::Ref<engine::AudioClip> timerSound;
    engine::Ref<::Target> Target;

    void DisplayTime(float timeToDisplay);
    void DisplayQuestionsAnswered();
    void TickTock();

protected:
    void Start() override;
    void Update() override;
};

// Pauses and resumes the round and shows the pause menu and the help panel.
class PanelManager : public engine::Component {
public:
    engine::Ref<engine::Label> HelpText;
    engine::Ref<engine::GameObject> pauseIcon;
    engine::Ref<engine::GameObject> playIcon;
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> InstructionsPanel;
    engine::Ref<engine::GameObject> BackgroundPanel;
    bool gamePaused = false;

    void PauseFunction();
    void Help();
    void Close();

protected:
    void Start() override;
};

/*
 * Drives the round's clock and its pause state. Timer counts timeRemaining down by the frame time
 * and, at zero, has Target file the open question and loads the end scene; an untimed round shows
 * the question count instead. PanelManager stops and restarts play through the world's time scale,
 * which Timer also reads to plan its next wake-up.
 */
#include "game/round/RoundClock.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/core/UseData.h"
#include "game/localization/GameTexts.h"
#include "game/localization/ReadAloud.h"
#include "game/round/RoundCards.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void Timer::Start() {
    countDown = false;
    timerSource = gameObject().GetComponent<engine::AudioSource>();
    if (auto data = UseData::instance.Get()) timeRemaining = data->maxTimeCount;
}

void Timer::Update() {
    auto data = UseData::instance.Get();
    if (!data) return;
    if (!data->useTime) {
        DisplayQuestionsAnswered();
        return;
    }
    const float t = timeRemaining;
    // countDown lets the sound start once, at five seconds or less; AnswerFeel also reads it to
    // show the warning.
    if (t <= 5.0f && !countDown) TickTock();
    if (t > 0.0f) {
        timeRemaining = t - world().time().deltaTime();
        DisplayTime(timeRemaining);
        // The shown second, the last five seconds' tick and the end all fall on whole seconds.
        const float scale = world().time().timeScale;
        // A paused world has scale 0, which would divide by zero. With 12.3 seconds left v is
        // 13.3, so the shown second changes in 0.3 seconds, or 0.15 at double speed.
        if (scale > 0.0f) {
            const float v = timeRemaining + 1.0f;
            world().WakeAfter((v - std::floor(v)) / scale);
        }
        return;
    }
    world().log().Info("Time has run out!");
    timeRemaining = 0.0f;
    if (Target) Target->EndGame();
    world().scenes().LoadScene("End Scene");
}

// One second is added before rounding down, so 0.4 shows as 00:01 and 59.5 as 01:00; 00:00 appears
// only once the time is used up.
void Timer::DisplayTime(float timeToDisplay) {
    const float v = timeToDisplay + 1.0f;
    const float minutes = std::floor(v / 60.0f);
    const float seconds = std::floor(std::fmod(v, 60.0f));
    if (timeText) timeText->SetText(fmt::format("{0:02}:{1:02}", static_cast<int>(minutes), static_cast<int>(seconds)));
}

void Timer::DisplayQuestionsAnswered() {
    auto data = UseData::instance.Get();
    if (timeText && data) timeText->SetText(fmt::format("{0} / {1}", data->currentQuestionCount, data->maxQuestionCount));
}

void Timer::TickTock() {
    if (timerSource) timerSource->PlayOneShot(timerSound, 0.5f);
    countDown = true;
}

void PanelManager::Start() {
    gamePaused = false;
    // With gamePaused false this call pauses, so the round opens stopped, with the help panel in
    // place of the menu.
    PauseFunction();
    Help();
}

// Acts as a toggle: what it does depends only on gamePaused.
void PanelManager::PauseFunction() {
    if (gamePaused) {
        Show(playIcon, false);
        Show(pauseIcon, true);
        Show(MenuPanel, false);
        Show(InstructionsPanel, false);
        Show(BackgroundPanel, false);
        world().time().timeScale = 1.0f;
        gamePaused = false;
        if (auto prompt = QuestionGenerator::instance.Get()) prompt->SayPrompt();
    } else {
        Show(playIcon, true);
        Show(pauseIcon, false);
        Show(MenuPanel, true);
        Show(BackgroundPanel, true);
        world().time().timeScale = 0.0f;
        gamePaused = true;
    }
}

void PanelManager::Help() {
    auto data = UseData::instance.Get();
    if (data && data->currentList) {
        const GameModeData& mode = *data->currentList;
        const std::string help = TranslationOr(mode.LocalizedHelpScreenText, CurrentLanguageName(), mode.HelpScreenText);
        if (HelpText) HelpText->SetText(help);
        ReadAloud::Say(world(), help);
    }
    Show(MenuPanel, false);
    Show(InstructionsPanel, true);
}

void PanelManager::Close() {
    Show(MenuPanel, true);
    Show(InstructionsPanel, false);
    // The round is normally paused while help is open, so the toggle resumes it and hides the menu
    // shown just above. Called while running, it would pause instead.
    PauseFunction();
}

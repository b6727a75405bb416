/*
 * Keeps the round's score and raises or drops its multiplier as answers come in. Callers add
 * points with IncreaseScore, which applies the multiplier at once, and set the two streak flags;
 * Update turns the flags into meter and multiplier changes on the next frame and refreshes the
 * labels.
 */
#include "game/round/AddScore.h"

#include "engine/core/World.h"
#include "game/core/UseData.h"
#include "game/localization/GameTexts.h"

void AddScore::IncreaseScore() {
    playerScore += normalScore * multiplier.Get();
    PushScore();
}

// The end screen shows this text as the total, so a change to playerScore made elsewhere needs a
// call to this as well.
void AddScore::PushScore() {
    if (auto data = UseData::instance.Get()) data->tempTotScore = std::to_string(playerScore);
}

void AddScore::Start() {
    DefaultValues();
    Initilisation();
}

void AddScore::DefaultValues() {
    if (scoreMeter) scoreMeter->SetMaxValue(10.0f);
    multiplier = 1;
    streak = false;
}

void AddScore::Initilisation() {
    if (multiPopup) multiPopup->SetActive(false);
}

// The meter is tested before a new streak point is added, so the point that takes it from 9 to 10
// raises the multiplier one frame later. A wrong answer is handled last and wins over a right one
// in the same frame.
void AddScore::Update() {
    ScrollTexture();
    if (scoreMeter && scoreMeter->value() >= scoreMeter->maxValue()) AddMulti();
    if (streak) Streak();
    if (streakFail) ResetMulti();
    MultiText();
    ScoreText();
}

void AddScore::ScrollTexture() {
    if (!scrollTexture) return;
    engine::Rect uv = scrollTexture->uvRect;
    uv.y -= scrollSpeed * world().time().deltaTime();
    scrollTexture->uvRect = uv;
}

void AddScore::AddMulti() {
    scoreMeter->SetValue(0.0f);
    ++multiplier.Get();
    StartRoutine(PopUp());
    if (multiplier.Get() >= 2 && audioSource) audioSource->PlayOneShot(multiAdd, 1.0f);
}

void AddScore::Streak() {
    if (scoreMeter) scoreMeter->SetValue(scoreMeter->value() + 1.0f);
    streak = false;
}

void AddScore::ResetMulti() {
    // Tested before the reset below, so the drop sound plays only when there was a multiplier to
    // lose.
    if (multiplier.Get() >= 2 && audioSource) audioSource->PlayOneShot(multiDrop, 1.0f);
    if (scoreMeter) scoreMeter->SetValue(0.0f);
    multiplier = 1;
    streakFail = false;
}

void AddScore::MultiText() {
    if (multiplierText) multiplierText->SetText("x" + std::to_string(multiplier.Get()));
}

void AddScore::ScoreText() {
    if (scoreText) scoreText->SetText(std::to_string(playerScore));
}

engine::Routine AddScore::PopUp() {
    if (multiPopup) {
        if (auto label = multiPopup->GetComponentInChildren<engine::Label>(true))
            label->SetText(FillIn(LocalText(world(), "round.multiplier", "x{0} Multipler"),
                                  {std::to_string(multiplier.Get())}));
        multiPopup->SetActive(true);
    }
    co_await engine::WaitSeconds(1.0f);
    // Checked again because the popup may have gone during the wait.
    if (multiPopup) multiPopup->SetActive(false);
}

/*
 * Adds visual feedback on top of the round without changing its score or questions. AnswerFeel
 * listens to the same buttons as the cards and works out what a tap meant by comparing the session
 * counters with its own copies. It therefore relies on the cards being registered, with their own
 * listeners added, before its Start runs. Its Update watches the multiplier, the streak meter and
 * the clock, and reacts when they change.
 */
#include "game/round/RoundFeel.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/core/World.h"
#include "game/core/UseData.h"
#include "game/round/AddScore.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"

namespace {

// Parameter names are hashed once at compile time, so the calls below pass plain integers.
constexpr int kRight = engine::Animator::StringToHash("Right");
constexpr int kWrong = engine::Animator::StringToHash("Wrong");
constexpr int kHint = engine::Animator::StringToHash("Hint");
constexpr int kTried = engine::Animator::StringToHash("Tried");
constexpr int kFact = engine::Animator::StringToHash("Fact");
constexpr int kPulse = engine::Animator::StringToHash("Pulse");
constexpr int kSparkle = engine::Animator::StringToHash("Sparkle");
constexpr int kWarn = engine::Animator::StringToHash("Warn");
constexpr int kTap = engine::Animator::StringToHash("Tap");

}  // namespace

void ReplayOnEnable::OnEnable() {
    if (animator) {
        animator->Play(state);
    }
}

void ResultMarks::OnEnable() {
    const std::string right = correctAnswer ? correctAnswer->text() : std::string();
    const std::string tapped = attempts ? attempts->text() : std::string();
    // The right answer always has its tick; the taps have a cross unless they were that answer
    // alone (no tap at all, when the clock ended the round at once, has neither).
    if (tick) tick->SetActive(true);
    if (cross) cross->SetActive(!tapped.empty() && tapped != right);
}

void AnswerFeel::Start() {
    UseData* data = UseData::instance.Get().Get();
    auto registry = ButtonManager::instance.Get();
    if (data) {
        // Starting from the current counts keeps the first tap from being judged against stale
        // numbers.
        right_ = data->tempNumRight;
        wrong_ = data->tempNumWrong;
    }
    lastMultiplier_ = AddScore::multiplier.Get();
    if (meter) meterShown_ = meterFrom_ = meterTo_ = meter->normalizedValue();
    // Marks the easing as already finished, so the meter does not move until its value changes.
    meterTime_ = meterSeconds;
    if (clockText) clockColour_ = clockText->color;
    if (!registry) return;
    engine::Ref<AnswerFeel> self(this);
    for (auto& card : registry->AnswerDataHandlers) {
        engine::Animator* face = nullptr;
        if (card && card->ButtonImage) face = card->ButtonImage->gameObject().GetComponent<engine::Animator>();
        const int index = static_cast<int>(faces_.size());
        // A card without an animator still gets an empty entry, which keeps faces_ in step with
        // AnswerDataHandlers; OnTap uses one index for both.
        faces_.emplace_back(face);
        if (card && card->button)
            card->button->onClick.AddListener([self, index] {
                // The reference is checked at each tap, so a listener that outlives this component
                // does nothing.
                if (self) self->OnTap(index);
            });
    }
}

engine::Animator* AnswerFeel::FaceAnimator(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(faces_.size())) return nullptr;
    return faces_[cardIndex].Get();
}

// Runs after the card's own handler: the session counters tell a right tap from a wrong one,
// and a tap the round did not count (a card without a prompt) from both.
void AnswerFeel::OnTap(int tapped) {
    UseData* data = UseData::instance.Get().Get();
    auto registry = ButtonManager::instance.Get();
    if (!data || !registry) return;
    const bool correct = data->tempNumRight > right_;
    const bool wrong = data->tempNumWrong > wrong_;
    right_ = data->tempNumRight;
    wrong_ = data->tempNumWrong;
    if (!correct && !wrong) return;
    const auto& cards = registry->AnswerDataHandlers;
    // A card still held from an earlier tap is pressed again.
    if (tapped >= 0 && tapped < static_cast<int>(cards.size()) && cards[tapped] && cards[tapped]->anim &&
        cards[tapped]->anim->HasParameter(kTap))
        cards[tapped]->anim->SetTrigger(kTap);

    if (correct) {
        // The hint count belongs to one prompt. Check has already drawn the next one by now, so
        // old hints and tried marks are cleared from all faces.
        wrongOnPrompt_ = 0;
        for (const auto& face : faces_)
            if (face) {
                face->SetBool(kHint, false);
                face->SetBool(kTried, false);
            }
        if (auto face = FaceAnimator(tapped)) face->SetTrigger(kRight);
        // The current record already describes the next question, so the solved fact is taken from
        // the last one filed. A prompt "6 x 7" with the card "42" reads "6 x 7 = 42".
        const auto& filed = data->activityResult.Results;
        if (factText && !filed.empty() && filed.back()) {
            const QuestionResult& fact = *filed.back();
            factText->SetText(fact.QuestionName() + " = " + fact.CorrectAnswer());
            if (promptAnim) promptAnim->SetTrigger(kFact);
        }
        return;
    }
    if (auto face = FaceAnimator(tapped)) {
        face->SetTrigger(kWrong);
        face->SetBool(kTried, true);
    }
    // Counts before comparing, so the hint appears on the very tap that reaches the limit: with a
    // limit of 2, on the second wrong one.
    if (++wrongOnPrompt_ < kWrongTapsBeforeHint) return;
    const int prompt = CurrentPromptID();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        if (cards[i] && cards[i]->qID == prompt)
            if (auto face = FaceAnimator(i)) face->SetBool(kHint, true);
}

void AnswerFeel::Update() {
    const int multiplier = AddScore::multiplier.Get();
    if (multiplier > lastMultiplier_ && multiplierAnim) multiplierAnim->SetTrigger(kPulse);
    // Stored on a fall as well, so a multiplier that drops from 3 to 1 pulses again on reaching 2.
    lastMultiplier_ = multiplier;
    UpdateMeter();
    UpdateClock();
}

// The slider keeps the streak's true value; only its drawn fill eases towards it, up as it
// fills and down as a lost streak drains.
void AnswerFeel::UpdateMeter() {
    if (!meter) return;
    const float target = meter->normalizedValue();
    if (target != meterTo_) {
        // Inside the change test, so a meter that stays full sparkles once, not every frame.
        if (target >= 1.0f && meterAnim) meterAnim->SetTrigger(kSparkle);
        // Easing restarts from the drawn value, not the old target. If the fill is at 0.3 on its
        // way to 0.6 and the streak is lost, it drains from 0.3 without a jump.
        meterFrom_ = meterShown_;
        meterTo_ = target;
        meterTime_ = 0.0f;
    }
    if (meterTime_ >= meterSeconds && meterShown_ == meterTo_) return;
    meterTime_ += world().time().deltaTime();
    const float t = meterSeconds > 0.0f ? std::min(1.0f, meterTime_ / meterSeconds) : 1.0f;
    meterShown_ = meterFrom_ + (meterTo_ - meterFrom_) * engine::ApplyEase(engine::Ease::Out, t);
    // Sets the exact target, since rounding in the line above could leave a tiny difference and
    // the equality tests would keep the easing alive.
    if (t >= 1.0f) meterShown_ = meterTo_;
    if (engine::RectTransform* fill = meter->fillRect.Get()) {
        engine::Vector2 hi = fill->anchorMax();
        // Only the right edge moves; the fill's lower anchor and height stay as they were.
        hi.x = meterShown_;
        fill->SetAnchors(fill->anchorMin(), hi);
    }
    // Asks for another update straight away while the fill is still moving; once it has settled,
    // no more are requested here.
    if (meterShown_ != meterTo_) world().WakeAfter(0.0);
}

void AnswerFeel::UpdateClock() {
    UseData* data = UseData::instance.Get().Get();
    const bool warn = clock && data && data->useTime && clock->countDown && clock->timeRemaining > 0.0f;
    // Colour and animator are touched only when the warning switches on or off. It goes off again
    // when the time reaches zero, which restores the colour saved in Start.
    if (warn == warned_) return;
    warned_ = warn;
    if (clockText) clockText->color = warn ? warnColour : clockColour_;
    if (clockAnim) clockAnim->SetBool(kWarn, warn);
}

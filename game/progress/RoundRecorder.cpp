#include "game/progress/RoundRecorder.h"

#include <chrono>
#include <cmath>

#include "engine/core/World.h"
#include "game/core/UseData.h"
#include "game/progress/Players.h"
#include "game/round/AddScore.h"
#include "game/round/RoundCards.h"

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr const char* kEndScene = "End Scene";

}  // namespace

void RoundRecorder::Start() {
    store_ = world().Service<engine::ProgressStore>();
    UseData* data = UseData::instance.Get().Get();
    auto registry = ButtonManager::instance.Get();
    if (!store_ || !store_->recording() || !data || !registry) return;

    engine::RoundStart start;
    start.profile = progress::CurrentPlayer(world());
    start.sheetCode = data->activeDataCode;
    if (data->activeGameModeData) start.gameMode = static_cast<int>(data->activeGameModeData->GameMode);
    start.timed = data->useTime;
    start.setting = data->useTime ? static_cast<double>(data->maxTimeCount) : static_cast<double>(data->maxQuestionCount);
    start.startedMs = NowMs();
    round_ = store_->BeginRound(start);
    if (round_ == 0) return;

    // The round has drawn its first prompt by now; game time stands still while the help panel
    // is up, so the first answer's time counts from when play begins.
    roundStart_ = promptShown_ = world().time().time();
    right_ = data->tempNumRight;
    wrong_ = data->tempNumWrong;
    score_ = world().FindObjectOfType<AddScore>();
    engine::Ref<RoundRecorder> self(this);
    for (auto& card : registry->AnswerDataHandlers)
        if (card && card->button)
            card->button->onClick.AddListener([self] {
                if (self) self->OnTap();
            });
}

// Runs after the card's own handler: the session state already holds the judged tap.
void RoundRecorder::OnTap() {
    UseData* data = UseData::instance.Get().Get();
    if (finished_ || round_ == 0 || !data) return;
    const bool correct = data->tempNumRight > right_;
    if (!correct && data->tempNumWrong <= wrong_) return;  // not a tap the round counted
    right_ = data->tempNumRight;
    wrong_ = data->tempNumWrong;

    // A right answer files its prompt's record and starts a fresh one; a wrong one adds to it.
    const QuestionResult* record = nullptr;
    if (correct) {
        auto& filed = data->activityResult.Results;
        if (!filed.empty()) record = filed.back().get();
    } else {
        record = data->currentQuestionResult.get();
    }
    if (!record || record->Attempts().empty()) return;

    const double now = world().time().time();
    engine::AttemptRecord& a = attempt_;
    a.round = round_;
    a.order = ++order_;
    a.prompt = record->QuestionName();
    a.rightAnswer = record->CorrectAnswer();
    a.tapped = record->Attempts().back();
    a.correct = correct;
    a.responseMs = static_cast<std::int64_t>(std::llround((now - promptShown_) * 1000.0));
    a.gameTime = now - roundStart_;
    a.score = Score();
    a.right = right_;
    a.wrong = wrong_;
    a.atMs = NowMs();
    store_->RecordAttempt(a);
    if (correct) promptShown_ = now;  // the next prompt is on screen from this frame

    if (EndScreenRequested()) Finish(engine::RoundOutcome::Completed);
}

// The clock ends a round from its own update, which runs before this one.
void RoundRecorder::Update() {
    if (round_ != 0 && !finished_ && EndScreenRequested()) Finish(engine::RoundOutcome::Completed);
}

void RoundRecorder::OnDestroy() {
    if (round_ != 0 && !finished_) Finish(engine::RoundOutcome::Abandoned);
}

bool RoundRecorder::EndScreenRequested() {
    auto& scenes = world().scenes();
    return scenes.loadPending() && scenes.pendingSceneName() == kEndScene;
}

void RoundRecorder::Finish(engine::RoundOutcome outcome) {
    finished_ = true;
    if (!store_) return;
    store_->EndRound(round_, outcome, Score(), right_, wrong_, NowMs());
    if (outcome == engine::RoundOutcome::Completed) lastCompletedRound = round_;
}

// When the scene goes, the score may go before this component does: the last one seen stands.
int RoundRecorder::Score() {
    if (score_) lastScore_ = score_->playerScore;
    return lastScore_;
}

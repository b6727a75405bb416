#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/services/ProgressStore.h"

class AddScore;

// Writes the round being played to the progress store: the round as it starts, every tap as it
// happens and, when the round reaches its end screen, that it was completed. It only watches the
// session state, the cards' taps and the scene change, so the round plays the same without it.
// Place it after the round's own components: it starts after them and sees each tap after the
// card has judged it.
class RoundRecorder : public engine::Component {
public:
    // The id of the last round that reached its end screen; 0 when none was recorded.
    static inline engine::WorldStatic<std::int64_t> lastCompletedRound;

    // The round's id in the store; 0 while nothing is recorded.
    std::int64_t roundId() const { return round_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTap();
    void Finish(engine::RoundOutcome outcome);
    bool EndScreenRequested();
    int Score();

    engine::ProgressStore* store_ = nullptr;
    engine::Ref<AddScore> score_;
    engine::AttemptRecord attempt_;
    std::int64_t round_ = 0;
    int order_ = 0;
    int lastScore_ = 0;
    int right_ = 0;
    int wrong_ = 0;
    double roundStart_ = 0;
    double promptShown_ = 0;
    bool finished_ = false;
};

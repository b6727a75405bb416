#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/DataSheet.h"
#include "game/progress/FactSchedule.h"

namespace engine {
class World;
}

// Practice of the facts that are due, for the profile that plays now. Everything is read from
// the progress store when asked, so it always matches what was recorded.
namespace tricky {

// Unix time in milliseconds.
std::int64_t NowMs();
// The current profile's answers, oldest first; none when nothing is recorded.
void ForEachCurrentAnswer(engine::World& world, const std::function<void(const engine::FactAttempt&)>& visit);
// Starts a practice round of the facts that NextRound picks: a sheet made for it, played like
// any other. False, and nothing changes, when none is due.
bool StartPracticeRound(engine::World& world, std::int64_t nowMs);
// The ordinary sheet a player with no due facts is offered: the weakest one played, else the
// first sheet of the times tables.
engine::Ref<DataSheet> WeakestSheet(engine::World& world);
// Starts an ordinary round of that sheet.
void StartSheet(const engine::Ref<DataSheet>& sheet);
// How many facts the round that last reached its end screen made secure; 0 when it was not
// recorded.
int FactsSecuredInLastRound(engine::World& world);

}  // namespace tricky

// The practice tile of the app-mode screen: its badge tells how many facts are due, a tap starts
// their round, or the "Tricky Facts" screen when none is due.
class TrickyFactsButton : public engine::Component {
public:
    static constexpr const char* kNothingDueScene = "Tricky Facts";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Label> badgeText;

    int dueCount() const { return due_; }
    void Refresh();
    void Play();

protected:
    void Awake() override;

private:
    int due_ = 0;
};

// The "Tricky Facts" screen: nothing is due, so it offers the player's weakest sheet.
class NothingDuePanel : public engine::Component {
public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Label> sheetName;

    engine::Ref<DataSheet> offered() const { return sheet_; }
    void Play();

protected:
    void Awake() override;

private:
    engine::Ref<DataSheet> sheet_;
};

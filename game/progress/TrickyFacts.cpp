/*
 * Starts practice rounds from what the store has recorded for the current profile, and drives the
 * two components that offer them. The button shows the number of due facts; a tap builds a sheet
 * from them, or loads the "Tricky Facts" scene when no round can be started. The panel offers an
 * ordinary sheet instead, chosen by tallying the profile's answers. Either way a round is set up
 * through the shared UseData, first the mode and then the sheet.
 */
#include "game/progress/TrickyFacts.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
#include "game/progress/RoundRecorder.h"

namespace tricky {

namespace {

// The practice sheet lives as long as the run: the round, a restart of it and its end screen
// refer to it after the screen that made it has gone.
struct PracticeSheetHolder {
    std::unique_ptr<DataSheet> sheet;
};

engine::Ref<GameModeData> ModeData(UseData& data, int gameMode) {
    for (const auto& mode : data.dataSheetLists)
        if (mode && static_cast<int>(mode->GameMode) == gameMode) return mode;
    return {};
}

}  // namespace

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ForEachCurrentAnswer(engine::World& world, const std::function<void(const engine::FactAttempt&)>& visit) {
    auto* store = world.Service<engine::ProgressStore>();
    if (!store || !store->recording()) return;
    store->ForEachAttempt(store->CurrentProfile(), visit);
}


// The checks that can return false all come before the holder and UseData are touched, which is
// what keeps a failed start free of side effects. A new check belongs above that point too.
bool StartPracticeRound(engine::World& world, std::int64_t nowMs) {
    UseData* data = UseData::instance.Get().Get();
    if (!data) return false;
    auto* store = world.Service<engine::ProgressStore>();
    if (!store || !store->recording()) return false;
    const std::vector<DueFact> facts = PracticeRoundOf(DueFactsOf(store->DueFacts(store->CurrentProfile(), nowMs)));
    if (facts.empty()) return false;
    // The first fact's mode becomes the mode of the whole round, and its sheets are the ones
    // handed to MakePracticeSheet.
    engine::Ref<GameModeData> mode = ModeData(*data, facts.front().key.gameMode);
    if (!mode) return false;
    std::vector<const DataSheet*> sheets;
    for (const auto& sheet : mode->List)
        if (sheet) sheets.push_back(sheet.Get());
    PracticeSheet lists = MakePracticeSheet(facts, sheets);

    // The holder is made by the first practice round and reused by later ones.
    auto* holder = world.Service<PracticeSheetHolder>();
    if (!holder) holder = world.SetService(std::make_unique<PracticeSheetHolder>());
    auto sheet = std::make_unique<DataSheet>();
    sheet->groupCode = Leitner::kSheetCode;
    sheet->subGameName = "Tricky facts";
    sheet->questions = std::move(lists.prompts);
    sheet->answers = std::move(lists.answers);
    // This destroys the sheet of the previous practice round. The local pointer is empty
    // afterwards, so the choice below has to go through the holder.
    holder->sheet = std::move(sheet);
    data->ChooseGamemode(mode);
    data->ChooseSubGame(engine::Ref<DataSheet>(holder->sheet.get()), Leitner::kSheetCode);
    return true;
}

engine::Ref<DataSheet> WeakestSheet(engine::World& world) {
    UseData* data = UseData::instance.Get().Get();
    if (!data) return {};
    std::vector<std::string> codes;
    engine::Ref<DataSheet> fallback;
    for (const auto& mode : data->dataSheetLists) {
        if (!mode) continue;
        for (const auto& sheet : mode->List) {
            if (!sheet) continue;
            codes.push_back(sheet->groupCode);
            // Keeps the first times tables sheet in content order, for a player whose tally names
            // no sheet.
            if (!fallback && mode->GameMode == GameMode::Times_Tables) fallback = sheet;
        }
    }
    SheetTally tally;
    // When nothing is recorded the visitor never runs and the tally stays empty.
    ForEachCurrentAnswer(world, [&tally](const engine::FactAttempt& a) { tally.Add(a); });
    const std::string weakest = tally.Weakest(codes);
    // The tally works with codes, so the sheet is looked up again by its code; if two sheets share
    // one, the first in content order is returned.
    for (const auto& mode : data->dataSheetLists)
        if (mode)
            for (const auto& sheet : mode->List)
                if (sheet && !weakest.empty() && sheet->groupCode == weakest) return sheet;
    return fallback;
}

void StartSheet(const engine::Ref<DataSheet>& sheet) {
    UseData* data = UseData::instance.Get().Get();
    if (!data || !sheet) return;
    // The mode is found by looking for this very sheet, not for its code. If no mode lists it, the
    // mode chosen before stays.
    for (const auto& mode : data->dataSheetLists)
        if (mode)
            for (const auto& s : mode->List)
                if (s == sheet) data->ChooseGamemode(mode);
    data->ChooseSubGame(sheet, sheet->groupCode);
}

int FactsSecuredInLastRound(engine::World& world) {
    auto* store = world.Service<engine::ProgressStore>();
    const std::int64_t round = RoundRecorder::lastCompletedRound;
    // RoundRecorder sets the id only for completed rounds, so an abandoned round leaves the
    // earlier id in place.
    if (!store || !store->recording() || round == 0) return 0;
    FactsSecured secured(round);
    store->ForEachAttemptOfFactsIn(round, [&secured](const engine::FactAttempt& a) { secured.Add(a); });
    return secured.count();
}

}  // namespace tricky

void TrickyFactsButton::Awake() {
    if (button)
        button->onClick.AddListener([self = engine::Ref<TrickyFactsButton>(this)] {
            if (self) self->Play();
        });
    Refresh();
}

void TrickyFactsButton::Refresh() {
    auto* store = world().Service<engine::ProgressStore>();
    // Without a recording store the count is 0, which also hides the badge.
    due_ = store && store->recording() ? store->DueFactCount(store->CurrentProfile(), tricky::NowMs()) : 0;
    if (badge) badge->SetActive(due_ > 0);
    if (badgeText) badgeText->SetText(std::to_string(due_));
}

void TrickyFactsButton::Play() {
    // Any failure to start leads to this scene, not only an empty list of due facts.
    if (!tricky::StartPracticeRound(world(), tricky::NowMs())) world().scenes().LoadScene(kNothingDueScene);
}

void NothingDuePanel::Awake() {
    // The sheet is picked once, so the name shown and the round that Play starts are the same even
    // if the store changes meanwhile.
    sheet_ = tricky::WeakestSheet(world());
    if (sheetName) sheetName->SetText(sheet_ ? sheet_->GetSubGameName() : std::string());
    if (playButton) {
        playButton->SetInteractable(static_cast<bool>(sheet_));
        playButton->onClick.AddListener([self = engine::Ref<NothingDuePanel>(this)] {
            if (self) self->Play();
        });
    }
}

void NothingDuePanel::Play() { tricky::StartSheet(sheet_); }

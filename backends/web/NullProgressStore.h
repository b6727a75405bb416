/*
 * Answers the progress store's calls without keeping any state: queries give 0 or an empty list,
 * changes are dropped, and those that report success report false. Code that plays and records
 * rounds can so run unchanged, with no check for a missing store.
 */
#pragma once

#include "engine/services/ProgressStore.h"

namespace backends {

// A progress store that records nothing, for the automation build under node. The game sees a
// store with recording off, as it does when the desktop's data folder cannot be written.
class NullProgressStore final : public engine::ProgressStore {
public:
    bool recording() const override { return false; }
    std::int64_t CurrentProfile() override { return 0; }
    std::vector<engine::ProgressProfile> Profiles() override { return {}; }
    // The selection is not remembered; CurrentProfile still gives 0 afterwards.
    void SelectProfile(std::int64_t) override {}
    std::int64_t AddProfile(const std::string&, const std::string&) override { return 0; }
    bool RenameProfile(std::int64_t, const std::string&) override { return false; }
    bool SetProfilePicture(std::int64_t, const std::string&) override { return false; }
    bool DeleteProfile(std::int64_t) override { return false; }
    // Every round gets the same 0, so the value cannot tell rounds apart; RecordAttempt and
    // EndRound ignore what they are given.
    std::int64_t BeginRound(const engine::RoundStart&) override { return 0; }
    void RecordAttempt(const engine::AttemptRecord&) override {}
    void EndRound(std::int64_t, engine::RoundOutcome, int, int, int, std::int64_t) override {}
    std::vector<engine::RoundRow> Rounds(std::int64_t) override { return {}; }
    std::vector<engine::AttemptRow> Attempts(std::int64_t) override { return {}; }
    std::vector<engine::FactTotal> FactTotals(std::int64_t) override { return {}; }
    int DueFactCount(std::int64_t, std::int64_t) override { return 0; }
    std::vector<engine::ScheduledFact> DueFacts(std::int64_t, std::int64_t) override { return {}; }
    std::vector<engine::PracticeDay> PracticeDays(std::int64_t, std::int64_t) override { return {}; }
    // The callback is never called, so totals a caller builds in it stay at their starting values.
    void ForEachAttempt(std::int64_t, const std::function<void(const engine::FactAttempt&)>&) override {}
    void ForEachAttemptOfFactsIn(std::int64_t, const std::function<void(const engine::FactAttempt&)>&) override {}
};

}  // namespace backends

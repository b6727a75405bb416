// A profile's history as the store reads it back: answers with their rounds' sheet, mode and
// time, oldest first, and the part of it that concerns the facts of one round.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"
#include "StoreKinds.h"

namespace {

// One round to record: who played which sheet in which mode, when it started, and the prompts
// answered in order.
struct Given {
    std::int64_t profile;
    const char* sheet;
    int mode;
    std::int64_t startedMs;
    std::vector<const char*> prompts;
};

class History : public ::testing::TestWithParam<storekinds::Kind> {};
INSTANTIATE_TEST_SUITE_P(Stores, History, ::testing::ValuesIn(storekinds::kKinds), storekinds::NameOf);

TEST_P(History, ListsAnswersOldestFirstAndNarrowsToOneRoundsFacts) {
    storekinds::Folder folder;
    engine::Log log;
    auto store = storekinds::Open(GetParam(), log, folder.path());
    const std::int64_t me = store->CurrentProfile();
    const Given rounds[] = {
        {me, "TT-07", 1, 5000, {"6 × 7", "7 × 7"}},
        {me, "TT-07", 1, 1000, {"6 × 7"}},    // an earlier clock: still listed in the order played
        {me, "LV-02", 7, 3000, {"6 × 7"}},    // the same prompt in another mode: another fact
        {me, "TT-08", 1, 7000, {"6 × 8", "6 × 7"}},
    };
    // Ids are kept in the order of the rounds above, so ids[0] is the first round played, not the
    // one with the earliest clock.
    std::vector<std::int64_t> ids;
    for (const Given& g : rounds) {
        ids.push_back(store->BeginRound({g.profile, g.sheet, g.mode, false, 10, g.startedMs}));
        int order = 0;
        for (const char* prompt : g.prompts) {
            ++order;
            // Each answer comes 1.5 s after the one before, so the round started at 5000 has its
            // answers at 6500 and 8000.
            store->RecordAttempt({ids.back(), order, prompt, "42", "42", true, 700, 1.5 * order});
        }
    }
    std::vector<std::pair<std::int64_t, std::string>> seen;
    store->ForEachAttempt(me, [&](const engine::FactAttempt& h) {
        // The row's texts point into the store's own data, so they are copied into strings before
        // the callback returns.
        seen.emplace_back(h.atMs, std::string(h.sheetCode) + " " + std::string(h.prompt) + " " +
                                      std::string(h.rightAnswer) + "/" + std::string(h.tapped) + " " +
                                      std::to_string(h.order));
    });
    // The times jump back from 8000 to 2500 because the list follows the order of play and does
    // not sort by clock.
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, std::string>>{{6500, "TT-07 6 × 7 42/42 1"},
                                                                        {8000, "TT-07 7 × 7 42/42 2"},
                                                                        {2500, "TT-07 6 × 7 42/42 1"},
                                                                        {4500, "LV-02 6 × 7 42/42 1"},
                                                                        {8500, "TT-08 6 × 8 42/42 1"},
                                                                        {10000, "TT-08 6 × 7 42/42 2"}}));

    seen.clear();
    // The first round asked "6 × 7" and "7 × 7" in mode 1. Answers to these facts from later
    // rounds are listed too, so ids[3] appears, but only with its "6 × 7"; ids[2] is left out
    // because it was played in mode 7.
    store->ForEachAttemptOfFactsIn(ids[0], [&](const engine::FactAttempt& h) { seen.emplace_back(h.round, std::string(h.prompt)); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, std::string>>{
                        {ids[0], "6 × 7"}, {ids[0], "7 × 7"}, {ids[1], "6 × 7"}, {ids[3], "6 × 7"}}));
}

}  // namespace

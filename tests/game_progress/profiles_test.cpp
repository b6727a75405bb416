// Players in the progress store: adding, renaming and deleting them (with everything they
// played), and which one the store records to.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"
#include "StoreKinds.h"

namespace {

using engine::ProgressStore;

// Runs the same player tests against each kind of store in kKinds, so that all of them keep one
// set of rules. Every test starts with a newly opened store and takes its first player from
// CurrentProfile, which makes one when the store has none. Rounds are then played through Play and
// read back by player or by round id. Play doesn't end its rounds, so what the tests read back
// comes from rounds still open.
class Players : public ::testing::TestWithParam<storekinds::Kind> {
protected:
    void SetUp() override { store = storekinds::Open(GetParam(), log, folder.path()); }

    // A round of `taps` answers to `prompt` by `profile`; its id.
    std::int64_t Play(std::int64_t profile, const std::string& prompt, int taps, std::int64_t startedMs = 1000) {
        std::int64_t round = store->BeginRound({profile, "TT-07", 1, false, 10, startedMs});
        engine::AttemptRecord a;
        a.round = round;
        a.prompt = prompt;
        a.rightAnswer = a.tapped = "21";
        for (int i = 0; i < taps; ++i) {
            // Raised before use, so orders run from 1 and the answers fall at 1.5, 3.0, 4.5
            // seconds of game time.
            ++a.order;
            a.correct = true;
            a.responseMs = 700;
            a.gameTime = 1.5 * a.order;
            store->RecordAttempt(a);
        }
        return round;
    }

    std::vector<std::string> PromptsOf(std::int64_t profile) {
        std::vector<std::string> seen;
        // Copies each prompt into a string of its own, so the list doesn't depend on the record
        // once the callback returns.
        store->ForEachAttempt(profile, [&](const engine::FactAttempt& a) { seen.emplace_back(a.prompt); });
        return seen;
    }

    // Members are destroyed in reverse order: the store goes first, while the log and folder it
    // was opened with still exist.
    storekinds::Folder folder;
    engine::Log log;
    std::unique_ptr<ProgressStore> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, Players, ::testing::ValuesIn(storekinds::kKinds), storekinds::NameOf);

TEST_P(Players, AddRenameAndPictureKeepToEightNamedPlayers) {
    // Asked for before any AddProfile, so the first-run player exists, takes one of the eight
    // places and comes first in the list.
    const std::int64_t first = store->CurrentProfile();
    std::int64_t sam = store->AddProfile("Sam", "animals/fox");
    ASSERT_NE(sam, 0);
    for (const char* blank : {"", "   ", "\t\n"}) {
        EXPECT_EQ(store->AddProfile(blank, "animals/owl"), 0) << "'" << blank << "'";
        EXPECT_FALSE(store->RenameProfile(sam, blank));
    }
    EXPECT_TRUE(store->RenameProfile(sam, "Samira"));
    EXPECT_TRUE(store->SetProfilePicture(sam, "animals/bear"));
    EXPECT_FALSE(store->RenameProfile(sam + 100, "Nobody"));
    EXPECT_FALSE(store->SetProfilePicture(sam + 100, "animals/bear"));

    // Two players exist here, so six more are added, all with the same name, which is allowed. The
    // assertion also ends the loop if an add is refused; otherwise the size would never reach the
    // limit.
    while (store->Profiles().size() < static_cast<std::size_t>(engine::kMaxProfiles))
        ASSERT_NE(store->AddProfile("Child", "animals/cat"), 0);
    EXPECT_EQ(store->AddProfile("One too many", "animals/cat"), 0);

    auto all = store->Profiles();
    // The literal 8 pins the limit itself, which the loop above reads from kMaxProfiles.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].id, first);
    EXPECT_EQ(all[0].name, "Player 1");
    EXPECT_EQ(all[1].name, "Samira");
    EXPECT_EQ(all[1].picture, "animals/bear");
    // Room again once one goes.
    EXPECT_TRUE(store->DeleteProfile(all[7].id));
    EXPECT_NE(store->AddProfile("Lena", "animals/owl"), 0);
}

TEST_P(Players, DeletingAPlayerTakesItsRoundsAndAnswersAndNobodyElses) {
    const std::int64_t ana = store->CurrentProfile();
    const std::int64_t ben = store->AddProfile("Ben", "animals/frog");
    const std::int64_t anaRound = Play(ana, "7 × 3", 3);
    // A different prompt and number of taps from Ana's, so an answer lost or left with the wrong
    // player shows.
    const std::int64_t benRound = Play(ben, "6 × 4", 2);

    EXPECT_TRUE(store->DeleteProfile(ana));
    EXPECT_FALSE(store->DeleteProfile(ana));
    EXPECT_TRUE(store->Rounds(ana).empty());
    // Looked up by round id, so answers left behind without their player would still be found.
    EXPECT_TRUE(store->Attempts(anaRound).empty());
    EXPECT_TRUE(PromptsOf(ana).empty());
    ASSERT_EQ(store->Rounds(ben).size(), 1u);
    EXPECT_EQ(store->Attempts(benRound).size(), 2u);
    EXPECT_EQ(PromptsOf(ben), (std::vector<std::string>{"6 × 4", "6 × 4"}));
    EXPECT_TRUE(store->recording());
}

TEST_P(Players, TheChosenPlayerIsCurrentUntilItIsDeleted) {
    const std::int64_t first = store->CurrentProfile();
    const std::int64_t sam = store->AddProfile("Sam", "animals/fox");
    const std::int64_t lena = store->AddProfile("Lena", "animals/owl");
    Play(lena, "2 × 2", 1, 5000);  // played last: the store's own choice
    EXPECT_EQ(store->CurrentProfile(), lena);

    store->SelectProfile(sam);
    EXPECT_EQ(store->CurrentProfile(), sam);
    store->SelectProfile(999);  // unknown (a stale preference): the store's own choice
    EXPECT_EQ(store->CurrentProfile(), lena);

    // Chosen again because the unknown id replaced the earlier choice; the deletion must hit the
    // player in use.
    store->SelectProfile(sam);
    ASSERT_TRUE(store->DeleteProfile(sam));
    EXPECT_EQ(store->CurrentProfile(), lena);

    // With every player gone, the next round makes a first-run player again.
    ASSERT_TRUE(store->DeleteProfile(lena));
    ASSERT_TRUE(store->DeleteProfile(first));
    // This call makes the new player, so it has to come before the list is read.
    const std::int64_t fresh = store->CurrentProfile();
    EXPECT_NE(fresh, 0);
    auto all = store->Profiles();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "Player 1");
}

TEST_P(Players, AnswersComeOldestFirstWithTheirModeAndTime) {
    const std::int64_t ana = store->CurrentProfile();
    // A round in mode 2 with no answers adds nothing to the walk; both answers seen come from
    // Play's round, in mode 1.
    store->BeginRound({ana, "DV-03", 2, false, 10, 50'000});
    Play(ana, "7 × 3", 2, 10'000);  // a later round that started earlier still comes later
    std::vector<engine::FactAttempt> seen;
    std::vector<std::string> prompts;
    store->ForEachAttempt(ana, [&](const engine::FactAttempt& a) {
        seen.push_back(a);
        prompts.emplace_back(a.prompt);
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].gameMode, 1);
    EXPECT_EQ(prompts[0], "7 × 3");
    // An answer's time is its round's start plus its game time: 10,000 + 1.5 × 1000 = 11,500, and
    // 10,000 + 3.0 × 1000 = 13,000 for the second.
    EXPECT_EQ(seen[0].atMs, 11'500);
    EXPECT_EQ(seen[1].atMs, 13'000);
    EXPECT_EQ(seen[1].responseMs, 700);
}

}  // namespace

// How the facts map reads a player's answers: each fact's state from its latest answers at a
// given time, the figures the store keeps of every fact and day as answers are recorded, and
// the chart's days.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "StoreKinds.h"
#include "game/progress/FactsMap.h"

namespace {

using progress::FactState;
using progress::kDayMs;

// Mid-afternoon leaves room on both sides: going back whole days lands at the same hour of an
// earlier day, and going back a few seconds or minutes stays within today.
constexpr std::int64_t kNow = 400 * kDayMs + 15 * 3600 * 1000;  // the fake clock, mid-afternoon

// One answer: whether it was right and how long it took in milliseconds.
struct Tap {
    bool correct;
    std::int64_t ms;
};

// The latest three answers decide. A wrong one among them means Learning, however long ago it was;
// three right ones, each under 3000 ms, mean Secure; anything else answered is GettingThere.
// Secure also fades with time: it holds at 29 days since the last answer and drops to GettingThere
// at 30.
TEST(FactState, FollowsTheLatestAnswersAndTheTimeSinceTheLast) {
    const struct {
        const char* name;
        std::vector<Tap> taps;
        std::int64_t agoMs;
        FactState state;
    } cases[] = {
        {"never answered", {}, 0, FactState::NotSeen},
        {"one right", {{true, 900}}, 0, FactState::GettingThere},
        {"two right", {{true, 900}, {true, 900}}, 0, FactState::GettingThere},
        {"last one wrong", {{true, 900}, {true, 900}, {true, 900}, {false, 900}}, 0, FactState::Learning},
        {"three right and quick", {{true, 900}, {true, 2999}, {true, 1200}}, 0, FactState::Secure},
        {"one of three takes 3 s", {{true, 900}, {true, 3000}, {true, 1200}}, 0, FactState::GettingThere},
        {"a wrong one before the run", {{false, 900}, {true, 900}, {true, 900}, {true, 900}}, 0, FactState::Secure},
        {"a wrong one, then its retry", {{true, 900}, {true, 900}, {false, 900}, {true, 900}}, 0, FactState::Learning},
        {"a wrong one three answers back", {{true, 900}, {false, 900}, {true, 900}, {true, 900}}, 0, FactState::Learning},
        {"the wrong one has left the last three", {{false, 900}, {true, 4000}, {true, 900}, {true, 900}}, 0,
         FactState::GettingThere},
        {"secure, last met 29 days ago", {{true, 900}, {true, 900}, {true, 900}}, 29 * kDayMs, FactState::Secure},
        {"secure, last met 30 days ago", {{true, 900}, {true, 900}, {true, 900}}, 30 * kDayMs, FactState::GettingThere},
        {"wrong long ago", {{false, 900}}, 300 * kDayMs, FactState::Learning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FactTotal total;
        total.answers = static_cast<int>(c.taps.size());
        // The case without answers gets kNow as its last-seen time too, so NotSeen has to come
        // from the missing answers and not from the time.
        total.lastSeenMs = kNow - c.agoMs;
        // Only the last three taps are handed over, oldest first, while the answer count covers
        // them all. Four taps start at index 1; the size check keeps the unsigned subtraction from
        // wrapping when there are fewer than three.
        const std::size_t from = c.taps.size() > 3 ? c.taps.size() - 3 : 0;
        for (std::size_t i = from; i < c.taps.size(); ++i) total.recent.push_back({c.taps[i].correct, c.taps[i].ms});
        EXPECT_EQ(progress::RecordOf(total, kNow).state, c.state);
    }
}

// Answers recorded through the store as rounds write them.
class Figures : public ::testing::TestWithParam<storekinds::Kind> {
protected:
    void SetUp() override { store = storekinds::Open(GetParam(), log, folder.path()); }

    // A round by `profile` in `mode` that started at `startedMs`, one answer a second.
    void Play(std::int64_t profile, int mode, std::int64_t startedMs, const std::vector<std::pair<std::string, Tap>>& taps) {
        // One record is reused for the whole round. Its order goes up by one per tap and doubles
        // as the game time in seconds, so the second tap of a round started 10 s ago is stamped 8
        // s ago.
        engine::AttemptRecord a;
        a.round = store->BeginRound({profile, "XX-01", mode, false, 10, startedMs});
        for (const auto& [prompt, tap] : taps) {
            ++a.order;
            a.prompt = prompt;
            // The tapped text equals the right answer even for taps marked wrong, so the expected
            // counts rest on the correct flag alone.
            a.rightAnswer = a.tapped = "1";
            a.correct = tap.correct;
            a.responseMs = tap.ms;
            a.gameTime = a.order;
            store->RecordAttempt(a);
        }
    }

    // Members are destroyed in reverse order, so the store, declared last, goes before the log and
    // the folder it was opened with.
    storekinds::Folder folder;
    engine::Log log;
    std::unique_ptr<engine::ProgressStore> store;
};

// Every Figures test runs once per kind of store, so all kinds must give the same figures.
INSTANTIATE_TEST_SUITE_P(Stores, Figures, ::testing::ValuesIn(storekinds::kKinds), storekinds::NameOf);

TEST_P(Figures, EachFactKeepsItsTotalsMedianAndLatestAnswersApartByPromptModeAndPlayer) {
    const std::int64_t ana = store->CurrentProfile();
    const std::int64_t ben = store->AddProfile("Ben", "animals/frog");
    Play(ana, 1, kNow - 5 * kDayMs, {{"7 × 8", {false, 4000}}, {"7 × 8", {true, 1000}}, {"6 × 6", {true, 700}}});
    Play(ana, 1, kNow - 10'000, {{"7 × 8", {true, 2040}}, {"7 × 8", {true, 3090}}});
    Play(ana, 9, kNow - 5000, {{"7 × 8", {true, 500}}});  // the same prompt in a level is another fact
    Play(ben, 1, kNow - 5000, {{"7 × 8", {false, 9000}}});

    progress::FactsMap map = progress::BuildFactsMap(*store, ana, kNow);
    // Three facts from six answers: "7 × 8" and "6 × 6" in mode 1, and "7 × 8" again in mode 9.
    // Ben's answer is not among them.
    EXPECT_EQ(map.seen, 3);
    const progress::FactRecord* topic = map.Find(1, "7 × 8");
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->attempts, 4);
    EXPECT_EQ(topic->right, 3);
    EXPECT_EQ(topic->medianMs, 2550);  // between the middle two, 2.04 s and 3.09 s, taken as 2.05 s and 3.05 s
    EXPECT_EQ(topic->lastSeenMs, kNow - 10'000 + 2000);
    // Of 4000, 1000, 2040 and 3090 ms the oldest has dropped out. It was the wrong answer, so the
    // fact is no longer Learning, though it still counts in the attempts and the median.
    ASSERT_EQ(topic->recent.size(), 3u);
    EXPECT_EQ(topic->recent[0].responseMs, 1000);
    EXPECT_EQ(topic->recent[2].responseMs, 3090);
    EXPECT_EQ(topic->state, FactState::GettingThere);  // 3.09 s is not quick
    const progress::FactRecord* level = map.Find(9, "7 × 8");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->attempts, 1);
    // A single answer of 500 ms also reads as the middle of its tenth of a second, hence 550.
    EXPECT_EQ(level->medianMs, 550);
    // Prompts are matched as written; the swapped product is a different fact.
    EXPECT_EQ(map.Find(1, "8 × 7"), nullptr);

    const progress::FactsMap benMap = progress::BuildFactsMap(*store, ben, kNow);
    const progress::FactRecord* theirs = benMap.Find(1, "7 × 8");
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->attempts, 1);
    EXPECT_EQ(theirs->state, FactState::Learning);

    // A deleted player's figures go with it.
    ASSERT_TRUE(store->DeleteProfile(ben));
    EXPECT_TRUE(store->FactTotals(ben).empty());
    EXPECT_TRUE(store->PracticeDays(ben, 0).empty());
    EXPECT_EQ(store->FactTotals(ana).size(), 3u);
}

// The chart takes in today and the 29 days before it, so a round 29 days back fills the first
// entry and one 30 days back falls outside.
TEST_P(Figures, ChartDaysAreTheLastThirtyDaysWithTodayLast) {
    const std::int64_t ana = store->CurrentProfile();
    Play(ana, 1, kNow - 30 * kDayMs, {{"2 × 2", {true, 800}}});  // a day before the chart
    Play(ana, 1, kNow - 29 * kDayMs, {{"2 × 2", {true, 800}}, {"2 × 3", {false, 1600}}});
    Play(ana, 1, kNow - 60'000, {{"2 × 2", {true, 1000}}, {"2 × 3", {true, 2000}}, {"2 × 4", {true, 3000}}});
    progress::FactsMap map = progress::BuildFactsMap(*store, ana, kNow);
    const auto& first = map.days.front();
    EXPECT_EQ(first.answers, 2);
    EXPECT_EQ(first.right, 1);
    // The mean covers right and wrong answers alike: (800 + 1600) / 2 = 1200.
    EXPECT_EQ(first.meanMs, 1200);
    const auto& today = map.days.back();
    EXPECT_EQ(today.answers, 3);
    EXPECT_EQ(today.right, 3);
    EXPECT_EQ(today.meanMs, 2000);
    int answered = 0;
    for (const auto& day : map.days) answered += day.answers;
    // Two answers on the first day and three today; the sixth, 30 days back, must not be added to
    // any day.
    EXPECT_EQ(answered, 5);
    EXPECT_EQ(map.Find(1, "2 × 2")->attempts, 3);  // the facts count every day
}

// The window is open at its far end: a round started exactly seven days ago is out, one started a
// millisecond later is in. A round without an answer counts for nothing, and its end time of 0
// would otherwise give a huge negative length.
TEST(FactsMap, WeekCountsPlayedRoundsOfSevenDays) {
    auto round = [](std::int64_t started, std::int64_t ended, int right, int wrong) {
        engine::RoundRow r;
        r.startedMs = started;
        r.endedMs = ended;
        r.right = right;
        r.wrong = wrong;
        return r;
    };
    const std::vector<engine::RoundRow> rounds = {
        round(kNow - 7 * kDayMs, kNow - 7 * kDayMs + 60'000, 5, 0),        // seven days ago: out
        round(kNow - 7 * kDayMs + 1, kNow - 7 * kDayMs + 150'001, 9, 1),  // 2.5 minutes
        round(kNow - 600'000, kNow - 510'000, 4, 2),                       // 1.5 minutes
        round(kNow - 1000, 0, 0, 0),                                       // opened, no answer
    };
    progress::WeekSummary week = progress::SummariseWeek(rounds, kNow);
    EXPECT_EQ(week.rounds, 2);
    // The lengths are summed before they become minutes: 150,000 + 90,000 ms is exactly 4 minutes,
    // while cutting each round to whole minutes first would give 3.
    EXPECT_EQ(week.minutes, 4);
}

}  // namespace

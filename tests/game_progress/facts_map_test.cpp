// How the facts map reads a player's answers: each fact's state from its latest answers at a
// given time, its figures, and the days of the chart.
#include <gtest/gtest.h>

#include "game/progress/FactsMap.h"

namespace {

using progress::FactState;
using progress::kDayMs;

constexpr std::int64_t kNow = 400 * kDayMs;  // the fake clock

struct Tap {
    bool correct;
    std::int64_t ms;
};

progress::FactsMap MapOf(const std::vector<Tap>& taps, std::int64_t lastAt, std::int64_t now = kNow) {
    progress::FactsMapBuilder builder(now);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        engine::FactAttempt a;
        a.gameMode = 1;
        a.prompt = "7 × 8";
        a.correct = taps[i].correct;
        a.responseMs = taps[i].ms;
        a.atMs = lastAt - static_cast<std::int64_t>(taps.size() - 1 - i) * 1000;
        builder.Add(a);
    }
    return builder.Finish();
}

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
        progress::FactsMap map = MapOf(c.taps, kNow - c.agoMs);
        const progress::FactRecord* fact = map.Find(1, "7 × 8");
        EXPECT_EQ(fact ? fact->state : FactState::NotSeen, c.state);
        EXPECT_EQ(map.secure, c.state == FactState::Secure ? 1 : 0);
        EXPECT_EQ(map.seen, c.taps.empty() ? 0 : 1);
    }
}

TEST(FactsMap, KeepsEachFactsFiguresApartByPromptAndMode) {
    progress::FactsMapBuilder builder(kNow);
    auto add = [&](int mode, const char* prompt, bool correct, std::int64_t ms, std::int64_t at) {
        builder.Add({mode, prompt, correct, ms, at});
    };
    add(1, "7 × 8", false, 4000, kNow - 5 * kDayMs);
    add(1, "7 × 8", true, 1000, kNow - 5 * kDayMs + 10);
    add(1, "7 × 8", true, 2000, kNow - 2000);
    add(1, "7 × 8", true, 3000, kNow - 1000);
    add(9, "7 × 8", true, 500, kNow);  // the same prompt in a level is another fact
    progress::FactsMap map = builder.Finish();

    const progress::FactRecord* topic = map.Find(1, "7 × 8");
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->attempts, 4);
    EXPECT_EQ(topic->right, 3);
    EXPECT_EQ(topic->medianMs, 2500);  // between 2000 and 3000
    EXPECT_EQ(topic->lastSeenMs, kNow - 1000);
    const progress::FactRecord* level = map.Find(9, "7 × 8");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->attempts, 1);
    EXPECT_EQ(level->medianMs, 500);
    EXPECT_EQ(map.Find(1, "8 × 7"), nullptr);
    EXPECT_EQ(map.seen, 2);

    // Today is the last day of the chart, five days back the fifth from last.
    const auto& today = map.days[progress::kChartDays - 1];
    EXPECT_EQ(today.answers, 3);
    EXPECT_EQ(today.right, 3);
    EXPECT_EQ(today.meanMs, (2000 + 3000 + 500) / 3);
    const auto& fiveAgo = map.days[progress::kChartDays - 1 - 5];
    EXPECT_EQ(fiveAgo.answers, 1);  // one of the two is a little under five days back
    EXPECT_EQ(map.days[progress::kChartDays - 1 - 4].answers, 1);
}

TEST(FactsMap, ChartKeepsThirtyDaysAndWeekCountsPlayedRoundsOfSevenDays) {
    progress::FactsMap map = MapOf({{true, 800}}, kNow - 30 * kDayMs);
    for (const auto& day : map.days) EXPECT_EQ(day.answers, 0);
    EXPECT_EQ(map.seen, 1);

    auto round = [](std::int64_t started, std::int64_t ended, int right, int wrong) {
        engine::RoundRow r;
        r.startedMs = started;
        r.endedMs = ended;
        r.right = right;
        r.wrong = wrong;
        return r;
    };
    const std::vector<engine::RoundRow> rounds = {
        round(kNow - 7 * kDayMs, kNow - 7 * kDayMs + 60'000, 5, 0),        // eight days ago in effect: out
        round(kNow - 7 * kDayMs + 1, kNow - 7 * kDayMs + 150'001, 9, 1),  // 2.5 minutes
        round(kNow - 600'000, kNow - 510'000, 4, 2),                       // 1.5 minutes
        round(kNow - 1000, 0, 0, 0),                                       // opened, no answer
    };
    progress::WeekSummary week = progress::SummariseWeek(rounds, kNow);
    EXPECT_EQ(week.rounds, 2);
    EXPECT_EQ(week.minutes, 4);
}

}  // namespace

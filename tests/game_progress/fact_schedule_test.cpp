// Spaced practice replayed from answer histories on a fake clock: which box a fact is in and
// when it is due, which facts a practice round takes, which became secure, and the near misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/DataSheet.h"
#include "game/progress/FactSchedule.h"

namespace {

// An answer that owns its texts; the store hands out rows that point into its own.
struct HistoryRow {
    std::int64_t round = 0;
    std::string sheetCode;
    int gameMode = 0;
    std::int64_t atMs = 0;
    std::string prompt, rightAnswer, tapped;
    bool correct = false;
    std::int64_t responseMs = 0;

    engine::FactAttempt View() const {
        engine::FactAttempt a;
        a.round = round;
        a.sheetCode = sheetCode;
        a.gameMode = gameMode;
        a.prompt = prompt;
        a.rightAnswer = rightAnswer;
        a.tapped = tapped;
        a.correct = correct;
        a.responseMs = responseMs;
        a.atMs = atMs;
        return a;
    }
};

template <typename Accumulator>
Accumulator Fed(const std::vector<HistoryRow>& rows, Accumulator into) {
    for (const HistoryRow& r : rows) into.Add(r.View());
    return into;
}

FactSchedule Replay(const std::vector<HistoryRow>& rows) { return Fed(rows, FactSchedule()); }
int FactsSecuredIn(const std::vector<HistoryRow>& rows, std::int64_t round) {
    return Fed(rows, FactsSecured(round)).count();
}
std::string WeakestSheet(const std::vector<HistoryRow>& rows, const std::vector<std::string>& codes) {
    return Fed(rows, SheetTally()).Weakest(codes);
}

constexpr std::int64_t kStart = 1'800'000'000'000;  // a fixed "now" of the fake clock
constexpr std::int64_t kDay = Leitner::kDayMs;
constexpr int kTimes = 1;

struct Tap {
    double day;  // days after kStart
    bool correct;
    std::int64_t ms;
};

HistoryRow Row(const Tap& t, const std::string& prompt = "6 × 7", int mode = kTimes, std::int64_t round = 1,
               const std::string& answer = "42") {
    HistoryRow r;
    r.round = round;
    r.sheetCode = "TT-07";
    r.gameMode = mode;
    r.atMs = kStart + static_cast<std::int64_t>(t.day * kDay);
    r.prompt = prompt;
    r.rightAnswer = answer;
    r.tapped = t.correct ? answer : "41";
    r.correct = t.correct;
    r.responseMs = t.ms;
    return r;
}

std::vector<HistoryRow> Rows(const std::vector<Tap>& taps) {
    std::vector<HistoryRow> rows;
    for (const Tap& t : taps) rows.push_back(Row(t));
    return rows;
}

struct BoxCase {
    const char* name;
    std::vector<Tap> taps;
    int box;         // 0: not scheduled
    double dueDay;   // when scheduled
};

TEST(FactSchedule, BoxAndDueDateFollowTheAnswers) {
    const BoxCase cases[] = {
        {"quick right answers never schedule a fact", {{0, true, 900}, {1, true, 1200}, {2, true, 2999}}, 0, 0},
        {"a wrong answer enters box 1, due at once", {{0, true, 900}, {0.5, false, 1500}}, 1, 0.5},
        {"a right answer of exactly 3 s is slow and enters box 1", {{0, true, 3000}}, 1, 0},
        {"a quick right answer moves up a box", {{0, false, 800}, {0, true, 2999}}, 2, 1},
        {"boxes 3 and 4 wait 3 and 7 days", {{0, false, 800}, {1, true, 800}, {2, true, 800}, {5, true, 800}}, 4, 12},
        {"box 5 is the top and waits 14 days",
         {{0, false, 1}, {1, true, 1}, {2, true, 1}, {5, true, 1}, {12, true, 1}, {26, true, 1}, {40, true, 1}},
         5, 54},
        {"a slow right answer keeps the box and restarts its wait",
         {{0, false, 800}, {1, true, 800}, {2, true, 800}, {4, true, 5000}}, 3, 7},
        {"a wrong answer sends any box back to 1",
         {{0, false, 800}, {1, true, 800}, {2, true, 800}, {5, true, 800}, {6, false, 800}}, 1, 6},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        FactSchedule schedule = Replay(Rows(c.taps));
        const FactState* fact = schedule.Find({kTimes, "6 × 7"});
        ASSERT_NE(fact, nullptr);
        EXPECT_EQ(fact->box, c.box);
        if (c.box > 0) {
            EXPECT_EQ(fact->dueMs, kStart + static_cast<std::int64_t>(c.dueDay * kDay));
        }
        EXPECT_EQ(fact->answers, static_cast<int>(c.taps.size()));
    }
}

TEST(FactSchedule, AFactIsItsPromptWithinItsGameMode) {
    std::vector<HistoryRow> rows = {Row({0, false, 800}, "6 × 7", kTimes), Row({0, true, 800}, "6 × 7", 7)};
    FactSchedule schedule = Replay(rows);
    EXPECT_EQ(schedule.facts().size(), 2u);
    EXPECT_EQ(schedule.Find({kTimes, "6 × 7"})->box, 1);
    EXPECT_EQ(schedule.Find({7, "6 × 7"})->box, 0);
}

TEST(FactSchedule, DueFactsComeLongestOverdueFirstAndOnlyWhenDue) {
    std::vector<HistoryRow> rows = {
        Row({-3, false, 800}, "2 × 2", kTimes, 1, "4"),                                      // due 3 days ago
        Row({-10, false, 800}, "3 × 3", kTimes, 1, "9"),                                     // due 10 days ago
        Row({-1, false, 800}, "4 × 4", kTimes, 1, "16"), Row({-1, true, 800}, "4 × 4", kTimes, 1, "16"),  // due now
        Row({-0.5, false, 800}, "5 × 5", kTimes, 1, "25"), Row({-0.5, true, 800}, "5 × 5", kTimes, 1, "25"),  // tomorrow
        Row({-2, true, 800}, "6 × 6", kTimes, 1, "36"),                                      // never scheduled
    };
    std::vector<std::string> order;
    for (const DueFact& f : Replay(rows).Due(kStart)) order.push_back(f.key.prompt);
    EXPECT_EQ(order, (std::vector<std::string>{"3 × 3", "2 × 2", "4 × 4"}));
}

TEST(FactSchedule, ARoundTakesTwentyFactsOfTheLongestOverdueFactsMode) {
    std::vector<HistoryRow> rows;
    for (int i = 0; i < 25; ++i) rows.push_back(Row({-30.0 + i, false, 800}, std::to_string(i) + " × 2", kTimes));
    rows.push_back(Row({-31, false, 800}, "1 + 1", 0));  // the longest overdue, another mode
    rows.push_back(Row({-1, false, 800}, "2 + 2", 0));
    FactSchedule schedule = Replay(rows);
    EXPECT_EQ(schedule.Due(kStart).size(), 27u);
    std::vector<DueFact> round = schedule.NextRound(kStart);
    ASSERT_EQ(round.size(), 2u);
    EXPECT_EQ(round[0].key.prompt, "1 + 1");

    rows.erase(rows.end() - 2, rows.end());
    round = Replay(rows).NextRound(kStart);
    ASSERT_EQ(round.size(), Leitner::kRoundFacts);
    EXPECT_EQ(round.front().key.prompt, "0 × 2");
    EXPECT_EQ(round.back().key.prompt, "19 × 2");
    EXPECT_TRUE(Replay({}).NextRound(kStart).empty());
}

TEST(FactSchedule, CountsTheFactsARoundMadeSecure) {
    auto at = [](std::int64_t round, const std::string& prompt, bool correct, std::int64_t ms) {
        return Row({0, correct, ms}, prompt, kTimes, round);
    };
    std::vector<HistoryRow> rows = {
        // Secure before round 2 and still: not counted again.
        at(1, "a", true, 500), at(1, "a", true, 500), at(1, "a", true, 500), at(2, "a", true, 500),
        // Two quick answers before, the third in round 2: counted.
        at(1, "b", true, 500), at(1, "b", true, 500), at(2, "b", true, 500),
        // Three quick ones in round 2, after a wrong one in round 1: counted.
        at(1, "c", false, 500), at(2, "c", true, 500), at(2, "c", true, 900), at(2, "c", true, 2999),
        // Three right in round 2 but one of them slow: not secure.
        at(2, "d", true, 500), at(2, "d", true, 3000), at(2, "d", true, 500),
        // Secure, then a wrong answer last: not secure.
        at(2, "e", true, 500), at(2, "e", true, 500), at(2, "e", true, 500), at(2, "e", false, 500),
    };
    // Written fact by fact; the history lists them round by round.
    std::stable_sort(rows.begin(), rows.end(), [](const HistoryRow& a, const HistoryRow& b) { return a.round < b.round; });
    EXPECT_EQ(FactsSecuredIn(rows, 2), 2);
    EXPECT_EQ(FactsSecuredIn(rows, 1), 1);
    EXPECT_EQ(FactsSecuredIn(rows, 3), 0);
}

TEST(FactSchedule, TheWeakestSheetHasTheLowestShareOfRightAnswers) {
    auto sheet = [](const std::string& code, bool correct) {
        HistoryRow r = Row({0, correct, 800});
        r.sheetCode = code;
        return r;
    };
    const std::vector<HistoryRow> rows = {
        sheet("TT-02", true),  sheet("TT-02", false),                         // 1 of 2
        sheet("TT-07", false), sheet("TT-07", true), sheet("TT-07", false),  // 1 of 3
        sheet("TT-08", true),  sheet("TT-08", false), sheet("TT-08", true), sheet("TT-08", false),  // 2 of 4
        sheet("TRICKY", false),
    };
    EXPECT_EQ(WeakestSheet(rows, {"TT-02", "TT-07", "TT-08"}), "TT-07");
    // Equal shares: the one with more wrong answers.
    EXPECT_EQ(WeakestSheet(rows, {"TT-02", "TT-08"}), "TT-08");
    EXPECT_EQ(WeakestSheet(rows, {"TT-09"}), "");
    EXPECT_EQ(WeakestSheet({}, {"TT-02"}), "");
}

DueFact Fact(const std::string& prompt, const std::string& answer) {
    DueFact f;
    f.key = {kTimes, prompt};
    f.state.rightAnswer = answer;
    f.state.box = 1;
    return f;
}

// What every practice sheet must give the round: the facts first, each near miss once, none of
// them an answer of a fact, and enough different texts for the five-card panel.
void ExpectPlayable(const PracticeSheet& sheet, std::size_t facts) {
    ASSERT_EQ(sheet.prompts.size(), sheet.answers.size());
    std::set<std::string> factAnswers(sheet.answers.begin(), sheet.answers.begin() + facts);
    std::set<std::string> texts(sheet.answers.begin(), sheet.answers.end());
    EXPECT_GE(texts.size(), 5u);
    for (std::size_t k = 0; k < sheet.answers.size(); ++k) {
        EXPECT_EQ(sheet.prompts[k].empty(), k >= facts) << k;
        if (k >= facts) {
            EXPECT_EQ(factAnswers.count(sheet.answers[k]), 0u) << sheet.answers[k];
        }
    }
    EXPECT_EQ(texts.size(), factAnswers.size() + (sheet.answers.size() - facts));
}

TEST(PracticeSheet, NearMissesAreTheTableNeighboursAndTheAnswerPlusOrMinusOneAndTen) {
    DataSheet table;
    table.questions = {"5 × 6", "6 × 6", "7 × 6", "8 × 6"};
    table.answers = {"30", "36", "42", "48"};
    PracticeSheet sheet = MakePracticeSheet({Fact("6 × 6", "36"), Fact("7 × 6", "42")}, {&table});
    ExpectPlayable(sheet, 2);
    std::set<std::string> misses(sheet.answers.begin() + 2, sheet.answers.end());
    // 36's neighbours are 30 and 42 (a fact: left out); 42's are 36 (a fact) and 48.
    EXPECT_EQ(misses, (std::set<std::string>{"30", "48", "35", "37", "26", "46", "41", "43", "32", "52"}));
}

TEST(PracticeSheet, SmallOrOddAnswersStillGetFiveDifferentCards) {
    const std::vector<std::vector<DueFact>> cases = {
        {Fact("0 × 7", "0")},
        {Fact("1 × 1", "1")},
        {Fact("half of 1", "0.5")},
        {Fact("½ + ½", "1"), Fact("1 − 1", "0")},
    };
    for (const auto& facts : cases) {
        SCOPED_TRACE(facts.front().key.prompt);
        ExpectPlayable(MakePracticeSheet(facts, {}), facts.size());
    }
    EXPECT_TRUE(MakePracticeSheet({}, {}).answers.empty());
}

}  // namespace

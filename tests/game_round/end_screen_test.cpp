// The end screen: result sentence, score, the review list, and the completed-round counter.
#include "RoundFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/telemetry/ReviewPromptManager.h"

namespace roundtest {
namespace {

using EndScreen = RoundTest;

const char* kSentence = "Canvas/Page/ResultCard/Sentence";
const char* kScore = "Canvas/Page/ResultCard/ScoreBadge/Score";

std::string Sentence(int right, int asked) {
    return "You got <color=blue><b>" + std::to_string(right) + "</b></color> out of <color=blue><b>" +
           std::to_string(asked) + "</b></color> correct";
}

struct Row {
    std::string question, answer, attempts;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.question << " | " << r.answer << " | " << r.attempts << "}";
}

std::vector<Row> Rows(engine::World& world) {
    std::vector<Row> rows;
    for (ResultsButton* b : world.FindObjectsOfType<ResultsButton>(true))
        rows.push_back({b->QuestionName->text(), b->CorrectAnswer->text(), b->Attempts->text()});
    return rows;
}

// 7 right and 3 wrong taps over seven prompts; the list shows every prompt with its taps.
TEST_F(EndScreen, SentenceScoreAndRowsOfARoundEndedByTheLimit) {
    Launch();
    Settings(false, 60, 7);
    PlayShipped("TT-07");
    CloseHelp();
    std::vector<Row> expected;
    const int wrongsBefore[] = {0, 1, 2, 0, 0, 0, 0};
    for (int wrongs : wrongsBefore) {
        Row row{Prompt(), ExpectedAnswer(), ""};
        for (int w = 0; w < wrongs; ++w) {
            DataHandler* card = WrongCard();
            row.attempts += card->thisAnswer->text() + ", ";
            Tap(card->gameObject());
        }
        row.attempts += row.answer;
        expected.push_back(row);
        TapRight();
    }
    ASSERT_EQ(scene(), "End Scene");
    audio->Clear();
    Step(2);

    EXPECT_EQ(Text(kSentence), Sentence(7, 10));
    EXPECT_EQ(Text(kScore), "7");
    EXPECT_EQ(world().time().timeScale, 1.0f);
    EXPECT_EQ(Plays("round_end"), 1);
    EXPECT_EQ(audio->CallsStartingWith("stop music_round").size(), 1u);

    // The review list: hidden at first, built once, in the order answered.
    auto results = world().FindObjectOfType<ResultsScreen>();
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->ResultsPanel->activeSelf());
    EXPECT_EQ(Rows(world()), expected);

    Tap("Canvas/Page/end.review");
    ASSERT_TRUE(results->ResultsPanel->activeSelf());
    Step();
    results->ScrollRect->SetNormalizedPosition({0.0f, 0.0f});
    Step();
    ASSERT_LT(results->ScrollRect->verticalNormalizedPosition(), 0.01f) << "the list should be long enough to scroll";
    Tap("Canvas/ResultsPanel/Sheet/Close");
    EXPECT_FALSE(results->ResultsPanel->activeSelf());
    Tap("Canvas/Page/end.review");
    EXPECT_NEAR(results->ScrollRect->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(Rows(world()).size(), 7u);
}

// "Play again" starts the next round of the sheet from nothing: the sentence, the score and the
// list count that round's taps only.
TEST_F(EndScreen, PlayAgainCountsTheNewRoundOnly) {
    Launch();
    Settings(false, 60, 2);
    PlayShipped("TT-07");
    CloseHelp();
    TapWrong();
    TapWrong();
    TapRight();
    TapRight();
    ASSERT_EQ(scene(), "End Scene");
    Step(2);
    ASSERT_EQ(Text(kSentence), Sentence(2, 4));

    Tap("Canvas/Page/end.again");
    Step(2);
    ASSERT_EQ(scene(), "Game Scene");
    CloseHelp();
    TapWrong();
    TapRight();
    TapRight();
    ASSERT_EQ(scene(), "End Scene");
    Step(2);
    EXPECT_EQ(Text(kSentence), Sentence(2, 3));
    EXPECT_EQ(Text(kScore), "2");
    EXPECT_EQ(Rows(world()).size(), 2u);
}

// A round the clock ended without a right answer: score 0 and one row for the prompt on screen.
TEST_F(EndScreen, RoundEndedByTheClockFilesTheUnansweredPrompt) {
    for (int wrongs : {0, 2}) {
        SCOPED_TRACE(wrongs);
        Launch();
        Settings(true, 2, 1000);
        PlayShipped("TT-07");
        CloseHelp();
        Row row{Prompt(), ExpectedAnswer(), ""};
        for (int w = 0; w < wrongs; ++w) {
            DataHandler* card = WrongCard();
            row.attempts += (w ? ", " : "") + card->thisAnswer->text();
            Tap(card->gameObject());
        }
        StepSeconds(2.5f);
        ASSERT_EQ(scene(), "End Scene");
        Step(2);
        EXPECT_EQ(Text(kSentence), Sentence(0, wrongs));
        EXPECT_EQ(Text(kScore), "0");
        EXPECT_EQ(Rows(world()), std::vector<Row>{row});
    }
}

// The completed-round counter lives in the profile's preference file across runs; at five
// rounds the review is asked for once and the count starts again.
TEST_F(EndScreen, CompletedRoundsAreCountedAcrossRuns) {
    const std::string key = AppReviewPromptData::NumberOfRoundsCompletedPromptKey;
    auto playOne = [&] {
        Settings(false, 60, 1);
        PlayShipped("AD-01");
        CloseHelp();
        TapRight();
        Step(2);
        ASSERT_EQ(scene(), "End Scene");
        // Back to the title for the next round of this run.
        Tap("Canvas/Page/end.menu");
        Step(2);
    };
    const int expected[][2] = {{1, 2}, {3, 4}};  // the count after each round of each run
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Launch();
        for (int round = 0; round < 2; ++round) {
            playOne();
            EXPECT_EQ(world().prefs().GetInt(key, -1), expected[run][round]);
        }
        EXPECT_FALSE(ReviewPromptManager::PromptedInCurrentSession.Get());
        Quit();
    }
    Launch();
    playOne();
    EXPECT_EQ(world().prefs().GetInt(key, -1), 0);
    EXPECT_TRUE(ReviewPromptManager::PromptedInCurrentSession.Get());
    playOne();
    EXPECT_EQ(world().prefs().GetInt(key, -1), 0) << "once a run: no more counting";
    Quit();
    Launch();
    EXPECT_EQ(world().prefs().GetInt(key, -1), 0);
}

}  // namespace
}  // namespace roundtest

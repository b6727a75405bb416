// The round recorder in the real game scene: what a played round leaves in the progress store.
#include <fstream>

#include "RoundFixture.h"
#include "engine/services/ProgressStore.h"
#include "game/progress/RoundRecorder.h"

namespace roundtest {
namespace {

using engine::RoundOutcome;
using Recorder = RoundTest;

struct Answer {
    std::string prompt, answer, tapped;
    bool correct;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& t) {
    return out << "{" << t.prompt << " | " << t.answer << " | " << t.tapped << " | " << t.correct << "}";
}

std::vector<Answer> Recorded(engine::ProgressStore& store, std::int64_t round) {
    std::vector<Answer> taps;
    for (const auto& a : store.Attempts(round)) taps.push_back({a.prompt, a.rightAnswer, a.tapped, a.correct});
    return taps;
}

// The round's own review records, tap by tap. The cards show distinct texts, so a tap is right
// exactly when it shows the record's answer.
std::vector<Answer> FromSession(UseData& data) {
    std::vector<Answer> taps;
    auto add = [&taps](const QuestionResult& r) {
        for (const std::string& tried : r.Attempts())
            taps.push_back({r.QuestionName(), r.CorrectAnswer(), tried, tried == r.CorrectAnswer()});
    };
    for (const auto& r : data.activityResult.Results) add(*r);
    add(*data.currentQuestionResult);
    return taps;
}

engine::ProgressStore& Store(engine::World& world) { return *world.Service<engine::ProgressStore>(); }

std::vector<engine::RoundRow> AllRounds(engine::ProgressStore& store) { return store.Rounds(store.CurrentProfile()); }

constexpr int kThinkFrames = 30;

// Each tap after the same think time; the first answer is timed from the end of the help panel.
TEST_F(Recorder, ARoundToItsLimitRecordsEveryTapInOrderAndEndsCompleted) {
    Launch();
    Settings(false, 60, 3);
    PlayDocument(CountingSheet("CS-06", 6));
    StepSeconds(3);  // reading the help: not answer time
    CloseHelp();
    std::vector<Answer> expected;
    for (bool right : {false, true, false, false, true, true}) {
        DataHandler* card = right ? RightCard() : WrongCard();
        expected.push_back({Prompt(), ExpectedAnswer(), card->thisAnswer->text(), right});
        Step(kThinkFrames);
        Tap(card->gameObject());
    }
    ASSERT_EQ(scene(), "End Scene");

    auto& store = Store(world());
    auto rounds = AllRounds(store);
    ASSERT_EQ(rounds.size(), 1u);
    const auto& r = rounds[0];
    EXPECT_EQ(r.outcome, RoundOutcome::Completed);
    EXPECT_EQ(r.sheetCode, "CS-06");
    EXPECT_EQ(r.gameMode, static_cast<int>(GameMode::Addition));
    EXPECT_FALSE(r.timed);
    EXPECT_EQ(r.setting, 3);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.wrong, 3);
    EXPECT_EQ(std::to_string(r.score), data().tempTotScore);
    EXPECT_GE(r.endedMs, r.startedMs);

    EXPECT_EQ(Recorded(store, r.id), expected);
    EXPECT_EQ(Recorded(store, r.id), FromSession(data()));
    auto attempts = store.Attempts(r.id);
    // Game time runs one frame per step; a wrong tap leaves the prompt, so its clock goes on.
    const double frameMs = kFrame * 1000.0;
    const int thinkSteps[] = {1, 2, 1, 2, 3, 1};
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attempts[i].order, static_cast<int>(i) + 1);
        double want = thinkSteps[i] * (kThinkFrames + 1) * frameMs;
        EXPECT_NEAR(static_cast<double>(attempts[i].responseMs), want, frameMs + 1);
        if (i > 0) {
            EXPECT_GT(attempts[i].gameTime, attempts[i - 1].gameTime);
        }
    }
}

TEST_F(Recorder, ATimedRoundThatRunsOutIsCompletedWithItsTaps) {
    Launch();
    Settings(true, 5, 1000);
    PlayDocument(CountingSheet("CS-06", 6));
    CloseHelp();
    TapRight();
    TapWrong();
    StepSeconds(7);
    ASSERT_EQ(scene(), "End Scene");
    auto rounds = AllRounds(Store(world()));
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].outcome, RoundOutcome::Completed);
    EXPECT_TRUE(rounds[0].timed);
    EXPECT_EQ(rounds[0].setting, 5);
    EXPECT_EQ(Recorded(Store(world()), rounds[0].id), FromSession(data()));
}

// Every way out of a round before its end: the round stays abandoned with the taps it had, on
// disk (read back through a second connection, as the next run would).
TEST_F(Recorder, ARoundLeftBeforeItsEndIsKeptAbandonedWithItsTaps) {
    const char* exits[] = {"round.menu", "round.choose", "round.restart", "closed window"};
    for (const std::string exit : exits) {
        SCOPED_TRACE(exit);
        std::filesystem::remove(profile / engine::kProgressFileName);
        Launch();
        Settings(false, 60, 10);
        PlayDocument(CountingSheet("CS-06", 6));
        CloseHelp();
        TapRight();
        TapWrong();
        std::vector<Answer> expected = FromSession(data());
        ASSERT_EQ(expected.size(), 2u);
        if (exit == "closed window") {
            Quit();
        } else {
            Tap("Canvas/PauseControl/Pause");
            Tap("Canvas/MenuPanel/" + exit);
            Step(2);
            ASSERT_NE(world().scenes().activeSceneName(), "End Scene");
        }
        engine::Log log;
        auto store = engine::OpenProgressStore(profile / engine::kProgressFileName, log);
        auto rounds = AllRounds(*store);
        ASSERT_EQ(rounds.size(), exit == "round.restart" ? 2u : 1u);  // a restart begins the next one
        const auto& r = rounds[0];
        EXPECT_EQ(r.outcome, RoundOutcome::Abandoned);
        EXPECT_EQ(r.right, 1);
        EXPECT_EQ(r.wrong, 1);
        EXPECT_EQ(r.score, 1);
        EXPECT_EQ(Recorded(*store, r.id), expected);
        world_.reset();
    }
}

// A second run plays as the same first-run profile and adds its rounds to the first run's.
TEST_F(Recorder, ALaterRunAddsToTheSameProfile) {
    for (int run = 0; run < 2; ++run) {
        Launch();
        Settings(false, 60, 1);
        PlayDocument(CountingSheet("CS-06", 6));
        CloseHelp();
        TapRight();
        ASSERT_EQ(scene(), "End Scene");
        Quit();
    }
    engine::Log log;
    auto store = engine::OpenProgressStore(profile / engine::kProgressFileName, log);
    auto profiles = store->Profiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "Player 1");
    auto rounds = AllRounds(*store);
    ASSERT_EQ(rounds.size(), 2u);
    for (const auto& r : rounds) EXPECT_EQ(r.outcome, RoundOutcome::Completed);
}

// With nowhere to write, the round plays exactly as before and nothing is recorded.
TEST_F(Recorder, WithRecordingOffTheRoundPlaysOn) {
    std::ofstream(profile / "file") << "not a folder";
    const std::filesystem::path kept = profile;
    profile = profile / "file" / "profile";
    Launch();
    profile = kept;
    ASSERT_FALSE(Store(world()).recording());
    Settings(false, 60, 2);
    PlayDocument(CountingSheet("CS-06", 6));
    CloseHelp();
    TapWrong();
    TapRight();
    TapRight();
    EXPECT_EQ(scene(), "End Scene");
    EXPECT_EQ(data().tempNumRight, 2);
    EXPECT_EQ(data().tempNumWrong, 1);
}

}  // namespace
}  // namespace roundtest

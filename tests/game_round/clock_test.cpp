// The round clock, the question count and pausing, as the game scene shows them.
#include "RoundFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UISystem.h"

namespace roundtest {
namespace {

using Clock = RoundTest;

const char* kClock = "Canvas/Round/ClockCard/Time";

TEST_F(Clock, TimeTextRoundsUpToWholeSeconds) {
    Launch();
    PlayShipped("TT-07");
    struct Case {
        float seconds;
        const char* shown;
    };
    for (Case c : {Case{60.0f, "01:01"}, Case{59.98f, "01:00"}, Case{0.4f, "00:01"}, Case{75.5f, "01:16"},
                   Case{599.5f, "10:00"}}) {
        timer().DisplayTime(c.seconds);
        EXPECT_EQ(Text(kClock), c.shown) << c.seconds;
    }
}

// A default round opens paused on its help panel, the clock holding the full minute plus the
// added second until the help is closed.
TEST_F(Clock, DefaultRoundOpensOnHelpWithTheFullTimeHeld) {
    Launch();
    PlayShipped("TT-07");
    EXPECT_TRUE(panels().gamePaused);
    EXPECT_TRUE(panels().InstructionsPanel->activeSelf());
    EXPECT_TRUE(panels().BackgroundPanel->activeSelf());
    EXPECT_TRUE(panels().playIcon->activeSelf());
    EXPECT_FALSE(panels().pauseIcon->activeSelf());
    EXPECT_EQ(Text("Canvas/InstructionsPanel/HelpText"), data().currentList->HelpScreenText);
    // The opening frame shows the full minute plus the added second, held while paused.
    EXPECT_EQ(Text(kClock), "01:01");
    Step(30);
    EXPECT_EQ(Text(kClock), "01:01");
    EXPECT_FLOAT_EQ(timer().timeRemaining, 60.0f);
    EXPECT_TRUE(target().fadeIn->activeSelf());
}

// A default round from the closing of the help to the clock running out.
TEST_F(Clock, DefaultRoundCountsDownTicksOnceAndFilesTheLastPrompt) {
    Launch();
    PlayShipped("TT-07");
    Step(30);
    CloseHelp();
    EXPECT_EQ(Text(kClock), "01:00");
    EXPECT_FALSE(panels().InstructionsPanel->activeSelf());
    EXPECT_FALSE(panels().MenuPanel->activeSelf());
    StepSeconds(1.05f);
    EXPECT_FALSE(target().fadeIn->activeSelf());
    EXPECT_EQ(Text(kClock), "00:59");

    // Bounded: a clock that stopped would otherwise hold the test here for ever.
    for (int frame = 0; frame < 70 * 60 && timer().timeRemaining > 6.0f; ++frame) Step();
    ASSERT_LE(timer().timeRemaining, 6.0f) << "the clock stopped";
    EXPECT_EQ(Plays("tick"), 0);
    DataHandler* wrong = WrongCard();
    const std::string wrongText = wrong->thisAnswer->text();
    const std::string prompt = Prompt();
    Tap(wrong->gameObject());

    // The tick starts in the first frame that begins at 5 s or less, and only then.
    float before = timer().timeRemaining;
    for (int frame = 0; frame < 600 && scene() == "Game Scene"; ++frame) {
        const int ticks = Plays("tick");
        before = timer().timeRemaining;
        Step();
        if (Plays("tick") > ticks) {
            EXPECT_LE(before, 5.0f);
            EXPECT_GT(before + kFrame, 5.0f);
        }
    }
    ASSERT_EQ(scene(), "End Scene");
    EXPECT_LE(before, 0.0f);
    EXPECT_EQ(Plays("tick"), 1);
    EXPECT_TRUE(world().log().Captured().Contains(engine::LogLevel::Info, "Time has run out!"));
    ASSERT_EQ(data().activityResult.Results.size(), 1u);
    EXPECT_EQ(data().activityResult.Results[0]->QuestionName(), prompt);
    EXPECT_EQ(data().activityResult.Results[0]->Attempts(), std::vector<std::string>{wrongText});
}

// Pausing stops game time: the clock, the scrolling strip, the lights and popups all wait.
TEST_F(Clock, PauseFreezesClockStripAndTimedSequences) {
    Launch();
    PlayShipped("TT-07");
    CloseHelp();
    StepSeconds(2.0f);
    DataHandler* card = RightCard();
    Tap(card->gameObject());
    Tap("Canvas/PauseControl/Pause");
    ASSERT_TRUE(panels().gamePaused);
    EXPECT_TRUE(panels().MenuPanel->activeSelf());
    EXPECT_FALSE(panels().InstructionsPanel->activeSelf());

    const std::string shown = Text(kClock);
    const float remaining = timer().timeRemaining;
    const engine::Rect strip = score().scrollTexture->uvRect;
    StepSeconds(3.0f);
    EXPECT_EQ(Text(kClock), shown);
    EXPECT_EQ(timer().timeRemaining, remaining);
    EXPECT_EQ(score().scrollTexture->uvRect.y, strip.y);
    EXPECT_TRUE(registry().rightGO->activeSelf());
    EXPECT_TRUE(card->scoreIndicator->activeSelf());

    Tap("Canvas/MenuPanel/round.resume");
    EXPECT_FALSE(panels().gamePaused);
    StepSeconds(1.05f);
    EXPECT_FALSE(registry().rightGO->activeSelf());
    EXPECT_FALSE(card->scoreIndicator->activeSelf());
    EXPECT_LT(timer().timeRemaining, remaining - 0.9f);
    EXPECT_LT(score().scrollTexture->uvRect.y, strip.y);
}

// While the round is paused, on the opening help or on the pause menu, neither a tap on a card
// nor a digit key answers; once it runs again a digit key does.
TEST_F(Clock, WhilePausedNeitherTapsNorDigitKeysAnswer) {
    for (bool onHelp : {true, false}) {
        SCOPED_TRACE(onHelp ? "opening help" : "pause menu");
        Launch();
        Settings(false, 60, 1000);
        PlayShipped("TT-07");
        if (!onHelp) {
            CloseHelp();
            Tap("Canvas/PauseControl/Pause");
        }
        ASSERT_TRUE(panels().gamePaused);
        const std::string prompt = Prompt();
        const std::vector<std::string> table = CardTexts();
        // A card under a control of the panel would give the tap to the control: those are left.
        int tapped = 0;
        for (DataHandler* card : Cards()) {
            const auto centre = card->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
            engine::GameObject* hit = engine::UISystem::Install(world()).Raycast(world(), centre);
            auto* control = hit ? hit->GetComponentInParent<engine::Button>() : nullptr;
            if (control && control != card->button.Get()) continue;
            Tap(card->gameObject());
            ++tapped;
        }
        EXPECT_GE(tapped, 3);
        for (int k = 0; k <= 9; ++k) Press(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + k));
        Step(3);
        EXPECT_TRUE(panels().gamePaused);
        EXPECT_EQ(data().tempNumRight + data().tempNumWrong, 0);
        EXPECT_TRUE(data().currentQuestionResult->Attempts().empty());
        EXPECT_EQ(Plays("right") + Plays("wrong"), 0);
        EXPECT_EQ(Prompt(), prompt);
        EXPECT_EQ(CardTexts(), table);

        Tap(onHelp ? "Canvas/InstructionsPanel/Go" : "Canvas/MenuPanel/round.resume");
        ASSERT_FALSE(panels().gamePaused);
        Press(engine::Key::Digit1);
        EXPECT_EQ(data().tempNumRight + data().tempNumWrong, 1);
    }
}

TEST_F(Clock, PauseControlHelpAndCloseLeadBackToPlay) {
    Launch();
    PlayShipped("TT-07");
    // The pause control while the opening help shows resumes and hides the help.
    Tap("Canvas/PauseControl/Pause");
    EXPECT_FALSE(panels().gamePaused);
    EXPECT_FALSE(panels().InstructionsPanel->activeSelf());
    EXPECT_FALSE(panels().BackgroundPanel->activeSelf());
    EXPECT_EQ(world().time().timeScale, 1.0f);

    // Menu, help from the menu, close: straight back to play, not to the menu.
    Tap("Canvas/PauseControl/Pause");
    EXPECT_TRUE(panels().MenuPanel->activeSelf());
    EXPECT_EQ(world().time().timeScale, 0.0f);
    Tap("Canvas/MenuPanel/round.help");
    EXPECT_TRUE(panels().InstructionsPanel->activeSelf());
    EXPECT_FALSE(panels().MenuPanel->activeSelf());
    EXPECT_TRUE(panels().gamePaused);
    Tap("Canvas/InstructionsPanel/Go");
    EXPECT_FALSE(panels().gamePaused);
    EXPECT_FALSE(panels().MenuPanel->activeSelf());
    EXPECT_FALSE(panels().InstructionsPanel->activeSelf());
    EXPECT_TRUE(panels().pauseIcon->activeSelf());
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

// The question limit ends a round, timed or not, on its last right answer, which is filed.
TEST_F(Clock, QuestionLimitEndsTheRoundOnTheTenthRightAnswer) {
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        Launch();
        Settings(timed, 60, 10);
        PlayShipped("TT-07");
        if (!timed) {
            EXPECT_EQ(Text(kClock), "0 / 10");
        }
        CloseHelp();
        TapRight();
        if (!timed) {
            EXPECT_EQ(Text(kClock), "1 / 10");
        }
        TapWrong();
        Step();
        if (!timed) {
            EXPECT_EQ(Text(kClock), "1 / 10");
        }
        EXPECT_EQ(data().currentQuestionCount, 1);
        for (int i = 2; i <= 9; ++i) TapRight();
        Step(5);
        EXPECT_EQ(scene(), "Game Scene");
        if (!timed) {
            EXPECT_EQ(Text(kClock), "9 / 10");
        }
        const std::string last = Prompt();
        const std::string answer = ExpectedAnswer();
        TapRight();
        EXPECT_EQ(scene(), "End Scene");
        ASSERT_EQ(data().activityResult.Results.size(), 10u);
        EXPECT_EQ(data().activityResult.Results.back()->QuestionName(), last);
        EXPECT_EQ(data().activityResult.Results.back()->Attempts().back(), answer);
        EXPECT_EQ(data().tempNumRight, 10);
        EXPECT_EQ(data().tempNumWrong, 1);
    }
}

TEST_F(Clock, AnUntimedRoundNeverRunsOut) {
    Launch();
    Settings(false, 1, 1000);
    PlayShipped("TT-07");
    CloseHelp();
    StepSeconds(5.0f);
    EXPECT_EQ(scene(), "Game Scene");
    EXPECT_EQ(Text(kClock), "0 / 1000");
    EXPECT_EQ(Plays("tick"), 0);
}

}  // namespace
}  // namespace roundtest

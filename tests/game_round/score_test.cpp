// Score, streak meter and multiplier, as the round shows them.
#include "RoundFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace roundtest {
namespace {

class Score : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Launch();
        Settings(false, 60, 1000);
        PlayShipped("TT-07");
        CloseHelp();
    }
    std::string Shown(const char* name) { return Text(std::string("Canvas/Round/") + name); }
    float Meter() { return score().scoreMeter->value(); }
};

TEST_F(Score, TenRightInARowRaiseTheMultiplierWithPopupAndSound) {
    for (int i = 1; i <= 9; ++i) {
        TapRight();
        Step();
        EXPECT_EQ(score().playerScore, i);
        EXPECT_EQ(Shown("ScoreCard/Score"), std::to_string(i));
        EXPECT_EQ(data().tempTotScore, std::to_string(i));
        EXPECT_EQ(Meter(), static_cast<float>(i));
    }
    EXPECT_EQ(Shown("StreakCard/Multiplier"), "x1");

    // The tenth: its frame fills the meter, the frame after turns the full meter into x2.
    TapRight();
    EXPECT_EQ(Meter(), 10.0f);
    EXPECT_EQ(AddScore::multiplier.Get(), 1);
    EXPECT_EQ(Plays("multiplier_up"), 0);
    EXPECT_EQ(score().playerScore, 10);
    Step();
    EXPECT_EQ(AddScore::multiplier.Get(), 2);
    EXPECT_EQ(Meter(), 0.0f);
    EXPECT_EQ(Shown("StreakCard/Multiplier"), "x2");
    EXPECT_EQ(Plays("multiplier_up"), 1);
    engine::GameObject* popup = score().multiPopup.Get();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->GetComponentInChildren<engine::Label>()->text(), "x2 Multipler");
    StepSeconds(0.9f);
    EXPECT_TRUE(popup->activeSelf());
    StepSeconds(0.15f);
    EXPECT_FALSE(popup->activeSelf());

    // Scored with the multiplier in force at the tap; the card's popup says so.
    DataHandler* card = RightCard();
    Tap(card->gameObject());
    EXPECT_EQ(score().playerScore, 12);
    EXPECT_EQ(data().tempTotScore, "12");
    EXPECT_EQ(card->scoreIndicator->GetComponentInChildren<engine::Label>()->text(), "+2");
    EXPECT_EQ(Plays("multiplier_up"), 1);

    // Losing a multiplier of 2 or more: one drop sound, back to x1, an empty meter.
    TapWrong();
    Step();
    EXPECT_EQ(Plays("multiplier_lost"), 1);
    EXPECT_EQ(Shown("StreakCard/Multiplier"), "x1");
    EXPECT_EQ(Meter(), 0.0f);
    EXPECT_EQ(score().playerScore, 12);
}

TEST_F(Score, AWrongAnswerBreaksTheStreakSilentlyAtX1) {
    for (int i = 0; i < 9; ++i) TapRight();
    TapWrong();
    Step();
    EXPECT_EQ(Meter(), 0.0f);
    EXPECT_EQ(Plays("multiplier_lost"), 0);
    for (int i = 0; i < 9; ++i) TapRight();
    Step(3);
    EXPECT_EQ(AddScore::multiplier.Get(), 1);
    EXPECT_EQ(Shown("StreakCard/Multiplier"), "x1");
    EXPECT_EQ(Plays("multiplier_up"), 0);
    EXPECT_EQ(score().playerScore, 18);
}

TEST_F(Score, ANewRoundStartsAtZeroAndX1) {
    for (int i = 0; i < 10; ++i) TapRight();
    Step(2);
    ASSERT_EQ(AddScore::multiplier.Get(), 2);
    // The pause menu's restart: the same sheet again.
    Tap("Canvas/PauseControl/Pause");
    Tap("Canvas/MenuPanel/round.restart");
    Step(3);
    ASSERT_EQ(scene(), "Game Scene");
    EXPECT_EQ(AddScore::multiplier.Get(), 1);
    EXPECT_EQ(score().playerScore, 0);
    EXPECT_EQ(data().tempTotScore, "0");
    EXPECT_EQ(data().tempNumRight, 0);
    EXPECT_TRUE(data().activityResult.Results.empty());
    EXPECT_EQ(target()._activeQuestionIDs.size(), 10u);
    EXPECT_EQ(registry().AnswerDataHandlers.size(), 10u);
    EXPECT_EQ(Shown("ScoreCard/Score"), "0");
    EXPECT_EQ(Shown("StreakCard/Multiplier"), "x1");
}

bool Overlap(engine::Rect a, engine::Rect b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The "x2 Multipler" banner never hides a card or the prompt, in either panel, in either
// orientation, on a wider or taller screen too, even at the top of its pop.
TEST_F(RoundTest, MultiplierPopupCoversNoCardAndNoPrompt) {
    struct Case {
        int entries;
        int width, height;
    };
    const Case cases[] = {{9, 1920, 1080}, {12, 1920, 1080}, {9, 1080, 1920}, {12, 1080, 1920},
                          {12, 2560, 1080}, {12, 1024, 768}, {12, 768, 1024}, {12, 1080, 2400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries << " entries at " << c.width << "x" << c.height);
        Launch();
        world().screen().SetSize(c.width, c.height);
        Settings(false, 60, 1000);
        PlayDocument(CountingSheet("MP-" + std::to_string(c.entries), c.entries));
        CloseHelp();
        for (int i = 0; i < 10; ++i) TapRight();
        Step();
        engine::GameObject* popup = score().multiPopup.Get();
        ASSERT_TRUE(popup->activeSelf());
        engine::Rect r = popup->GetComponent<engine::RectTransform>()->screenRect();
        const float grow = 0.12f;
        r = {r.x - r.width * grow / 2, r.y - r.height * grow / 2, r.width * (1 + grow), r.height * (1 + grow)};
        for (DataHandler* card : Cards())
            EXPECT_FALSE(Overlap(r, card->gameObject().GetComponent<engine::RectTransform>()->screenRect()))
                << card->gameObject().Path();
        EXPECT_FALSE(Overlap(r, world().Find("Canvas/Round/PromptCard")->GetComponent<engine::RectTransform>()->screenRect()));
    }
}

}  // namespace
}  // namespace roundtest

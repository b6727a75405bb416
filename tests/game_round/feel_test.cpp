// What the round and the end screen show beyond the round's own logic: the stars and their line,
// the best score of a sheet, and the answers' feel (the whole fact, the hint after two misses).
#include <gtest/gtest.h>

#include <limits>

#include "RoundFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "app/scenes/RoundFeel.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundFeel.h"
#include "game/round/RoundSummary.h"

namespace roundtest {
namespace {

TEST(RoundSummaryRules, StarsAndTheirLineFollowTheShareOfRightTaps) {
    struct Case {
        int right, asked, stars;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, 1, "end.keep"},    // no tap at all
        {0, 6, 1, "end.keep"},    {1, 10, 1, "end.keep"},   {5, 10, 1, "end.keep"},
        {6, 10, 2, "end.good"},   // 60 % exactly
        {8, 10, 2, "end.good"},   {17, 20, 2, "end.good"},
        {18, 20, 3, "end.great"},  // 90 % exactly
        {9, 10, 3, "end.great"},  {10, 10, 3, "end.great"},
        {2000000000, 2000000000, 3, "end.great"},  // no overflow in the shares
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.asked));
        EXPECT_EQ(RoundSummary::StarsFor(c.right, c.asked), c.stars);
        EXPECT_STREQ(RoundSummary::LineKeyFor(RoundSummary::StarsFor(c.right, c.asked)), c.line);
    }
}

class Feel : public RoundTest {
protected:
    // Plays `right` prompts of an untimed round, the first `wrong` of them missed once first.
    void PlayRound(int right, int wrong) {
        Settings(false, 60, right);
        PlayShipped("TT-07");
        CloseHelp();
        for (int i = 0; i < right; ++i) {
            if (i < wrong) TapWrong();
            TapRight();
        }
        Step(90);
    }
};

bool Shown(engine::World& world, const std::string& path) {
    engine::GameObject* go = world.Find(path);
    return go && go->activeInHierarchy();
}

// Per review row: whether its taps carry the cross of a miss (the right answer's tick is on all).
std::vector<bool> Crosses(engine::World& world) {
    std::vector<bool> crosses;
    for (ResultMarks* marks : world.FindObjectsOfType<ResultMarks>(true)) {
        EXPECT_TRUE(marks->tick->activeSelf());
        crosses.push_back(marks->cross->activeSelf());
    }
    return crosses;
}

TEST_F(Feel, TheEndScreenLightsTheStarsShowsOneLineAndKeepsTheBestScoreOfTheSheet) {
    Launch();
    PlayRound(4, 0);
    ASSERT_EQ(scene(), "End Scene");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Shown(world(), "Canvas/Page/Stars/Star" + std::to_string(i) + "/Lit")) << i;
    EXPECT_FALSE(Shown(world(), "Canvas/Page/Line1"));
    EXPECT_FALSE(Shown(world(), "Canvas/Page/Line2"));
    EXPECT_TRUE(Shown(world(), "Canvas/Page/Line3"));
    EXPECT_EQ(Text("Canvas/Page/Line3"), "A great round!");
    EXPECT_EQ(Text("Canvas/Page/BestCard/Best"), "4");
    EXPECT_EQ(world().prefs().GetInt(RoundSummary::BestScoreKey("TT-07")), 4);
    Tap("Canvas/Page/end.review");
    EXPECT_EQ(Crosses(world()), std::vector<bool>(4, false));

    // A weaker round, after the app was closed: one star, the encouraging line, the best kept.
    Quit();
    Launch();
    PlayRound(2, 2);
    ASSERT_EQ(scene(), "End Scene");
    EXPECT_TRUE(Shown(world(), "Canvas/Page/Stars/Star1/Lit"));
    EXPECT_FALSE(Shown(world(), "Canvas/Page/Stars/Star2/Lit"));
    EXPECT_FALSE(Shown(world(), "Canvas/Page/Stars/Star3/Lit"));
    EXPECT_EQ(Text("Canvas/Page/Line1"), "Keep practising, you are getting there!");
    EXPECT_TRUE(Shown(world(), "Canvas/Page/Line1"));
    EXPECT_FALSE(Shown(world(), "Canvas/Page/Line3"));
    EXPECT_EQ(Text("Canvas/Page/BestCard/Best"), "4");
    EXPECT_EQ(world().prefs().GetInt(RoundSummary::BestScoreKey("TT-07")), 4);
    Tap("Canvas/Page/end.review");
    EXPECT_EQ(Crosses(world()), std::vector<bool>(2, true));
}

engine::Animator* Face(DataHandler* card) { return card->ButtonImage->gameObject().GetComponent<engine::Animator>(); }

TEST_F(Feel, TwoMissesMakeTheRightCardGlowAndARightTapShowsTheWholeFact) {
    Launch();
    Settings(false, 60, 50);
    PlayShipped("TT-07");
    CloseHelp();
    const std::string prompt = Prompt(), answer = ExpectedAnswer();
    DataHandler* right = RightCard();

    DataHandler* missed = WrongCard();
    Tap(missed->gameObject());
    EXPECT_TRUE(Face(missed)->GetCurrentAnimatorStateInfo().IsName("Wrong"));
    EXPECT_FALSE(Face(right)->GetBool("Hint")) << "one miss is no reason for a hint";
    Step(70);
    EXPECT_TRUE(Face(missed)->GetCurrentAnimatorStateInfo().IsName("Tried")) << "its second over, a faint mark stays";
    TapWrong();
    Step(2);
    for (DataHandler* card : Cards()) EXPECT_EQ(Face(card)->GetBool("Hint"), card == right) << card->thisAnswer->text();
    EXPECT_TRUE(Face(right)->GetCurrentAnimatorStateInfo().IsName("Hint"));

    TapRight();
    Step(2);
    EXPECT_EQ(Text("Canvas/Round/PromptCard/Fact"), prompt + " = " + answer);
    EXPECT_NE(Prompt(), prompt) << "the round's own prompt moves on at once";
    EXPECT_TRUE(Face(right)->GetCurrentAnimatorStateInfo().IsName("Right"));
    for (DataHandler* card : Cards()) EXPECT_FALSE(Face(card)->GetBool("Hint"));
    // Shortly after, the fact has gone and the next prompt shows in full.
    Step(60);
    auto alpha = [&](const std::string& path) { return world().Find(path)->GetComponent<engine::CanvasGroup>()->alpha; };
    EXPECT_FLOAT_EQ(alpha("Canvas/Round/PromptCard/Fact"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("Canvas/Round/PromptCard/Prompt"), 1.0f);
    EXPECT_TRUE(Face(missed)->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the new prompt is a fresh start";
    EXPECT_FLOAT_EQ(missed->ButtonImage->gameObject().Find("Cross")->GetComponent<engine::RectTransform>()->localScale().x, 0.0f);
}

// With less motion the answers still say right and wrong, by the tick and the cross, but nothing
// shakes; the title's clouds stand still. The choice lasts from one run to the next.
TEST_F(Feel, LessMotionKeepsTheMarksAndDropsTheMovement) {
    Launch();
    world().prefs().SetInt(app::kReduceMotionKey, 1);
    Quit();
    Launch();
    ASSERT_NE(world().Find("Canvas/Sky/Cloud1"), nullptr);
    EXPECT_EQ(world().Find("Canvas/Sky/Cloud1")->GetComponent<engine::Animator>(), nullptr);

    Settings(false, 60, 50);
    PlayShipped("TT-07");
    CloseHelp();
    DataHandler* missed = WrongCard();
    engine::RectTransform* face = missed->ButtonImage->gameObject().GetComponent<engine::RectTransform>();
    const engine::Vector2 home = face->anchoredPosition();
    Tap(missed->gameObject());
    Step(3);
    EXPECT_EQ(face->anchoredPosition(), home);
    EXPECT_FLOAT_EQ(missed->ButtonImage->gameObject().Find("Cross")->GetComponent<engine::RectTransform>()->localScale().x, 1.0f);
}

// The title's clouds and sun drift for half a minute and then rest where they are: a title left
// alone asks for no more frames.
TEST_F(Feel, TheTitlesMotionComesToRestAfterHalfAMinute) {
    Launch();
    auto cloud = [&] { return world().Find("Canvas/Sky/Cloud1")->GetComponent<engine::RectTransform>()->anchoredPosition(); };
    const engine::Vector2 start = cloud();
    StepSeconds(29.0f);
    EXPECT_NE(cloud(), start);
    EXPECT_LT(world().SecondsUntilDue(), 1.0);
    StepSeconds(2.0f);
    const engine::Vector2 rested = cloud();
    EXPECT_EQ(world().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    StepSeconds(5.0f);
    EXPECT_EQ(cloud(), rested);
}

// The settings' "Less motion" box shows the saved choice where the title's layout puts it, and a
// tap on it is saved at once: the next title is built calm.
TEST_F(Feel, TheSettingsBoxSavesLessMotionForTheNextScreens) {
    Launch();
    Tap("Canvas/Page/Settings");
    Step(2);
    auto box = [&] { return world().Find("Canvas/SettingsPanel/Card/MotionToggle")->GetComponent<engine::Toggle>(); };
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(box()->isOn());
    EXPECT_EQ(box()->gameObject().GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{90, 90}));
    Tap(box()->gameObject());
    EXPECT_EQ(world().prefs().GetInt(app::kReduceMotionKey, 0), 1);
    Quit();
    Launch();
    EXPECT_EQ(world().Find("Canvas/Sky/Cloud1")->GetComponent<engine::Animator>(), nullptr);
    Tap("Canvas/Page/Settings");
    Step(2);
    EXPECT_TRUE(box()->isOn());
    Tap(box()->gameObject());
    EXPECT_EQ(world().prefs().GetInt(app::kReduceMotionKey, 1), 0);
}

}  // namespace
}  // namespace roundtest

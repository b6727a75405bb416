// A turn of the screen in the middle of a round: the window goes from wide to tall and back, as a
// tablet turned in the hands does.
#include <cmath>
#include <set>

#include "RoundFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace roundtest {
namespace {

engine::Rect RectOf(const engine::GameObject& go) { return go.GetComponent<engine::RectTransform>()->screenRect(); }

class Turn : public RoundTest {
protected:
    // How many columns the cards stand in, checked to lie on the screen, apart, below the
    // prompt and no smaller than a finger's target.
    std::size_t Columns() {
        const int width = world().screen().width(), height = world().screen().height();
        const float scale = world().FindObjectOfType<engine::Canvas>()->scaleFactor();
        const engine::Rect prompt = RectOf(*world().Find("Canvas/Round/PromptCard"));
        std::set<int> columns;
        const std::vector<DataHandler*> cards = Cards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const engine::Rect r = RectOf(cards[i]->gameObject());
            SCOPED_TRACE(cards[i]->gameObject().Path());
            EXPECT_GE(r.xMin(), 0.0f);
            EXPECT_GE(r.yMin(), 0.0f);
            EXPECT_LE(r.xMax(), width + 0.5f);
            EXPECT_LE(r.yMax(), height + 0.5f);
            EXPECT_LE(r.yMax(), prompt.yMin());
            EXPECT_GE(r.width / scale, 140.0f);
            EXPECT_GE(r.height / scale, 140.0f);
            for (std::size_t j = i + 1; j < cards.size(); ++j) {
                const engine::Rect o = RectOf(cards[j]->gameObject());
                EXPECT_FALSE(r.xMin() < o.xMax() && o.xMin() < r.xMax() && r.yMin() < o.yMax() && o.yMin() < r.yMax())
                    << cards[j]->gameObject().Path();
            }
            columns.insert(static_cast<int>(std::lround(r.center().x)));
        }
        return columns.size();
    }
};

// The clock, the score, the streak, the cards and the prompt carry on untouched; the cards stand
// in the new shape's grid two frames after the turn, and taps still answer.
TEST_F(Turn, ATurnMidRoundKeepsTheRoundGoingAndRelaysTheCardsWithinTwoFrames) {
    Launch();
    world().screen().SetSize(1920, 1080);
    Settings(true, 60, 1000);
    PlayDocument(CountingSheet("TN-12", 12));
    CloseHelp();
    StepSeconds(1.5f);
    for (int i = 0; i < 3; ++i) {
        TapRight();
        StepSeconds(1.1f);
    }
    Step(2);
    ASSERT_EQ(Columns(), 5u);
    const std::vector<std::string> cards = CardTexts();
    const std::string prompt = Prompt();
    const std::string scoreShown = Text("Canvas/Round/ScoreCard/Score");
    const float streak = score().scoreMeter->value();
    const float clock = timer().timeRemaining;
    ASSERT_GT(streak, 0.0f);

    world().screen().SetSize(1080, 1920);
    Step(2);
    EXPECT_EQ(scene(), "Game Scene");
    EXPECT_EQ(Columns(), 2u);
    EXPECT_EQ(CardTexts(), cards);
    EXPECT_EQ(Prompt(), prompt);
    EXPECT_EQ(Text("Canvas/Round/ScoreCard/Score"), scoreShown);
    EXPECT_EQ(score().scoreMeter->value(), streak);
    EXPECT_FALSE(panels().gamePaused);
    EXPECT_NEAR(timer().timeRemaining, clock - 2 * kFrame, 1e-3f);

    const std::size_t filed = data().activityResult.Results.size();
    TapRight();
    EXPECT_EQ(data().activityResult.Results.size(), filed + 1);
    EXPECT_EQ(score().scoreMeter->value(), streak + 1);
    StepSeconds(1.1f);

    world().screen().SetSize(1920, 1080);
    Step(2);
    EXPECT_EQ(Columns(), 5u);
    EXPECT_EQ(score().scoreMeter->value(), streak + 1);
}

}  // namespace
}  // namespace roundtest

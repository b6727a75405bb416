// Answer cards and the question flow, played through the real game scene.
#include <algorithm>
#include <cmath>
#include <set>

#include "RoundFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/menus/SubGamemodeSelectionButton.h"

namespace roundtest {
namespace {

using CardRound = RoundTest;

TEST_F(CardRound, NineEntriesPlayWithFiveCardsTenWithTen) {
    struct Case {
        int entries;
        std::size_t cards;
        bool tenMode;
    };
    for (Case c : {Case{9, 5, false}, Case{10, 10, true}}) {
        SCOPED_TRACE(c.entries);
        Launch();
        PlayDocument(CountingSheet("CT-" + std::to_string(c.entries), c.entries));
        EXPECT_EQ(data().use10ButtonMode, c.tenMode);
        EXPECT_EQ(Cards().size(), c.cards);
        EXPECT_EQ(target()._activeQuestionIDs.size(), c.cards);
    }
}

// A game mode that has no entry in the session's list of modes: its chooser offers no sheet, and
// a round of one of its sheets still plays to its end, with no help text and nothing failing.
TEST_F(CardRound, AGameModeWithoutAnEntryStillPlays) {
    Launch();
    Settings(false, 60, 2);
    const engine::Ref<GameModeData> mode = app::Content(world()).GameModeOfSheet(app::Content(world()).SheetByCode("TT-07"));
    ASSERT_TRUE(mode);
    auto& entries = data().dataSheetLists;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const engine::Ref<GameModeData>& e) { return e && e->GameMode == GameMode::Times_Tables; }),
                  entries.end());
    const std::size_t errors = world().log().Captured().Count(engine::LogLevel::Error);

    GameManager::instance.Get()->LoadSubCategoryScene(mode);
    Step(3);
    ASSERT_EQ(scene(), "RowChooser");
    EXPECT_FALSE(data().currentList);
    EXPECT_TRUE(world().FindObjectsOfType<SubGamemodeSelectionButton>(true).empty());

    PlayShipped("TT-07");
    EXPECT_EQ(Text("Canvas/InstructionsPanel/HelpText"), "");
    CloseHelp();
    TapWrong();
    TapRight();
    TapRight();
    EXPECT_EQ(scene(), "End Scene");
    Step(2);
    EXPECT_EQ(world().log().Captured().Count(engine::LogLevel::Error), errors) << LogText();
}

struct FlowCase {
    const char* name;
    nlohmann::json sheet;
    // Only one text is off the table after an answer, so the refill must take the ID answered.
    bool refillTakesAnsweredID;
};

void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

class CardFlow : public RoundTest, public ::testing::WithParamInterface<FlowCase> {};

// Over many right answers: distinct texts on the table, exactly one card answers the prompt, the
// prompt never repeats the one just answered, and the tapped card is the one refilled.
TEST_P(CardFlow, TableStaysDistinctAndPromptsMoveOn) {
    Launch();
    Settings(false, 60, 1000);
    PlayDocument(GetParam().sheet);
    CloseHelp();
    std::string previous;
    for (int answer = 0; answer < 40; ++answer) {
        SCOPED_TRACE(answer);
        std::vector<std::string> texts = CardTexts();
        ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
        const std::string expected = ExpectedAnswer();
        ASSERT_EQ(std::count(texts.begin(), texts.end(), expected), 1) << Prompt();
        ASSERT_NE(Prompt(), previous);
        const int answeredID = target()._activeAnswerID;
        previous = Prompt();

        DataHandler* card = RightCard();
        Tap(card->gameObject());
        EXPECT_TRUE(card->assigned);
        EXPECT_NE(std::find(target()._activeQuestionIDs.begin(), target()._activeQuestionIDs.end(), card->qID),
                  target()._activeQuestionIDs.end());
        if (GetParam().refillTakesAnsweredID) {
            EXPECT_EQ(card->qID, answeredID);
            EXPECT_EQ(card->thisAnswer->text(), expected);
        }
        EXPECT_EQ(target()._activeQuestionIDs.size(), Cards().size());
    }
    EXPECT_EQ(data().tempNumRight, 40);
    EXPECT_EQ(data().activityResult.Results.size(), 40u);
}

// Two pairs of facts share an answer text; the sheets still have enough different texts.
nlohmann::json SharedAnswers(int cards) {
    std::vector<std::string> q{"3 × 4", "2 × 6", "6 × 2", "2 × 5", "1 × 10", "1 × 1", "1 × 2", "1 × 3"};
    std::vector<std::string> a{"12", "12", "12", "10", "10", "1", "2", "3"};
    for (int extra = 4; cards == 10 && extra <= 10; ++extra) {
        q.push_back("1 × " + std::to_string(extra + 10));
        a.push_back(std::to_string(extra + 10));
    }
    return SheetDocument("SH-" + std::to_string(cards), q, a);
}

INSTANTIATE_TEST_SUITE_P(Sheets, CardFlow,
                         ::testing::Values(FlowCase{"TenDistinctTexts", CountingSheet("TD-10", 10), true},
                                           FlowCase{"SharedTextsFiveCards", SharedAnswers(5), false},
                                           FlowCase{"SharedTextsTenCards", SharedAnswers(10), false},
                                           FlowCase{"ElevenTexts", CountingSheet("EL-11", 11), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The draws themselves: texts are compared (not IDs), the first prompt takes any ID, and the
// prompt after an answer redraws when it lands on the ID just answered.
TEST_F(CardRound, DrawsRejectTextsOnTheTableAndTheAnsweredPrompt) {
    Launch();
    Settings(false, 60, 1000);
    // Eleven facts, ten different texts: "1 + 2" shares its answer 3 with "3 + 0".
    nlohmann::json doc = CountingSheet("DR-11", 10);
    doc["List"][0]["questions"].push_back("1 + 2");
    doc["List"][0]["answers"].push_back("3");
    auto random = std::make_unique<engine::ScriptedRandom>();
    engine::ScriptedRandom* script = random.get();
    // Fill: 10 is rejected while 2 (text "3") is on the table. Then the first prompt: index 4.
    script->PushInts({0, 1, 2, 10, 3, 4, 5, 6, 7, 8, 9, 4});
    world().SetRandom(std::move(random));
    PlayDocument(doc);
    ASSERT_EQ(target()._activeQuestionIDs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Prompt(), "5 + 0");
    EXPECT_EQ(data().currentQuestionResult->QuestionName(), "5 + 0");
    EXPECT_EQ(data().currentQuestionResult->CorrectAnswer(), "5");
    CloseHelp();

    // Refill: 10 rejected again, then 4, the ID just answered, goes back at the end. Prompt:
    // index 9 holds that ID and is drawn again; index 0 is taken.
    script->draws.clear();
    script->PushInts({10, 4, 9, 0});
    TapRight();
    EXPECT_EQ(target()._activeQuestionIDs, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 4}));
    EXPECT_EQ(Prompt(), "1 + 0");
    ASSERT_EQ(script->draws.size(), 4u);
    EXPECT_EQ(script->draws[0].maxExclusive, 11);  // over every card text
    EXPECT_EQ(script->draws[2].maxExclusive, 10);  // over the facts on the table
}

TEST_F(CardRound, WrongTapLightsSoundsAndRecordsButChangesNoCardNorPrompt) {
    Launch();
    Settings(false, 60, 1000);
    PlayShipped("TT-07");
    CloseHelp();
    const std::string prompt = Prompt();
    const std::vector<std::string> before = CardTexts();
    const std::vector<int> ids = target()._activeQuestionIDs;
    DataHandler* first = WrongCard();
    const std::string firstText = first->thisAnswer->text();

    Tap(first->gameObject());
    EXPECT_TRUE(registry().wrongGO->activeSelf());
    EXPECT_FALSE(registry().rightGO->activeSelf());
    EXPECT_EQ(Plays("wrong"), 1);
    EXPECT_EQ(data().tempNumWrong, 1);
    EXPECT_EQ(data().tempNumRight, 0);
    EXPECT_EQ(data().currentQuestionCount, 0);
    EXPECT_TRUE(first->anim->GetBool("Trigger"));

    // A second wrong tap half a second later: the first sequence still ends the light on time.
    StepSeconds(0.5f);
    DataHandler* second = nullptr;
    for (DataHandler* card : Cards())
        if (card != first && card->thisAnswer->text() != ExpectedAnswer()) second = card;
    ASSERT_NE(second, nullptr);
    Tap(second->gameObject());
    EXPECT_TRUE(registry().wrongGO->activeSelf());
    StepSeconds(0.55f);
    EXPECT_FALSE(registry().wrongGO->activeSelf());

    EXPECT_EQ(Plays("wrong"), 2);
    EXPECT_EQ(data().tempNumWrong, 2);
    EXPECT_EQ(Prompt(), prompt);
    EXPECT_EQ(CardTexts(), before);
    EXPECT_EQ(target()._activeQuestionIDs, ids);
    EXPECT_TRUE(data().activityResult.Results.empty());
    EXPECT_EQ(data().currentQuestionResult->Attempts(),
              (std::vector<std::string>{firstText, second->thisAnswer->text()}));
    // A wrongly tapped card stays pressed until the next right answer resets every card.
    StepSeconds(1.0f);
    EXPECT_TRUE(first->anim->GetBool("Trigger"));
}

TEST_F(CardRound, RightTapScoresFilesTheQuestionAndDrawsANewOne) {
    Launch();
    Settings(false, 60, 1000);
    PlayShipped("TT-07");
    CloseHelp();
    DataHandler* wrong = WrongCard();
    const std::string wrongText = wrong->thisAnswer->text();
    Tap(wrong->gameObject());
    StepSeconds(1.1f);

    const std::string prompt = Prompt();
    const std::string answer = ExpectedAnswer();
    DataHandler* card = RightCard();
    Tap(card->gameObject());
    EXPECT_TRUE(registry().rightGO->activeSelf());
    EXPECT_FALSE(registry().wrongGO->activeSelf());
    EXPECT_TRUE(card->scoreIndicator->activeSelf());
    EXPECT_EQ(card->scoreIndicator->GetComponentInChildren<engine::Label>()->text(), "+1");
    EXPECT_EQ(Plays("right"), 1);
    EXPECT_EQ(data().tempNumRight, 1);
    EXPECT_EQ(data().currentQuestionCount, 1);
    EXPECT_EQ(data().tempTotScore, "1");

    ASSERT_EQ(data().activityResult.Results.size(), 1u);
    const QuestionResult& filed = *data().activityResult.Results[0];
    EXPECT_EQ(filed.QuestionName(), prompt);
    EXPECT_EQ(filed.CorrectAnswer(), answer);
    EXPECT_EQ(filed.Attempts(), (std::vector<std::string>{wrongText, answer}));
    EXPECT_NE(Prompt(), prompt);
    EXPECT_EQ(data().currentQuestionResult->QuestionName(), Prompt());
    EXPECT_TRUE(data().currentQuestionResult->Attempts().empty());

    StepSeconds(0.7f);
    EXPECT_TRUE(card->scoreIndicator->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(card->scoreIndicator->activeSelf());
    EXPECT_TRUE(registry().rightGO->activeSelf());
    StepSeconds(0.25f);
    EXPECT_FALSE(registry().rightGO->activeSelf());
    // The reset after a right answer released every card, the one tapped wrongly too.
    EXPECT_FALSE(wrong->anim->GetBool("Trigger"));
    EXPECT_FALSE(card->anim->GetBool("Trigger"));
}

// A sheet with fewer different answers than cards: the cards left over stay off the table with
// a warning each, and the round still plays to its end instead of hanging.
TEST_F(CardRound, TooFewDifferentAnswersDoNotHang) {
    struct Case {
        const char* name;
        std::vector<std::string> questions, answers;
        std::size_t shown;
    };
    const Case cases[] = {
        {"one fact", {"1 + 0"}, {"1"}, 1},
        {"two texts", {"1 + 1", "0 + 2", "2 + 0", "3 - 1", "1 + 0", "0 + 1"}, {"2", "2", "2", "2", "1", "1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        Settings(false, 60, 4);
        PlayHandMade(c.questions, c.answers);
        EXPECT_EQ(Cards().size(), c.shown);
        EXPECT_EQ(target()._activeQuestionIDs.size(), c.shown);
        EXPECT_EQ(Warnings(), static_cast<int>(5 - c.shown));
        CloseHelp();
        for (int i = 0; i < 4 && scene() == "Game Scene"; ++i) {
            EXPECT_EQ(CardTexts().size(), c.shown);
            TapRight();
            if (scene() == "Game Scene") {
                EXPECT_FALSE(Prompt().empty());
            }
        }
        Step();
        EXPECT_EQ(scene(), "End Scene");
        EXPECT_EQ(data().activityResult.Results.size(), 4u);
    }
}

// Digits 1 to 9 and 0 tap the cards in reading order, also after a miss has left one card drawn
// smaller: in both panels and both orientations.
TEST_F(CardRound, DigitKeysFollowReadingOrderAfterAMiss) {
    struct Case {
        int entries;
        int width, height;
    };
    for (Case c : {Case{9, 1920, 1080}, Case{9, 1080, 1920}, Case{12, 1920, 1080}, Case{12, 1080, 1920}}) {
        SCOPED_TRACE(::testing::Message() << c.entries << " entries at " << c.width << "x" << c.height);
        Launch();
        world().screen().SetSize(c.width, c.height);
        Settings(false, 60, 1000);
        PlayDocument(CountingSheet("KY-" + std::to_string(c.entries), c.entries));
        CloseHelp();
        Step(2);
        // The slots as laid out before any press: rows from the top, then left to right.
        std::vector<DataHandler*> slots = Cards();
        std::sort(slots.begin(), slots.end(), [](DataHandler* a, DataHandler* b) {
            engine::Vector2 pa = a->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
            engine::Vector2 pb = b->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
            if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
            return pa.x < pb.x;
        });
        TapWrong();
        Step(3);  // the missed card is squashed now
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            SCOPED_TRACE(::testing::Message() << "key for slot " << slot + 1);
            const std::string shown = slots[slot]->thisAnswer->text();
            const bool right = shown == ExpectedAnswer();
            const auto digit = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (slot + 1) % 10);
            world().Service<engine::InputQueue>()->Push(engine::KeyEvent{digit});
            Step();
            const std::vector<std::string>& attempts =
                right ? data().activityResult.Results.back()->Attempts() : data().currentQuestionResult->Attempts();
            ASSERT_FALSE(attempts.empty());
            EXPECT_EQ(attempts.back(), shown);
            Step(2);
        }
    }
}

}  // namespace
}  // namespace roundtest

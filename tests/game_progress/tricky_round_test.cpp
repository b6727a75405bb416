// Practice of the due facts through the real scenes: the app-mode tile and its badge, the round
// made of due facts and near misses, the screen for when nothing is due, and the end screen's
// line on facts made secure.
#include <fmt/format.h>

#include <map>
#include <set>

#include "RoundFixture.h"
#include "engine/services/ProgressStore.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/FactSchedule.h"
#include "game/progress/TrickyFacts.h"

namespace roundtest {
namespace {


constexpr std::int64_t kHour = 60 * 60 * 1000;

struct Past {
    std::string sheet;
    int entry;  // index in the sheet
    bool correct;
    std::int64_t ms;
};

// One recorded round of the first answer's sheet, some hours ago, of these answers.
void Seed(engine::World& world, std::int64_t hoursAgo, const std::vector<Past>& answers) {
    auto& store = *world.Service<engine::ProgressStore>();
    auto& content = app::Content(world);
    const std::int64_t round =
        store.BeginRound({store.CurrentProfile(), answers.front().sheet, 1, false, 10, tricky::NowMs() - hoursAgo * kHour});
    int order = 0;
    for (const Past& p : answers) {
        auto sheet = content.SheetByCode(p.sheet);
        engine::AttemptRecord a;
        a.round = round;
        a.order = ++order;
        a.prompt = sheet->questions[p.entry];
        a.rightAnswer = sheet->answers[p.entry];
        a.tapped = p.correct ? a.rightAnswer : "0";
        a.correct = p.correct;
        a.responseMs = p.ms;
        a.gameTime = order;
        store.RecordAttempt(a);
    }
    store.EndRound(round, engine::RoundOutcome::Completed, 0, 0, 0, tricky::NowMs());
}

class Tricky : public RoundTest {
protected:
    void OpenAppModes() {
        world().scenes().LoadScene("App Mode Selection");
        Step(2);
        ASSERT_EQ(scene(), "App Mode Selection");
    }
    bool Shown(const std::string& path) { return world().Find(path) != nullptr; }
};

TEST_F(Tricky, ThePracticeRoundAsksOnlyTheDueFactsAndEndsWithTheFactsMadeSecure) {
    Launch();
    // Two facts answered wrongly and one slowly: due. A quick right one is not.
    Seed(world(), 30, {{"TT-07", 5, false, 1500}, {"TT-07", 7, false, 900}, {"TT-07", 2, true, 4500},
                       {"TT-07", 3, true, 800}});
    OpenAppModes();
    EXPECT_EQ(Text("Canvas/Page/TrickyFacts/Badge/Count"), "3");

    Settings(false, 60, 12);
    Tap("Canvas/Page/TrickyFacts");
    Step(3);
    ASSERT_EQ(scene(), "Game Scene");
    EXPECT_EQ(data().activeDataCode, Leitner::kSheetCode);
    auto sheet = app::Content(world()).SheetByCode("TT-07");
    const std::set<std::string> due = {sheet->questions[5], sheet->questions[7], sheet->questions[2]};
    CloseHelp();

    std::map<std::string, int> asked;
    TapWrong();  // the first fact's quick run starts after this
    Step(10);
    for (int i = 0; i < 12 && scene() == "Game Scene"; ++i) {
        const std::vector<std::string> texts = CardTexts();
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "cards repeat a text";
        ASSERT_EQ(due.count(Prompt()), 1u) << "asked " << Prompt();
        ++asked[Prompt()];
        TapRight();
        Step(10);
    }
    ASSERT_EQ(scene(), "End Scene");
    Step(2);

    // Every fact was due after a wrong or slow answer; those answered right at least three
    // times in a row here (the one tapped wrongly first: counted after that) are secure now.
    auto& store = *world().Service<engine::ProgressStore>();
    const auto rounds = store.Rounds(store.CurrentProfile());
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds.back().sheetCode, Leitner::kSheetCode);
    EXPECT_EQ(rounds.back().gameMode, 1);
    int secured = 0;
    for (const auto& [prompt, times] : asked) secured += times >= 3;
    ASSERT_GT(secured, 0);  // 12 answers to 3 facts: one got 4 at least
    const std::string sentence = Text("Canvas/Page/ResultCard/Sentence");
    const std::string line = secured == 1 ? "1 fact is now secure!" : fmt::format("{} facts are now secure!", secured);
    EXPECT_NE(sentence.find("correct\n" + line), std::string::npos) << sentence;
}

TEST_F(Tricky, WithNothingDueTheScreenOffersTheWeakestSheet) {
    Launch();
    OpenAppModes();
    EXPECT_FALSE(Shown("Canvas/Page/TrickyFacts/Badge")) << "no badge without due facts";
    // A fact put right quickly after a wrong answer waits a day; TT-05 is the weaker sheet.
    Seed(world(), 3, {{"TT-03", 1, true, 800}});
    Seed(world(), 2, {{"TT-05", 4, false, 800}, {"TT-05", 4, true, 800}});
    OpenAppModes();
    EXPECT_FALSE(Shown("Canvas/Page/TrickyFacts/Badge"));

    Tap("Canvas/Page/TrickyFacts");
    Step(2);
    ASSERT_EQ(scene(), "Tricky Facts");
    auto weakest = app::Content(world()).SheetByCode("TT-05");
    EXPECT_EQ(Text("Canvas/Page/NothingDue/PlayWeakest/Label"), weakest->GetSubGameName());
    Tap("Canvas/Page/NothingDue/PlayWeakest");
    Step(3);
    ASSERT_EQ(scene(), "Game Scene");
    EXPECT_EQ(data().activeDataCode, "TT-05");
}

TEST_F(Tricky, AFreshPlayerIsOfferedTheFirstTimesTable) {
    Launch();
    world().scenes().LoadScene("Tricky Facts");
    Step(2);
    EXPECT_EQ(Text("Canvas/Page/NothingDue/PlayWeakest/Label"), app::Content(world()).SheetByCode("TT-01")->GetSubGameName());
}

// Near misses (entries without a prompt) fill cards but are never asked, and the one fact that
// can be asked is always back on the table, whichever card its answer left.
TEST_F(Tricky, NearMissesAreNeverAskedAndAFactIsAlwaysOnTheTable) {
    struct Case {
        const char* name;
        std::vector<std::string> prompts, answers;
        std::size_t cards;
    };
    const Case cases[] = {
        {"one fact, five near misses", {"6 × 6", "", "", "", "", ""}, {"36", "35", "37", "30", "42", "46"}, 5},
        {"two facts on ten cards of eleven",
         {"6 × 6", "7 × 6", "", "", "", "", "", "", "", "", ""},
         {"36", "42", "35", "37", "30", "41", "43", "32", "52", "26", "46"},
         10},
        {"too few texts for the panel: no endless draw", {"1 + 0", ""}, {"1", "2"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        Settings(false, 60, 30);
        PlayHandMade(c.prompts, c.answers);
        CloseHelp();
        for (int i = 0; i < 25; ++i) {
            ASSERT_FALSE(Prompt().empty()) << "a near miss was asked";
            ASSERT_EQ(Cards().size(), c.cards);
            TapRight();
            Step(5);
        }
        Quit();
    }
}

TEST_F(Tricky, TheSecureLineTakesEachLanguagesPluralForm) {
    Launch();
    world().scenes().LoadScene("End Scene");
    Step(2);
    auto* end = world().FindObjectOfType<EndGame>();
    ASSERT_NE(end, nullptr);
    struct Case {
        const char* language;
        int count;
        const char* line;
    };
    const Case cases[] = {
        {"English", 0, ""},
        {"English", 1, "1 fact is now secure!"},
        {"English", 3, "3 facts are now secure!"},
        {"Français", 2, "2 calculs sont maintenant acquis\u00a0!"},
        {"Deutsch", 1, "1 Aufgabe sitzt jetzt!"},
        {"Polski", 1, "1 działanie już opanowane!"},
        {"Polski", 3, "3 działania już opanowane!"},
        {"Polski", 5, "5 działań już opanowanych!"},
        {"Polski", 12, "12 działań już opanowanych!"},
        {"Polski", 22, "22 działania już opanowane!"},
    };
    auto manager = LocalizationManager::Instance();
    ASSERT_TRUE(manager);
    for (const Case& c : cases) {
        manager->SetLanguage(c.language);
        EXPECT_EQ(end->SecureLine(c.count), c.line) << c.language << " " << c.count;
    }
}

}  // namespace
}  // namespace roundtest

// The parental lock in both forms, with a scripted random source and taps through the input
// path on the app's templates.
#include "PopupFixture.h"
#include "engine/anim/Animator.h"

namespace {

using namespace VantrePopupManager;
using popuptest::PopupTest;

// Opens the parental lock through the manager, taps its option buttons and checks which call-back
// runs. OpenLock clears away any earlier popup, installs the template, resets the counters and
// keeps a reference that turns false once the popup is destroyed. The challenge is drawn while the
// lock opens, so scripted random numbers have to be pushed before OpenLock. After that the tests
// read the labels, tap options by position or by text, and press the validate button.
class LockTest : public PopupTest {
protected:
    // Opens the manager's lock template with counting call-backs and lets it finish opening.
    ParentLockPopup* OpenLock(engine::Prefab<ParentLockPopup> tpl) {
        // Comes before the counters are reset and the template replaced, so that nothing of an
        // earlier lock is left on the list or counted in this one.
        Manager().CleanAll();
        Manager().ParentLockPopupTemplate = std::move(tpl);
        successes = failures = 0;
        Manager().OpenParentLock([this] { ++successes; }, [this] { ++failures; });
        // The new lock is the last on the manager's list; the reference does not keep it alive,
        // which lets tests check for its destruction.
        lock = engine::RefCast<ParentLockPopup>(Manager().PopUps.back());
        Settle();
        return lock.Get();
    }
    // Relies on the holder having one child per option, in the order shown.
    engine::GameObject* Option(std::size_t i) { return lock->optionButtonHolder->GetChild(i); }
    std::vector<std::string> OptionTexts() {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < lock->optionButtonHolder->childCount(); ++i)
            texts.push_back(Option(i)->Find("Label")->GetComponent<engine::Label>()->text());
        return texts;
    }
    // Finds a button by its text, for the form whose options are shuffled. A missing text records
    // a failure without stopping the test, and the result is then null.
    engine::GameObject* OptionShowing(const std::string& text) {
        for (std::size_t i = 0; i < lock->optionButtonHolder->childCount(); ++i)
            if (Option(i)->Find("Label")->GetComponent<engine::Label>()->text() == text) return Option(i);
        ADD_FAILURE() << "no option shows " << text;
        return nullptr;
    }
    bool CanValidate() { return lock->validateInputButton->interactable(); }
    std::string Challenge() { return TextOf(lock->desiredInputTextObject); }
    bool Shaking() { return lock->FailAnimator->GetCurrentAnimatorStateInfo().IsName("Shake"); }

    engine::Ref<ParentLockPopup> lock;
    int successes = 0;
    int failures = 0;
};

TEST_F(LockTest, TheSequenceFormShowsItsTextsButtonsAndAChallengeOfThreeDraws) {
    // Draws are zero-based indices into the options, so 2, 0, 2 names the third, first and third
    // buttons: "three, one, three".
    scripted->PushInts({2, 0, 2});
    OpenLock(app::popups::SequenceLockTemplate());
    EXPECT_EQ(TextOf(lock->headerTextObject), "Are you an adult?");
    EXPECT_EQ(TextOf(lock->desiredInputInstructionTextObject), "Double tap the buttons in the following order: ");
    EXPECT_EQ(TextOf(lock->validateInputTextObject), "Confirm");
    EXPECT_FALSE(CanValidate());
    EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Challenge(), "three, one, three") << "an option may come up again";
    ASSERT_EQ(scripted->draws.size(), 3u);
    for (const auto& draw : scripted->draws) EXPECT_EQ(draw.maxExclusive, 5);
}

struct SequenceCase {
    const char* name;
    std::vector<int> draws;
    std::vector<int> taps;  // option indices
    bool canValidate;
    bool succeeds;
};

// Three draws, each to be tapped twice in a row, make six taps: 2, 0, 2 asks for 2 2 0 0 2 2.
// Validating becomes possible at the sixth tap whether or not the taps are right, and stays
// possible after a seventh, so a wrong sequence is found out when the button is pressed.
TEST_F(LockTest, SequenceTapsAgainstTheChallenge) {
    const SequenceCase cases[] = {
        {"each named button twice, in order", {2, 0, 2}, {2, 2, 0, 0, 2, 2}, true, true},
        {"five taps are not enough", {2, 0, 2}, {2, 2, 0, 0, 2}, false, false},
        {"a seventh tap fails", {2, 0, 2}, {2, 2, 0, 0, 2, 2, 1}, true, false},
        {"each once, then each again, fails", {0, 1, 2}, {0, 1, 2, 0, 1, 2}, true, false},
        {"one option drawn three times: six taps on it", {3, 3, 3}, {3, 3, 3, 3, 3, 3}, true, true},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly the three draws that opening uses up; a leftover would end up in the challenge
        // drawn after a failure.
        for (int draw : c.draws) scripted->PushInts({draw});
        OpenLock(app::popups::SequenceLockTemplate());
        const std::string challenge = Challenge();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            if (i < 6) {
                EXPECT_FALSE(CanValidate()) << "before tap " << i + 1;
            }
            Tap(Option(static_cast<std::size_t>(c.taps[i])));
            if (i + 1 == 6) {
                EXPECT_TRUE(CanValidate()) << "at the sixth tap";
            }
        }
        EXPECT_EQ(CanValidate(), c.canValidate);
        // With too few taps the button is disabled, so there is no result to check.
        if (!c.canValidate) continue;
        Tap(lock->validateInputButton);
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
        EXPECT_EQ(Shaking(), !c.succeeds);
        if (c.succeeds) {
            // The popup stays as it is: validating again succeeds again.
            EXPECT_TRUE(CanValidate());
            Tap(lock->validateInputButton);
            EXPECT_EQ(successes, 2);
            // Success draws no new challenge, unlike failure.
            EXPECT_EQ(Challenge(), challenge);
            EXPECT_FALSE(Manager().PopUps.empty());
        } else {
            // Input cleared, a new challenge from the next draws (the script is used up: all 0).
            EXPECT_FALSE(CanValidate());
            EXPECT_EQ(Challenge(), "one, one, one");
        }
    }
}

TEST_F(LockTest, TheCloseButtonClosesWithoutACallBack) {
    scripted->PushInts({1, 1, 1});
    OpenLock(app::popups::SequenceLockTemplate());
    // Matches the challenge 1, 1, 1 in full, so a call-back after the close button could not be
    // put down to missing input.
    for (int i = 0; i < 6; ++i) Tap(Option(1));
    ASSERT_TRUE(CanValidate());
    Tap(lock->closeButton);
    EXPECT_FALSE(CanValidate()) << "the input is cleared";
    EXPECT_TRUE(Manager().PopUps.empty());
    Settle();
    EXPECT_FALSE(lock) << "not destroyed after its closing";
    EXPECT_EQ(successes + failures, 0);
}

// The destroyed popup empties its call-backs; the one running must survive that.
TEST_F(LockTest, ASuccessCallBackMayCleanThePopupAway) {
    scripted->PushInts({0, 0, 0});
    OpenLock(app::popups::SequenceLockTemplate());
    int after = 0;
    // Replaces the counting call-back. The string is read after CleanAll has destroyed the popup,
    // so the lock must run the call-back from something other than the member that is destroyed
    // with it.
    lock->OnUnlockSuccessful = [this, &after, keep = std::string("a capture that must outlive the call")] {
        Manager().CleanAll();
        after += static_cast<int>(keep.size() > 0);
    };
    for (int i = 0; i < 6; ++i) Tap(Option(0));
    Tap(lock->validateInputButton);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(lock);
}

// An empty option list must not reach a draw, as there is no index to pick; the lock opens with an
// empty challenge and logs a warning instead.
TEST_F(LockTest, WithoutOptionsThereIsNoChallengeAndNoWayToValidate) {
    OpenLock(app::popups::SequenceLockTemplate({}));
    EXPECT_EQ(lock->optionButtonHolder->childCount(), 0u);
    EXPECT_EQ(Challenge(), "");
    EXPECT_FALSE(CanValidate());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no options"));
}

struct ProductCase {
    const char* name;
    float fraction;
    int factor;               // scripted; clamped into the draw's range
    std::vector<int> taps;    // values on the buttons
    const char* question;
    bool succeeds;
};

// One factor is the table's six, the other is drawn from 1 to 9, and the fraction decides their
// order: 0.5 gives "6 x 7", 0.2 gives "7 x 6". The first tap settles the answer: for "6 x 3",
// tapping 12 and then 18 still fails although 18 is right.
TEST_F(LockTest, MultiplicationTapsAgainstTheQuestion) {
    const ProductCase cases[] = {
        {"the table first from a fraction of one half up", 0.5f, 7, {42}, "6 x 7", true},
        {"the other factor first below it", 0.2f, 7, {42}, "7 x 6", true},
        {"a wrong value first fails, whatever follows", 0.9f, 3, {12, 18}, "6 x 3", false},
        {"the factor's draw tops out at 9, so 60 is never the answer", 0.9f, 99, {60}, "6 x 9", false},
        {"the top of the draw", 0.9f, 99, {54}, "6 x 9", true},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of draws grows across the cases, and the count below is for this opening alone.
        scripted->draws.clear();
        // Nine draws shuffle the ten options and the tenth picks the factor. Each shuffle draw
        // returns its own position, so every option is swapped with itself.
        scripted->PushInts({0, 1, 2, 3, 4, 5, 6, 7, 8, c.factor});  // the shuffle keeps the order
        scripted->PushFractions({c.fraction});
        OpenLock(app::popups::MultiplicationLockTemplate());
        ASSERT_EQ(scripted->draws.size(), 10u);
        EXPECT_EQ(scripted->draws.back().minInclusive, 1);
        EXPECT_EQ(scripted->draws.back().maxExclusive, 10);
        EXPECT_EQ(Challenge(), c.question);
        // Looked up by value, so the tap does not depend on where the shuffle put the button.
        Tap(OptionShowing(std::to_string(c.taps[0])));
        EXPECT_TRUE(CanValidate()) << "one tap is enough";
        for (std::size_t i = 1; i < c.taps.size(); ++i) Tap(OptionShowing(std::to_string(c.taps[i])));
        Tap(lock->validateInputButton);
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
        EXPECT_EQ(Shaking(), !c.succeeds);
    }
}

TEST_F(LockTest, TheMultiplicationFormHoldsTheShuffledMultiplesOfSix) {
    // The first draw swaps 60 to the front and 6 to the end, the second swaps that 6 into second
    // place and 12 to the end, and so on, which shifts the rest along by one.
    scripted->SetFallback(engine::ScriptedRandom::Fallback::UpperMinusOne);
    OpenLock(app::popups::MultiplicationLockTemplate());
    EXPECT_EQ(TextOf(lock->headerTextObject), "Are you an adult?");
    EXPECT_EQ(TextOf(lock->desiredInputInstructionTextObject), "Answer the following question: ");
    // Every draw at the top of its range moves the last multiple to the front.
    EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"60", "6", "12", "18", "24", "30", "36", "42", "48", "54"}));
    // Every button is a child-proof but adult-sized target.
    for (std::size_t i = 0; i < 10; ++i) {
        engine::Rect r = Option(i)->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.width, 140.0f);
        EXPECT_GE(r.height, 140.0f);
    }
}

}  // namespace

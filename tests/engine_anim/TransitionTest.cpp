/*
 * Drives an Animator through small state graphs and checks which state it stands in after a frame
 * or an Evaluate call. A table of cases does most of the work: each case gets a new rig and
 * animator on one common controller, runs an action, steps the world by 0.1 s and compares the
 * current state's name. The tests after the table cover evaluation without a frame, parameters
 * kept per animator, defaults from the controller, warnings, and an animator with no controller.
 * The order in which TableController adds its transitions is part of what the table expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"

using engine::Animator;
using engine::AnimatorCompare;
using engine::AnimatorController;

namespace {

// One controller for the whole table: Idle is the default.
std::shared_ptr<AnimatorController> TableController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Show").AddTrigger("Press").AddTrigger("Unused").AddInteger("Level").AddFloat("Gauge").AddBool("Armed");
    c->AddState("Idle", 1.0f);
    c->AddState("Shown", 0.5f);
    // The lengths fit the table's step of 0.1 s: Pressed lasts 0.2 s, so it stands at 0.5 one
    // frame after entry and at 1 on the next, when it exits. Changing a length or the step moves
    // the frames on which the cases expect a change.
    c->AddState("Pressed", 0.2f);
    c->AddState("Alarm", 1.0f);
    c->AddState("Done");
    c->AddTransition("Idle", "Shown").WhenBool("Show", true);
    c->AddTransition("Shown", "Idle").WhenBool("Show", false);
    // Must stay ahead of the transition from Idle to Done below. When Press, Armed and a Gauge of
    // 1.0 are all set in one frame, both transitions hold, and the table expects this one.
    c->AddTransition("Idle", "Pressed").WhenTrigger("Press");
    c->AddTransition("Pressed", "Idle").AtEnd();
    // Greater is strict, and Alarm is left only at exactly 0, so a Level of 2 neither enters nor
    // leaves it: 3 enters, 2 stays, 0 returns to Idle.
    c->AddAnyStateTransition("Alarm").WhenInteger("Level", AnimatorCompare::Greater, 2);
    c->AddTransition("Alarm", "Idle").WhenInteger("Level", AnimatorCompare::Equals, 0);
    // With Armed set, a Gauge of 0.5 stays in Idle because 0.5 is not greater than itself, while
    // 0.7 leads to Done.
    c->AddTransition("Idle", "Done").WhenBool("Armed", true).WhenFloat("Gauge", AnimatorCompare::Greater, 0.5f);
    return c;
}

// Before a frame: an action; after the frame: the state the animator must be in.
struct Frame {
    // Runs before the step, so a parameter it sets is already there when the frame is evaluated,
    // and an expectation inside it sees what the previous frame left behind.
    std::function<void(Animator&)> act;
    const char* state;
};
struct Case {
    const char* name;
    std::vector<Frame> frames;
};

void Nothing(Animator&) {}

const std::vector<Case>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Case> cases = {
        {"bool true enters, false leaves",
         {{Nothing, "Idle"},
          {[](Animator& a) { a.SetBool("Show", true); }, "Shown"},
          {Nothing, "Shown"},
          {[](Animator& a) { a.SetBool("Show", false); }, "Idle"}}},
        {"bool set before the first frame is seen on it",
         {{[](Animator& a) { a.SetBool("Show", true); }, "Shown"}}},
        {"bool set and cleared between frames does nothing",
         {{Nothing, "Idle"}, {[](Animator& a) { a.SetBool("Show", true); a.SetBool("Show", false); }, "Idle"}}},
        {"trigger is taken once, exit time returns",
         {{Nothing, "Idle"},
          {[](Animator& a) { a.SetTrigger("Press"); }, "Pressed"},
          {[](Animator& a) { EXPECT_FALSE(a.GetBool("Press")); }, "Pressed"},  // normalised 0.5
          {Nothing, "Idle"},                                                    // normalised 1
          {Nothing, "Idle"}}},
        {"trigger waits for a state that tests it",
         {{[](Animator& a) { a.SetBool("Show", true); }, "Shown"},
          {[](Animator& a) { a.SetTrigger("Press"); }, "Shown"},
          {[](Animator& a) { EXPECT_TRUE(a.GetBool("Press")); a.SetBool("Show", false); }, "Idle"},
          {Nothing, "Pressed"}}},
        {"trigger nobody tests stays set",
         {{[](Animator& a) { a.SetTrigger("Unused"); }, "Idle"},
          {[](Animator& a) { EXPECT_TRUE(a.GetBool("Unused")); }, "Idle"}}},
        {"reset trigger cancels it",
         {{Nothing, "Idle"}, {[](Animator& a) { a.SetTrigger("Press"); a.ResetTrigger("Press"); }, "Idle"}}},
        {"any state leaves every state, not re-entering itself",
         {{[](Animator& a) { a.SetBool("Show", true); }, "Shown"},
          {[](Animator& a) { a.SetInteger("Level", 3); }, "Alarm"},
          {Nothing, "Alarm"},
          {[](Animator& a) { a.SetInteger("Level", 2); }, "Alarm"},
          {[](Animator& a) { a.SetInteger("Level", 0); }, "Idle"}}},
        {"conditions combine with and",
         {{[](Animator& a) { a.SetBool("Armed", true); }, "Idle"},
          {[](Animator& a) { a.SetFloat("Gauge", 0.5f); }, "Idle"},
          {[](Animator& a) { a.SetFloat("Gauge", 0.7f); }, "Done"}}},
        {"first transition added wins",
         {{[](Animator& a) { a.SetBool("Armed", true); a.SetFloat("Gauge", 1.0f); a.SetTrigger("Press"); }, "Pressed"}}},
        {"one transition per frame",
         {{[](Animator& a) { a.SetTrigger("Press"); a.SetInteger("Level", 5); }, "Pressed"},
          {Nothing, "Alarm"}}},
    };
    return cases;
}

TEST(AnimatorTransitions, Table) {
    auto controller = TableController();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps parameters from leaking: the trigger that one case
        // deliberately leaves set can't reach the next, although both use the same controller.
        animtest::Rig rig;
        Animator* animator = rig.Attach(controller);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            c.frames[i].act(*animator);
            // At most one transition is taken per step: with Press and a Level of 5 set together,
            // the animator is in Pressed after this step and in Alarm only after the following
            // one.
            rig.world.Step(0.1f);
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, c.frames[i].state);
        }
    }
}

// Evaluate sees a change at once, so a bool set and cleared again before the next frame still
// passes through its state; no time passes, and a frozen animator stays frozen.
TEST(AnimatorTransitions, EvaluateTakesAChangeAtOnceWithoutTime) {
    animtest::Rig rig;
    Animator* animator = rig.Attach(TableController());
    animator->SetBool("Show", true);
    animator->Evaluate();  // before its first frame: the default state, then on
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Shown");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    animator->SetBool("Show", false);
    animator->Evaluate();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
    // Entering Idle through Evaluate began it at time 0, so one step of 0.1 s in a state 1.0 s
    // long gives 0.1.
    rig.world.Step(0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5f);

    // Show becomes true, which would lead an enabled animator from Idle to Shown, so staying in
    // Idle shows that Evaluate respects the disabled state.
    animator->SetEnabled(false);
    animator->SetBool("Show", true);
    animator->Evaluate();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST(AnimatorTransitions, AnimatorsSharingAControllerKeepTheirOwnParameters) {
    animtest::Rig rig;
    auto controller = TableController();
    Animator* a = rig.Attach(controller);
    Animator* b = rig.world.CreateObject("Other")->AddComponent<Animator>(controller);
    // Values belong to the animator and not to the controller, so this moves only a, though both
    // animators step in the same frame.
    a->SetBool("Show", true);
    rig.Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_TRUE(b->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(b->GetBool("Show"));
}

TEST(AnimatorTransitions, ParameterDefaultsComeFromTheController) {
    animtest::Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Drop", true).AddInteger("Count", 4).AddFloat("Rate", 0.5f);
    c->AddState("Open");
    c->AddState("Closed");
    // Drop defaults to true, so the first frame stays in Open. If the default were lost and Drop
    // began as false, that frame would already reach Closed.
    c->AddTransition("Open", "Closed").WhenBool("Drop", false);
    Animator* animator = rig.Attach(c);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Drop")));
    EXPECT_EQ(animator->GetInteger("Count"), 4);
    EXPECT_FLOAT_EQ(animator->GetFloat("Rate"), 0.5f);
    rig.Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    static const int kDrop = Animator::StringToHash("Drop");
    animator->SetBool(kDrop, !animator->GetBool(kDrop));
    rig.Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
}

TEST(AnimatorTransitions, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    animtest::Rig rig;
    Animator* animator = rig.Attach(TableController());
    // Taken before the first bad call, because capturing starts with the first use of Captured().
    auto& log = rig.world.log().Captured();
    animator->SetBool("Shwo", true);
    animator->SetBool("Shwo", true);
    EXPECT_FALSE(animator->GetBool("Shwo"));
    animator->SetTrigger("Show");  // a bool, not a trigger
    animator->SetFloat("Level", 2.0f);
    animator->Play("Nowhere");
    // Six bad calls give four warnings: the misspelt name is set twice and read once but reported
    // once, and the two wrong types and the unknown state add one each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no parameter 'Shwo'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Show' is of type bool, not trigger"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Level' is of type int, not float"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no state 'Nowhere'"));
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_EQ(animator->GetInteger("Level"), 0);
    rig.Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST(AnimatorTransitions, WithoutAControllerNothingHappens) {
    animtest::Rig rig;
    auto animator = rig.card->AddComponent<Animator>();
    rig.Frames(2);
    // With no controller there is no current state, which reads as an empty name, and stepping
    // does no harm.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "");
    EXPECT_FALSE(animator->HasParameter("Show"));
}

}  // namespace

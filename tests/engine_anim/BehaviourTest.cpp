/*
 * Steps small state machines frame by frame and checks when the hooks of state behaviours run, in
 * what order and with which state record. A controller is a shared description from which each
 * animator gets its own behaviour instances. Recorders append to one list owned by the test, so
 * the calls of several states and behaviours can be compared as a single sequence. The later tests
 * let a hook throw, destroy its own animator's object or switch the state while the animator is
 * still calling hooks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/core/Event.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;

namespace {

// Writes "<label> enter|update|exit <state>" lines and keeps the records it was passed.
struct Recorder : engine::StateMachineBehaviour {
    Recorder(std::vector<std::string>* lines, std::string label) : lines(lines), label(std::move(label)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override { Note("enter", info, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int layer) override { Note("update", info, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override { Note("exit", info, layer); }
    void Note(const char* hook, const AnimatorStateInfo& info, int layer) {
        lines->push_back(label + " " + hook + " " + info.name);
        // Stored by value, so each record keeps the time the state had at that call.
        records.push_back(info);
        EXPECT_EQ(layer, 0);
    }
    std::vector<std::string>* lines;
    std::string label;
    std::vector<AnimatorStateInfo> records;
};

// The popup pattern: a closing state whose exit tells the owner, which destroys the object.
struct FinalState : engine::StateMachineBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { stateInfo = info; }
    // Nothing may follow the Invoke: a listener can destroy the object, and this behaviour with
    // it.
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { finalStateReached.Invoke(); }
    AnimatorStateInfo stateInfo;
    engine::Event<> finalStateReached;
};

struct Thrower : engine::StateMachineBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("enter broke"); }
};

// Popup-like: Hidden -> Opening (Show) -> Open (end) -> Closing (!Show) -> Closed (end).
std::shared_ptr<AnimatorController> PopupController(std::vector<std::string>* lines) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Show");
    // No length is given, and the state is left only through the Show condition.
    c->AddState("Hidden").AddBehaviour<Recorder>(lines, "r");
    c->AddState("Opening", 0.2f).Tag("Moving").AddBehaviour<Recorder>(lines, "r");
    c->AddState("Open", 1.0f).Loop().AddBehaviour<Recorder>(lines, "r");
    // At speed 2 the 0.2 s state lasts 0.1 s. FinalState is added before the Recorder, and hooks
    // run in the order of adding, so a listener on its exit acts before the Recorder hears of that
    // exit. The test that destroys the object depends on this order.
    c->AddState("Closing", 0.2f).Speed(2.0f).Tag("Moving").AddBehaviour<FinalState>().AddBehaviour<Recorder>(lines, "r");
    // Has no Recorder, so entering it adds no line and the list ends with the exit from Closing.
    c->AddState("Closed");
    c->AddTransition("Hidden", "Opening").WhenBool("Show", true);
    c->AddTransition("Opening", "Open").AtEnd();
    c->AddTransition("Open", "Closing").WhenBool("Show", false);
    c->AddTransition("Closing", "Closed").AtEnd();
    return c;
}

TEST(StateBehaviours, HooksRunInOrderWithTheStateRecord) {
    animtest::Rig rig;
    std::vector<std::string> lines;
    Animator* animator = rig.Attach(PopupController(&lines));
    animator->SetBool("Show", true);
    rig.Frames(1);  // Hidden entered, then straight on to Opening
    rig.Frames(2);  // Opening reaches its end
    rig.Frames(1);  // Open: one update
    animator->SetBool("Show", false);
    rig.Frames(2);  // Closing at speed 2 is done after one frame more
    // The frame that leaves a state calls its exit in place of an update. Opening is entered at 0,
    // updated at 0.1 s and left at 0.2 s; Open gets its one update in frame 4 and none in frame 5,
    // where Show is false.
    EXPECT_EQ(lines, (std::vector<std::string>{"r enter Hidden", "r exit Hidden", "r enter Opening",
                                               "r update Opening", "r exit Opening", "r enter Open", "r update Open",
                                               "r exit Open", "r enter Closing", "r exit Closing"}));

    // Returned in the order the states were added: Hidden, Opening, Open, Closing. Closed has
    // none, hence four.
    auto recorders = animator->GetBehaviours<Recorder>();
    ASSERT_EQ(recorders.size(), 4u);
    const Recorder* opening = recorders[1];
    ASSERT_EQ(opening->records.size(), 3u);
    const AnimatorStateInfo& enter = opening->records[0];
    EXPECT_EQ(enter.name, "Opening");
    // The short hash covers the bare name, the full one the name with its layer in front; IsName
    // accepts either form.
    EXPECT_EQ(enter.shortNameHash, Animator::StringToHash("Opening"));
    EXPECT_EQ(enter.fullPathHash, Animator::StringToHash("Base Layer.Opening"));
    EXPECT_TRUE(enter.IsName("Opening"));
    EXPECT_TRUE(enter.IsName("Base Layer.Opening"));
    EXPECT_FALSE(enter.IsName("Open"));
    EXPECT_TRUE(enter.IsTag("Moving"));
    EXPECT_FLOAT_EQ(enter.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(enter.length, 0.2f);
    EXPECT_FLOAT_EQ(enter.speed, 1.0f);
    EXPECT_FLOAT_EQ(enter.speedMultiplier, 1.0f);
    EXPECT_FALSE(enter.loop);
    // One 0.1 s frame of a 0.2 s state makes 0.5, the second makes 1.0.
    EXPECT_NEAR(opening->records[1].normalizedTime, 0.5f, 1e-5f);  // the update
    EXPECT_NEAR(opening->records[2].normalizedTime, 1.0f, 1e-5f);  // the exit, at its end
    EXPECT_TRUE(recorders[2]->records[0].loop);
    EXPECT_FLOAT_EQ(recorders[3]->records[0].speed, 2.0f);

    FinalState* final = animator->GetBehaviour<FinalState>();
    ASSERT_NE(final, nullptr);
    // The copy taken on entry still says Closing although the animator has moved on to Closed.
    EXPECT_TRUE(final->stateInfo.IsName("Closing"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
}

TEST(StateBehaviours, EachAnimatorHasItsOwnInstances) {
    animtest::Rig rig;
    std::vector<std::string> lines;
    auto controller = PopupController(&lines);
    Animator* a = rig.Attach(controller);
    Animator* b = rig.world.CreateObject("Other")->AddComponent<Animator>(controller);
    // Available before the first frame, for set-up code that subscribes to them.
    ASSERT_EQ(a->GetBehaviours<FinalState>().size(), 1u);
    ASSERT_EQ(b->GetBehaviours<FinalState>().size(), 1u);
    EXPECT_NE(a->GetBehaviour<FinalState>(), b->GetBehaviour<FinalState>());
    EXPECT_TRUE(a->GetBehaviours<Thrower>().empty());
    rig.Frames(1);
    // Both animators' recorders write to the same list, so the records inside each instance are
    // what tells them apart. Show starts false, so one frame enters Hidden and goes no further:
    // one record each.
    EXPECT_EQ(a->GetBehaviours<Recorder>()[0]->records.size(), 1u);
    EXPECT_EQ(b->GetBehaviours<Recorder>()[0]->records.size(), 1u);
}

TEST(StateBehaviours, ThrowingHookIsLoggedAndTheAnimatorGoesOn) {
    animtest::Rig rig;
    auto& log = rig.world.log().Captured();
    std::vector<std::string> lines;
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Idle");
    // The Recorder comes after the Thrower, so its "enter" line shows that an exception in one
    // behaviour does not keep the next from being called. The empty track path means the
    // animator's own object.
    c->AddState("Busy", 1.0f).AddBehaviour<Thrower>().AddBehaviour<Recorder>(&lines, "r")
        .Track("", animtest::SetValue(), 0.0f, 1.0f);
    c->AddTransition("Idle", "Busy").WhenTrigger("Go");
    Animator* animator = rig.Attach(c);
    rig.Frames(1);
    animator->SetTrigger("Go");
    rig.Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnStateEnter of Thrower (state 'Busy') on 'Card'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "enter broke"));
    EXPECT_EQ(lines, (std::vector<std::string>{"r enter Busy", "r update Busy"}));
    // Busy was entered at 0 in the second frame, and the third adds 0.1 s of its 1 s length: the
    // track from 0 to 1 stands at 0.1.
    EXPECT_NEAR(rig.cardProbe->value, 0.1f, 1e-5f);
}

// The owner destroys the animator's object from the final state's exit hook, now or at the end of
// the frame; under ASan any later touch of the animator or its behaviours would be caught.
TEST(StateBehaviours, ObjectDestroyedFromExitHook) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        animtest::Rig rig;
        std::vector<std::string> lines;
        auto c = PopupController(&lines);
        Animator* animator = rig.Attach(c);
        // The Ref turns empty when the object is destroyed, where the plain pointer in the rig
        // would dangle.
        engine::Ref<engine::GameObject> card(rig.card);
        int closed = 0;
        animator->GetBehaviour<FinalState>()->finalStateReached.AddListener([&] {
            ++closed;
            if (immediate) rig.world.DestroyImmediate(card.Get());
            else rig.world.Destroy(card.Get());
        });
        animator->SetBool("Show", true);
        // Opening, then Open with one update, as in the order test; the two frames after Show is
        // cleared enter Closing and leave it again.
        rig.Frames(4);
        animator->SetBool("Show", false);
        rig.Frames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(card);
        // With DestroyImmediate nothing after the exit hook ran: the recorder on the same state.
        EXPECT_EQ(lines.back(), immediate ? "r enter Closing" : "r exit Closing");
        // More frames after the object is gone must not reach the listener again.
        rig.Frames(2);
        EXPECT_EQ(closed, 1);
    }
}

// A behaviour that restarts another state from its own hook.
struct Redirect : engine::StateMachineBehaviour {
    explicit Redirect(std::string to) : to(std::move(to)) {}
    // Called while Bounce is still being entered, before the behaviours added after this one have
    // had their enter hook.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.Play(to); }
    std::string to;
};

TEST(StateBehaviours, PlayFromAHookWins) {
    animtest::Rig rig;
    std::vector<std::string> lines;
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Idle").AddBehaviour<Recorder>(&lines, "r");
    // Recorders stand on both sides of the Redirect. The first sees enter and exit; the "late" one
    // sees only the exit, because Play has already left the state when its turn to enter would
    // come. A behaviour's exit can therefore run without its enter.
    c->AddState("Bounce").AddBehaviour<Recorder>(&lines, "r").AddBehaviour<Redirect>("Landing")
        .AddBehaviour<Recorder>(&lines, "late");
    c->AddState("Landing", 1.0f).AddBehaviour<Recorder>(&lines, "r").Track("", animtest::SetValue(), 0.5f, 1.0f);
    c->AddTransition("Idle", "Bounce").WhenTrigger("Go");
    Animator* animator = rig.Attach(c);
    rig.Frames(1);
    animator->SetTrigger("Go");
    rig.Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"r enter Idle", "r exit Idle", "r enter Bounce", "r exit Bounce",
                                               "late exit Bounce", "r enter Landing"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Landing"));
    // Landing is entered at time 0 and its pose written in the same frame, so the value is the
    // track's start, 0.5.
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 0.5f);
}

}  // namespace

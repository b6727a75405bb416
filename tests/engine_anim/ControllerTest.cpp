/*
 * Checks what an AnimatorController promises before any animation runs: name hashes that stay
 * fixed, mistakes reported by the very call that makes them, and a default state that can be
 * queried at once. Only the last test attaches a controller to an object and steps frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "AnimTestSupport.h"

using engine::Animator;
using engine::AnimatorCompare;
using engine::AnimatorController;

namespace {

// Identifiers are kept in statics and may be written down: they must never change.
TEST(AnimatorHash, StableAndDistinct) {
    // Evaluated by the compiler, so a changed hash stops the build. The result is signed, and
    // negative values such as the one for "Base Layer.Idle" are normal.
    static_assert(Animator::StringToHash("Show") == 695479900);
    EXPECT_EQ(Animator::StringToHash("Drop"), 277161132);
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), -853148385);
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("show"));
    // A string put together at run time must hash like the literal.
    EXPECT_EQ(Animator::StringToHash(std::string("Sh") + "ow"), Animator::StringToHash("Show"));
}

TEST(AnimatorController, MistakesThrowWhileBuilding) {
    // One mistake per row, made on a controller that already has the bool Show, the integer Count
    // and the state Idle; message is a fragment the exception text must contain.
    struct Row {
        const char* name;
        std::function<void(AnimatorController&)> build;
        const char* message;
    };
    const Row rows[] = {
        {"duplicate state", [](AnimatorController& c) { c.AddState("Idle"); }, "'Idle' is added twice"},
        {"negative length", [](AnimatorController& c) { c.AddState("Bad", -1.0f); }, "length"},
        {"unknown source", [](AnimatorController& c) { c.AddTransition("Nowhere", "Idle"); }, "'Nowhere' does not exist"},
        {"unknown default", [](AnimatorController& c) { c.SetDefaultState("Nowhere"); }, "'Nowhere' does not exist"},
        {"undeclared parameter", [](AnimatorController& c) { c.AddTransition("Idle", "Idle").WhenBool("Shwo", true); },
         "transition Idle -> Idle: no parameter 'Shwo' is declared"},
        {"wrong type", [](AnimatorController& c) { c.AddAnyStateTransition("Idle").WhenTrigger("Show"); },
         "parameter 'Show' is of type bool, not trigger"},
        {"int compared as float",
         [](AnimatorController& c) { c.AddTransition("Idle", "Idle").WhenFloat("Count", AnimatorCompare::Less, 1); },
         "not float"},
        {"speed parameter not a float", [](AnimatorController& c) { c.AddState("Fast").SpeedParameter("Show"); },
         "speed of state 'Fast'"},
        {"duplicate parameter", [](AnimatorController& c) { c.AddTrigger("Show"); }, "declared twice"},
        {"keys backwards",
         [](AnimatorController& c) { c.AddState("Fade", 1).Track("", animtest::SetValue(), {{0.5f, 1}, {0.2f, 0}}); },
         "backwards"},
        {"no keys", [](AnimatorController& c) { c.AddState("Fade", 1).Track("", animtest::SetValue(), {}); },
         "no keyframes"},
        {"no setter", [](AnimatorController& c) { c.AddState("Fade", 1).Track("", engine::PropertySetter<float>{}, 0, 1); },
         "no property setter"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Built anew for each row, so one row's half-made states cannot affect the next.
        AnimatorController c;
        c.AddBool("Show").AddInteger("Count");
        c.AddState("Idle");
        // Caught by hand rather than with EXPECT_THROW so that the text can be searched too. Any
        // other exception type leaves the loop and fails the test.
        try {
            r.build(c);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, DefaultStateAndLookup) {
    animtest::Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A");
    c->AddState("B", 2.0f).Tag("Start");
    // B is added second, so reporting it proves the call took effect.
    c->SetDefaultState("B");
    Animator* animator = rig.Attach(c);
    // Before the first frame the default state is reported, at its start.
    auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_TRUE(info.IsTag("Start"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("A")));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.A")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("C")));
    // Layer 0 is the only one here.
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);
    rig.Frames(2);
    // The first frame only enters B at 0; the second adds 0.1 s of its 2 s length, giving 0.05.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f, 1e-5f);
}

}  // namespace

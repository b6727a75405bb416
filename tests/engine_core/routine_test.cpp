/*
 * Drives coroutine routines frame by frame and checks when they resume, what ends them and how
 * long a front-end may sleep before the next is due. The routines belong to one Runner and write
 * to a journal the fixture owns, so the order of entries is the order in which the frame ran
 * things. A start runs the routine at once up to its first wait; from there on it moves only
 * inside World::Step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"

using engine::AsyncOp;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitEndOfFrame;
using engine::WaitSeconds;
using engine::World;
using Journal = std::vector<std::string>;

namespace {
constexpr float kFrame = 0.1f;

struct Runner : engine::Component {
    Journal* j = nullptr;
    // Shared by every routine on this component, so two tickers number their entries in one common
    // sequence.
    int ticks = 0;

    // The name is taken by value because the coroutine outlives the call: a reference to a
    // caller's temporary would dangle after the first wait.
    Routine Ticker(float seconds, std::string name) {
        while (true) {
            co_await WaitSeconds(seconds);
            ++ticks;
            j->push_back(name + std::to_string(ticks));
        }
    }
    Routine Steps() {
        j->push_back("step0");
        co_await NextFrame();
        j->push_back("step1");
        co_await WaitEndOfFrame();
        j->push_back("end of frame");
    }
    // Unlike NextFrame, this wait resumes in frames that run anyway and does not make
    // SecondsUntilDue ask for one.
    Routine Watcher() {
        for (;;) {
            co_await engine::WatchNextFrame{};
            ++ticks;
        }
    }
    // Copies of an AsyncOp share one state, so the op held here sees a completion made through
    // another copy.
    Routine Waiter(AsyncOp<int> op) {
        co_await engine::Await(op);
        j->push_back("got " + std::to_string(op.Result()));
    }
    Routine Thrower() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine SelfDestruct() {
        co_await NextFrame();
        world().DestroyImmediate(&gameObject());
        j->push_back("still running after destroy");
        co_await NextFrame();
        j->push_back("never");
    }
    void Update() override { j->push_back("update"); }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().Captured();
        go = world.CreateObject("Runner");
        runner = go->AddComponent<Runner>();
        runner->j = &j;
        world.Step(kFrame);  // start it
        j.clear();
    }
    // Declared before world and so destroyed after it, which keeps the runner's pointer good while
    // the world is torn down.
    Journal j;
    World world;
    GameObject* go = nullptr;
    Runner* runner = nullptr;
};
}  // namespace

// One frame carries everything after step0: NextFrame resumes after Update, and the end-of-frame
// wait begun there is met in that same frame.
TEST_F(Routines, StartRunsToFirstWaitThenResumesAfterUpdateAndAtEndOfFrame) {
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(j, (Journal{"step0"}));
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"step0", "update", "step1", "end of frame"}));
    EXPECT_EQ(world.routineCount(), 0u);
}

// With 0.1 s frames a 0.25 s wait ends in the third frame. The 50 frames at scale zero add no game
// time, so the second tick comes only with the three frames after them.
TEST_F(Routines, WaitSecondsFollowsGameTimeAndStandsStillAtTimeScaleZero) {
    runner->StartRoutine(runner->Ticker(0.25f, "t"));
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // 0.3 s
    EXPECT_EQ(runner->ticks, 1);
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 50; ++i) world.Step(kFrame);
    EXPECT_EQ(runner->ticks, 1);
    world.time().timeScale = 1.0f;
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // 0.6 s of game time in all
    EXPECT_EQ(runner->ticks, 2);
}

TEST_F(Routines, SeveralRunSideBySide) {
    runner->StartRoutine(runner->Ticker(0.1f, "fast"));
    runner->StartRoutine(runner->Ticker(0.2f, "slow"));
    for (int i = 0; i < 4; ++i) world.Step(kFrame);
    auto count = [&](const std::string& prefix) {
        return std::count_if(j.begin(), j.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    // Over 0.4 s the fast ticker fires four times and the slow one twice.
    EXPECT_EQ(count("fast") + count("slow"), 6);
    EXPECT_EQ(world.routineCount(), 2u);
}

TEST_F(Routines, EndWithTheirObjectAndOnDeactivationButNotWhenTheComponentIsDisabled) {
    runner->StartRoutine(runner->Ticker(0.1f, "t"));
    // Disabling the component leaves its routines running, hence the tick; deactivating the object
    // ends them at once, without a Step.
    runner->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(runner->ticks, 1);
    go->SetActive(false);
    EXPECT_EQ(world.routineCount(), 0u);
    go->SetActive(true);
    runner->SetEnabled(true);
    runner->StartRoutine(runner->Ticker(0.1f, "t"));
    world.Destroy(go);
    world.Step(kFrame);
    EXPECT_EQ(world.routineCount(), 0u);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectStopsAtItsNextWait) {
    runner->StartRoutine(runner->SelfDestruct());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "still running after destroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "never"), 0);
}

TEST_F(Routines, AwaitResumesInTheFrameAfterCompletion) {
    AsyncOp<int> op;
    runner->StartRoutine(runner->Waiter(op));
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "got 7"), 0);
    // Posted work runs inside the next Step, early enough for the waiter to resume in that same
    // Step.
    world.mainThread().Post([op]() mutable { op.Complete(7); });
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "got 7"), 1);
    j.clear();
    runner->StartRoutine(runner->Waiter(AsyncOp<int>::Completed(3)));  // already done: no wait
    EXPECT_EQ(j, (Journal{"got 3"}));
}

TEST_F(Routines, AnExceptionIsLoggedWithTheComponentAndOthersGoOn) {
    runner->StartRoutine(runner->Thrower());
    runner->StartRoutine(runner->Ticker(0.1f, "t"));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(world.log().Captured().Contains(engine::LogLevel::Error, "routine of Runner on 'Runner': routine failed"));
    EXPECT_EQ(runner->ticks, 2);
}

TEST_F(Routines, StopRoutineEndsJustThatOne) {
    auto id = runner->StartRoutine(runner->Ticker(0.1f, "a"));
    runner->StartRoutine(runner->Ticker(0.1f, "b"));
    // Stopped before its first tick, so "a" never raises the shared counter and the other's first
    // entry is "b1".
    runner->StopRoutine(id);
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"update", "b1"}));
}

// What a sleeping front-end may wait for: the nearest routine wait in real time, nothing while
// the game is paused, the next frame for frame waits, operations and posted work.
TEST_F(Routines, SecondsUntilDueFollowsTheNearestWaitThroughTheTimeScale) {
    constexpr double never = std::numeric_limits<double>::infinity();
    runner->StartRoutine(runner->Watcher());
    world.Step(kFrame);
    EXPECT_EQ(runner->ticks, 1) << "a watcher looks every frame that runs";
    EXPECT_EQ(world.SecondsUntilDue(), never) << "but asks for none: nothing scheduled";

    runner->StartRoutine(runner->Ticker(1.0f, "slow"));
    runner->StartRoutine(runner->Ticker(0.5f, "fast"));
    EXPECT_NEAR(world.SecondsUntilDue(), 0.5, 1e-6);
    world.time().timeScale = 0.5f;
    EXPECT_NEAR(world.SecondsUntilDue(), 1.0, 1e-6) << "half speed: twice the real time";
    world.time().timeScale = 0.0f;
    EXPECT_EQ(world.SecondsUntilDue(), never) << "a pause schedules nothing";
    world.time().timeScale = 1.0f;

    // Each frame takes 0.1 s off the 0.5 s wait: 0.4 s remain here, so the 0.25 s request is
    // nearer. After the next Step the request is gone and 0.3 s of the wait remain.
    world.Step(kFrame);
    world.WakeAfter(0.25);
    EXPECT_NEAR(world.SecondsUntilDue(), 0.25, 1e-6) << "a component's request counts";
    world.Step(kFrame);
    EXPECT_NEAR(world.SecondsUntilDue(), 0.3, 1e-6) << "a request holds for its frame only";

    world.mainThread().Post([] {});
    EXPECT_EQ(world.SecondsUntilDue(), 0.0);
    world.Step(kFrame);
    engine::AsyncOp<int> op;
    runner->StartRoutine(runner->Waiter(op));
    EXPECT_EQ(world.SecondsUntilDue(), 0.0) << "an operation may complete in any frame";
    op.Complete(7);
    world.Step(kFrame);
    // Steps stops at NextFrame, which is due at once, although the fast ticker still has about 0.1
    // s to wait.
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(world.SecondsUntilDue(), 0.0);
}

#include <gtest/gtest.h>

#include <limits>

#include "AnimTestSupport.h"
#include "engine/anim/Ease.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Color;
using engine::Ease;
using engine::Keyframe;
using engine::Vector2;

namespace {

TEST(Ease, EndsAreFixedAndShapesDiffer) {
    struct Row {
        Ease ease;
        float atHalf;
    };
    const Row rows[] = {{Ease::Linear, 0.5f},  {Ease::In, 0.25f},          {Ease::Out, 0.75f},
                        {Ease::InOut, 0.5f},   {Ease::BackIn, -0.0876975f}, {Ease::BackOut, 1.0876975f},
                        {Ease::Hold, 0.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.ease));
        EXPECT_FLOAT_EQ(engine::ApplyEase(r.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::ApplyEase(r.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::ApplyEase(r.ease, 0.5f), r.atHalf, 1e-5f);
        EXPECT_FLOAT_EQ(engine::ApplyEase(r.ease, -2.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::ApplyEase(r.ease, 3.0f), 1.0f);
    }
}

// "Pop" (0.4 s): the card's value 0 -> 1 linear, the title's position through three keys, the
// card's colour from black to white easing in.
struct TrackFixture : ::testing::Test {
    animtest::Rig rig;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Animator* animator = nullptr;

    void SetUp() override {
        controller->AddFloat("Rate", 1.0f);
        controller->AddState("Rest");
        controller->AddState("Pop", 0.4f)
            .Track("", animtest::SetValue(), 0.0f, 1.0f)
            .Track("Panel/Title", animtest::SetPosition(),
                   {{0.0f, {0, 0}}, {0.2f, {10, 20}}, {0.3f, {10, 20}, Ease::Hold}, {0.4f, {0, 0}, Ease::Out}})
            .Track("", animtest::SetColor(), Color::Black(), Color::White(), Ease::In);
        animator = rig.Attach(controller);
        rig.Frames(1);
    }
};

TEST_F(TrackFixture, ValuesAtKnownTimes) {
    animator->Play("Pop");
    // Play writes the pose at once.
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 0.0f);
    EXPECT_EQ(rig.titleProbe->position, Vector2(0, 0));

    rig.Frames(1);  // 0.1 s
    EXPECT_NEAR(rig.cardProbe->value, 0.25f, 1e-5f);
    EXPECT_NEAR(rig.titleProbe->position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(rig.titleProbe->position.y, 10.0f, 1e-4f);
    EXPECT_NEAR(rig.cardProbe->color.r, 0.0625f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.cardProbe->color.a, 1.0f);

    rig.Frames(2);  // 0.3 s: the hold key keeps the earlier value up to its own time
    EXPECT_NEAR(rig.cardProbe->value, 0.75f, 1e-5f);
    EXPECT_NEAR(rig.titleProbe->position.x, 10.0f, 1e-4f);

    rig.Frames(1);  // 0.4 s: the end
    EXPECT_NEAR(rig.cardProbe->value, 1.0f, 1e-5f);
    EXPECT_NEAR(rig.titleProbe->position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.cardProbe->color.g, 1.0f, 1e-5f);

    rig.Frames(3);  // a state that does not loop holds its last pose
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 1.0f);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f);
}

TEST_F(TrackFixture, PlayAtANormalisedTime) {
    animator->Play("Pop", 0.5f);
    EXPECT_NEAR(rig.cardProbe->value, 0.5f, 1e-5f);
    EXPECT_NEAR(rig.titleProbe->position.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

TEST_F(TrackFixture, SpeedsMultiply) {
    animator->speed = 2.0f;
    animator->Play("Pop");
    rig.Frames(1);
    EXPECT_NEAR(rig.cardProbe->value, 0.5f, 1e-5f);
}

TEST_F(TrackFixture, TimeScaleZeroFreezesUnlessUnscaled) {
    animator->Play("Pop");
    rig.Frames(1);
    rig.world.time().timeScale = 0.0f;
    rig.Frames(5);
    EXPECT_NEAR(rig.cardProbe->value, 0.25f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);

    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    rig.Frames(1);
    EXPECT_NEAR(rig.cardProbe->value, 0.5f, 1e-5f);
}

// A slow animation drawn in steps: the frames between two steps write the same values (nothing to
// draw, so an idle front-end may sleep through them), and the state's end is still reached.
TEST_F(TrackFixture, AWakeIntervalWritesInStepsAndAsksForTheNextOne) {
    animator->wakeInterval = 0.25f;
    animator->Play("Pop");
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 0.0f);
    EXPECT_NEAR(rig.world.SecondsUntilDue(), 0.25, 1e-6);
    rig.Frames(2);
    EXPECT_NEAR(rig.cardProbe->value, 0.625f, 1e-5f);
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 1.0f);
}

TEST_F(TrackFixture, DisabledAnimatorStandsStill) {
    animator->Play("Pop");
    animator->SetEnabled(false);
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.cardProbe->value, 0.0f);
    animator->SetEnabled(true);
    rig.Frames(1);
    EXPECT_NEAR(rig.cardProbe->value, 0.25f, 1e-5f);
}

// A front-end that sleeps while the screen stands still is kept awake by a playing state, its
// held key included, and let go once the state has played out or the game is paused.
TEST_F(TrackFixture, APlayingStateKeepsTheFramesComingUntilItEnds) {
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rig.world.SecondsUntilDue(), never) << "resting: nothing to animate";
    animator->Play("Pop");
    for (int frame = 1; frame <= 3; ++frame) {
        rig.world.Step(0.1f);
        EXPECT_EQ(rig.world.SecondsUntilDue(), 0.0) << "frame " << frame << " of the state";
    }
    rig.world.time().timeScale = 0.0f;
    rig.world.Step(0.1f);
    EXPECT_EQ(rig.world.SecondsUntilDue(), never) << "paused: the state stands still";
    rig.world.time().timeScale = 1.0f;
    rig.Frames(2);
    EXPECT_EQ(rig.world.SecondsUntilDue(), never) << "played out: it holds its last values";
}

TEST(Tracks, LoopWrapsAndSpeedParameterScales) {
    animtest::Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Rate", 1.0f);
    c->AddState("Pulse", 0.4f).Loop().Speed(0.5f).SpeedParameter("Rate").Track("", animtest::SetValue(), 0.0f, 4.0f);
    Animator* animator = rig.Attach(c);
    rig.Frames(1);  // entered at 0
    animator->SetFloat("Rate", 4.0f);  // 0.5 x 4: two seconds of state per second
    rig.Frames(3);                    // 0.6 s into the state: 0.2 s into the second pass
    EXPECT_NEAR(rig.cardProbe->value, 2.0f, 1e-4f);
    auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 4.0f);
    EXPECT_TRUE(info.loop);
}

TEST(Tracks, BackOutOvershootsThenSettles) {
    animtest::Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", 0.4f).Track("Panel", [](engine::GameObject& go, float v) {
        go.GetChild(0)->GetComponent<animtest::Probe>()->value = v;
    }, 0.0f, 1.0f, Ease::BackOut);
    rig.Attach(c);
    float peak = 0.0f;
    for (int i = 0; i < 6; ++i) {
        rig.Frames(1);
        peak = std::max(peak, rig.titleProbe->value);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(rig.titleProbe->value, 1.0f);
}

TEST(Tracks, MissingTargetWarnsOnceAndOtherTracksRun) {
    animtest::Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", 1.0f)
        .Track("Panel/Gone", animtest::SetValue(), 0.0f, 1.0f)
        .Track("", [](engine::GameObject&, float) { throw std::runtime_error("setter broke"); }, 0.0f, 1.0f)
        .Track("", animtest::SetValue(), 0.0f, 1.0f);
    auto& log = rig.world.log().Captured();
    rig.Attach(c);
    rig.Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Panel/Gone', which does not exist"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "setter broke"));
    EXPECT_NEAR(rig.cardProbe->value, 0.2f, 1e-5f);
}

}  // namespace

namespace {

// A loop with a time limit plays for that long in its own time, then rests at the rest pose or
// where it stands, draws nothing more and asks for no frame; a restart moves it on again.
TEST(Tracks, APlayLimitBringsALoopToRestUntilItIsRestarted) {
    constexpr double never = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        float restTime;
        float restValue;      // written on coming to rest (in steps of the wake interval)
        float restStateTime;  // where the state stands then
    };
    for (const Case& c : {Case{"where it stands", -1.0f, 0.75f, 1.95f}, Case{"at a rest pose", 0.25f, 0.25f, 0.25f}}) {
        SCOPED_TRACE(c.name);
        animtest::Rig rig;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Drift", 1.0f).Loop().Track("", animtest::SetValue(), 0.0f, 1.0f);
        Animator* animator = rig.Attach(controller);
        animator->playLimit = 1.9f;
        animator->restTime = c.restTime;
        animator->wakeInterval = 0.25f;
        rig.Frames(8, 0.25f);  // entered, then 1.75 s of play
        EXPECT_FALSE(animator->resting());
        EXPECT_NEAR(rig.world.SecondsUntilDue(), 0.15, 1e-5) << "the rest is due before the next wake step";
        rig.world.Step(0.2f);
        EXPECT_TRUE(animator->resting());
        EXPECT_NEAR(rig.cardProbe->value, c.restValue, 1e-5f);
        rig.cardProbe->value = -1.0f;
        rig.Frames(10, 0.25f);
        EXPECT_EQ(rig.world.SecondsUntilDue(), never);
        EXPECT_FLOAT_EQ(rig.cardProbe->value, -1.0f) << "resting, it writes nothing";

        animator->RestartPlayLimit();
        rig.world.Step(0.25f);
        EXPECT_FALSE(animator->resting());
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.restStateTime + 0.25f, 1e-4f)
            << "on from where it rested";
        EXPECT_LT(rig.world.SecondsUntilDue(), never);
        // Paused game time does not count towards a limit in game time.
        rig.world.time().timeScale = 0.0f;
        rig.Frames(20, 0.25f);
        EXPECT_FALSE(animator->resting());
        rig.world.time().timeScale = 1.0f;
        rig.Frames(6, 0.25f);
        EXPECT_FALSE(animator->resting());
        rig.world.Step(0.25f);
        EXPECT_TRUE(animator->resting());
        // Playing a state is a new start too.
        animator->Play("Drift");
        rig.world.Step(0.25f);
        EXPECT_FALSE(animator->resting());
        EXPECT_NEAR(rig.cardProbe->value, 0.25f, 1e-5f);
    }
}

}  // namespace

/*
 * Checks that a scene load asked for during a frame takes place only when that frame's updates are
 * over, what survives it, and that a per-world static starts afresh with a new World. The fixture
 * registers two scenes whose builders fill the world, loads the first at once and runs a frame.
 * The load tests then request a scene, step the world and look at the journal, the active scene
 * and the objects left.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/WorldStatic.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using Journal = std::vector<std::string>;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Requests a scene load from Update and then keeps working in the same handler.
struct Loader : engine::Component {
    std::string target;
    Journal* j = nullptr;
    void Update() override {
        if (target.empty()) return;
        world().scenes().LoadScene(target);
        j->push_back("after request, scene is " + world().scenes().activeSceneName());
        // Cleared so that the request is made once and not again in every later frame.
        target.clear();
    }
};
}  // namespace

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().Captured();
        world.scenes().Register("First", [this](World& w) {
            AddRecorder(w.CreateObject("Plain"), j, "Plain");
            GameObject* keep = w.CreateObject("Keeper");
            AddRecorder(keep, j, "Keeper");
            keep->MarkPersistent();
            // Points into the scene just built: once another scene is loaded the Loader is
            // destroyed and this pointer must not be used.
            loader = w.CreateObject("Loader")->AddComponent<Loader>();
            loader->j = &j;
        });
        world.scenes().Register("Second", [this](World& w) { AddRecorder(w.CreateObject("New"), j, "New"); });
        world.LoadSceneNow("First");
        world.Step(kFrame);
        j.clear();
    }
    // Outlives world, whose recorders may still write to it while they are destroyed.
    Journal j;
    World world;
    Loader* loader = nullptr;
};

// The old scene goes before the new one is built, all within the Step that made the request;
// New.Start waits for the next frame.
TEST_F(SceneLoad, TakesEffectAfterTheFrameAndKeepsPersistentObjects) {
    loader->target = "Second";
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"Plain.Update", "Keeper.Update", "after request, scene is First", "Plain.OnDisable",
                          "Plain.OnDestroy", "New.Awake", "New.OnEnable"}));
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    EXPECT_EQ(world.Find("Plain"), nullptr);
    EXPECT_EQ(world.Find("Loader"), nullptr);
    ASSERT_NE(world.Find("Keeper"), nullptr);
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"New.Start", "Keeper.Update", "New.Update"}));
}

TEST_F(SceneLoad, ByBuildIndex) {
    // Indices follow the order of registration from zero, so 1 is "Second".
    world.scenes().LoadScene(1);
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

TEST_F(SceneLoad, UnknownNameOrIndexIsLoggedAndChangesNothing) {
    world.scenes().LoadScene("Nowhere");
    world.scenes().LoadScene(7);
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    EXPECT_NE(world.Find("Plain"), nullptr);
    EXPECT_EQ(world.log().Captured().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(world.log().Captured().Contains("Nowhere"));
}

TEST_F(SceneLoad, ReloadingTheSameSceneRebuildsIt) {
    world.scenes().LoadScene("First");
    world.Step(kFrame);
    EXPECT_NE(world.Find("Plain"), nullptr);
    // A new Plain, the old Keeper and the scene's fresh Keeper: removing such copies is the
    // single-instance components' business, not the scene manager's.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);
}

struct Counter : engine::Component {
    // Static, so it outlives any one World: the first counts to 2, as Awake runs within
    // AddComponent, and creating the next sets it back to 0.
    static inline engine::WorldStatic<int> created;
    void Awake() override { ++created.Get(); }
};

TEST(WorldStaticState, ResetsWhenANewWorldIsCreated) {
    {
        World world;
        world.CreateObject("a")->AddComponent<Counter>();
        world.CreateObject("b")->AddComponent<Counter>();
        EXPECT_EQ(Counter::created.Get(), 2);
    }
    World fresh;
    EXPECT_EQ(Counter::created.Get(), 0);
}

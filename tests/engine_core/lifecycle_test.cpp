/*
 * Pins down when a world calls a component's hooks, and what lookups and references see in
 * between. Most tests build a small hierarchy of Recorder components, drive the world with Step or
 * a direct call, and compare the shared journal with the exact sequence of calls. The journal is
 * cleared between phases, so each comparison covers one phase. It is declared before the world,
 * because the world's destructor still makes components write to it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Prefab.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds objects A (with child B) inside a build scope, as a scene builder does.
void BuildPair(World& world, Journal& j, bool childActive = true) {
    // Awake and OnEnable are held back until this scope ends, when the function returns, so the
    // journal and labels are set by then.
    World::BuildScope scope(world);
    GameObject* a = world.CreateObject("A");
    AddRecorder(a, j, "A");
    GameObject* b = world.CreateObject("B", a);
    // Switched off before the scope ends, so an inactive B gets neither Awake nor OnEnable from
    // the build.
    b->SetActive(childActive);
    AddRecorder(b, j, "B");
}

}  // namespace

TEST(Lifecycle, SceneObjectsAwakeAndEnableOnBuildThenStartNextFrame) {
    Journal j;
    World world;
    world.scenes().Register("S", [&](World& w) { BuildPair(w, j); });
    world.LoadSceneNow("S");
    // Parent before child, and an object's Awake and OnEnable both come before the next object's
    // Awake.
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    j.clear();
    world.Step(kFrame);
    // The Starts of both objects run before the first Update.
    EXPECT_EQ(j, (Journal{"A.Start", "B.Start", "A.Update", "B.Update"}));
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"A.Update", "B.Update"}));
}

TEST(Lifecycle, BuildDefersAwakeUntilTheBuilderHasSetFields) {
    Journal j;
    World world;
    struct Reader : engine::Component {
        int field = 0;
        // Stays -1 if Awake never ran and becomes 0 if it ran before the field was set, so the two
        // failures can be told apart.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    Reader* r = nullptr;
    {
        World::BuildScope scope(world);
        r = world.CreateObject("R")->AddComponent<Reader>();
        r->field = 42;
    }
    EXPECT_EQ(r->seenInAwake, 42);
}

TEST(Lifecycle, InactiveChildAwakesWhenFirstActivated) {
    Journal j;
    World world;
    BuildPair(world, j, /*childActive=*/false);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
    world.Step(kFrame);
    j.clear();
    world.Find("A")->Find("B")->SetActive(true);
    EXPECT_EQ(j, (Journal{"B.Awake", "B.OnEnable"}));
    j.clear();
    world.Step(kFrame);
    // B starts ahead of A's Update although A comes first in the hierarchy: pending Starts are
    // dealt with before any Update of the frame.
    EXPECT_EQ(j, (Journal{"B.Start", "A.Update", "B.Update"}));
    j.clear();
    world.Find("A")->SetActive(false);
    EXPECT_EQ(j, (Journal{"A.OnDisable", "B.OnDisable"}));
    j.clear();
    world.Step(kFrame);
    EXPECT_TRUE(j.empty());
    // Lookup by name passes over inactive objects, so A cannot be found this way to switch it on
    // again.
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST(Lifecycle, ComponentDisabledGetsNoUpdateAndNoStartUntilEnabled) {
    Journal j;
    World world;
    Recorder* r = nullptr;
    {
        World::BuildScope scope(world);
        r = AddRecorder(world.CreateObject("A"), j, "A");
    }
    // Disabled after Awake but before its first frame. The Start is not used up; it comes in the
    // first frame after enabling.
    r->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    j.clear();
    r->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"A.OnEnable", "A.Start", "A.Update"}));
}

TEST(Lifecycle, PrefabBuiltDuringAFrameIsAwakeOnReturnAndStartsNextFrame) {
    Journal j;
    World world;
    engine::Prefab<Recorder> prefab([&](World& w, GameObject* parent) {
        GameObject* root = w.CreateObject("Card", parent);
        Recorder* r = AddRecorder(root, j, "Card");
        AddRecorder(w.CreateObject("Label", root), j, "Label");
        return r;
    });
    struct Spawner : engine::Component {
        engine::Prefab<Recorder>* prefab = nullptr;
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            // Set before the instantiation, so only one card is made and the second frame shows
            // nothing but its Start and Update.
            done = true;
            Recorder* r = prefab->Instantiate(&gameObject());
            j->push_back(r->IsAlive() ? "returned" : "dead");
        }
    };
    auto s = world.CreateObject("Spawner")->AddComponent<Spawner>();
    s->prefab = &prefab;
    s->j = &j;
    world.Step(kFrame);
    // "returned" comes last, so Awake and OnEnable ran inside Instantiate. No Start or Update of
    // the new objects follows in this frame.
    EXPECT_EQ(j, (Journal{"Card.Awake", "Card.OnEnable", "Label.Awake", "Label.OnEnable", "returned"}));
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"Card.Start", "Label.Start", "Card.Update", "Label.Update"}));
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsTurnFalse) {
    Journal j;
    World world;
    BuildPair(world, j);
    world.Step(kFrame);
    j.clear();
    GameObject* a = world.Find("A");
    Ref<GameObject> refA(a);
    // Refers to a component on the child, to show that destroying A also clears references further
    // down the tree.
    Ref<Recorder> refB(a->Find("B")->GetComponent<Recorder>());

    struct Killer : engine::Component {
        GameObject* target = nullptr;
        Journal* j = nullptr;
        void Update() override {
            world().Destroy(target);
            j->push_back(target->IsAlive() ? "still alive" : "gone");
        }
    };
    auto k = world.CreateObject("K")->AddComponent<Killer>();
    k->target = a;
    k->j = &j;
    world.Step(kFrame);  // Killer starts
    // The target is still alive right after Destroy, and its hooks run once the Updates are done.
    // A's object is finished, OnDisable and then OnDestroy, before B's begins.
    EXPECT_EQ(j, (Journal{"A.Update", "B.Update", "still alive", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(refB == nullptr);
    EXPECT_EQ(refB.Get(), nullptr);
    EXPECT_THROW((void)refB->label, engine::MissingReferenceError);
    // Its Update would go on using the raw pointer to the destroyed object, so it has to be off
    // before the next step.
    k->SetEnabled(false);
    j.clear();
    world.Step(kFrame);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DestroyImmediateRunsDisableThenDestroyAtOnce) {
    Journal j;
    World world;
    auto r = AddRecorder(world.CreateObject("A"), j, "A");
    Ref<Recorder> ref(r);
    // Drops whatever was recorded during creation, so the list below holds the destruction alone.
    j.clear();
    world.DestroyImmediate(r);
    EXPECT_EQ(j, (Journal{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    ASSERT_NE(world.Find("A"), nullptr);  // only the component went
    EXPECT_EQ(world.Find("A")->GetComponent<Recorder>(), nullptr);
    world.DestroyImmediate(r);  // twice is harmless
    world.Step(kFrame);
}

TEST(Lifecycle, RefsCompareByIdentityAndConvert) {
    Journal j;
    World world;
    auto r1 = AddRecorder(world.CreateObject("A"), j, "A");
    auto r2 = AddRecorder(world.CreateObject("B"), j, "B");
    Ref<Recorder> a(r1), a2(r1), b(r2);
    // A reference converts to its base type implicitly, while the way back needs RefCast.
    Ref<engine::Component> base = a;
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(base == a);
    EXPECT_EQ(engine::RefCast<Recorder>(base).Get(), r1);
    Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
}

TEST(Lifecycle, FindWithTagReturnsActiveObjectsOnly) {
    World world;
    GameObject* a = world.CreateObject("A");
    a->SetTag("DHS");
    GameObject* b = world.CreateObject("B");
    b->SetTag("DHS");
    GameObject* c = world.CreateObject("C", b);
    // C is active itself but sits under B, so switching B off hides both from the tag search.
    c->SetTag("DHS");
    b->SetActive(false);
    EXPECT_EQ(world.FindWithTag("DHS"), a);
    EXPECT_EQ(world.FindGameObjectsWithTag("DHS"), std::vector<GameObject*>{a});
    b->SetActive(true);
    // Once B is back on, the results come in hierarchy order, with C after its parent.
    EXPECT_EQ(world.FindGameObjectsWithTag("DHS"), (std::vector<GameObject*>{a, b, c}));
    EXPECT_EQ(world.FindWithTag("None"), nullptr);
}

TEST(Lifecycle, ComponentsInChildrenSkipInactiveUnlessAsked) {
    Journal j;
    World world;
    BuildPair(world, j, false);
    GameObject* a = world.Find("A");
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->label, "A");
}

TEST(Lifecycle, ReparentingAndSiblingOrder) {
    World world;
    // Starts the capture now, so the refused SetParent further down is recorded.
    world.log().Captured();
    GameObject* p = world.CreateObject("P");
    GameObject* a = world.CreateObject("a", p);
    GameObject* b = world.CreateObject("b", p);
    GameObject* c = world.CreateObject("c", p);
    // The order becomes c, a, b, which puts a at index 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    b->SetParent(a);
    EXPECT_EQ(p->childCount(), 2u);
    EXPECT_EQ(b->Path(), "P/a/b");
    EXPECT_EQ(world.Find("P/a/b"), b);
    p->SetParent(b);  // under its own descendant: refused
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(world.log().Captured().Contains(engine::LogLevel::Error, "under itself"));
    p->SetActive(false);
    // b was inactive only through its ancestor P; its own flag is still on, so detaching it makes
    // it active.
    b->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    Journal j;
    World world;
    BuildPair(world, j, false);
    j.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(j, (Journal{"A.Pause", "A.Resume"}));
}

TEST(Lifecycle, ExceptionInACallbackIsLoggedWithTheComponentAndTheFrameGoesOn) {
    Journal j;
    World world;
    // Captured before the first step, so the errors of both frames are counted.
    auto& log = world.log().Captured();
    auto bad = AddRecorder(world.CreateObject("Bad"), j, "Bad");
    bad->throwInUpdate = true;
    AddRecorder(world.CreateObject("Good"), j, "Good");
    world.Step(kFrame);
    world.Step(kFrame);
    // Good was created after Bad, so its Update follows the throw in each frame. The two errors
    // below show that Bad is not switched off by its first failure.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Good.Update"), 2);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update of Recorder on 'Bad': boom"));
}

TEST(Lifecycle, ShutdownDestroysEverything) {
    Journal j;
    {
        World world;
        BuildPair(world, j);
        // A persistent object has to go down with the world too. It carries no recorder and adds
        // nothing to the journal.
        world.CreateObject("P")->MarkPersistent();
        j.clear();
    }
    EXPECT_EQ(j, (Journal{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

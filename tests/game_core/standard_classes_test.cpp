#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <set>

#include "engine/core/World.h"
#include "game/core/ListExtensionMethods.h"
#include "game/core/Singleton.h"
#include "game/core/VantreDebug.h"

using engine::World;
using VantreStandardClasses::ListExtensionMethods;
using VantreStandardClasses::Singleton;
using VantreStandardClasses::VantreDebug;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Manager : Singleton<Manager> {
    int work = 0;
};
struct Other : engine::Component {};

Manager* MakeManager(World& world, const char* name) {
    auto go = world.CreateObject(name);
    go->AddComponent<Other>();
    return go->AddComponent<Manager>();
}
}  // namespace

TEST(Singleton, InstanceBeforeAnyExistsIsNoneAndCreatesNothing) {
    World world;
    EXPECT_FALSE(Manager::Instance());
    EXPECT_FALSE(Manager::IsInitialized());
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST(Singleton, TheFirstStaysRegisteredAndALaterOneRemovesOnlyItsComponent) {
    World world;
    auto& log = world.log().Captured();
    Manager* first = MakeManager(world, "First");
    Manager* second = MakeManager(world, "Second");
    engine::Ref<Manager> secondRef(second);
    EXPECT_TRUE(Manager::Instance() == first);
    world.Step(kFrame);
    EXPECT_FALSE(secondRef);
    engine::GameObject* secondObject = world.Find("Second");
    ASSERT_NE(secondObject, nullptr);
    EXPECT_NE(secondObject->GetComponent<Other>(), nullptr);
    EXPECT_EQ(secondObject->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(Manager::Instance() == first);
    EXPECT_TRUE(log.entries.empty());
}

TEST(Singleton, DestroyingTheInstanceClearsItAndANewOneCanRegister) {
    World world;
    Manager* first = MakeManager(world, "First");
    world.DestroyImmediate(first);
    EXPECT_FALSE(Manager::IsInitialized());
    EXPECT_FALSE(Manager::Instance());
    Manager* next = MakeManager(world, "Next");
    EXPECT_TRUE(Manager::Instance() == next);
}

TEST(Singleton, DestroyingADuplicateLeavesTheRegistration) {
    World world;
    Manager* first = MakeManager(world, "First");
    Manager* dup = MakeManager(world, "Dup");
    world.DestroyImmediate(dup);
    EXPECT_TRUE(Manager::Instance() == first);
    EXPECT_TRUE(Manager::IsInitialized());
}

TEST(Singleton, RegistrationDoesNotOutliveItsWorld) {
    {
        World world;
        MakeManager(world, "First");
        EXPECT_TRUE(Manager::IsInitialized());
    }
    World fresh;
    EXPECT_FALSE(Manager::IsInitialized());
}

TEST(Shuffle, ShortListsStayAndDrawNothing) {
    engine::ScriptedRandom random;
    std::vector<int> empty;
    std::vector<int> one{7};
    ListExtensionMethods::Shuffle(empty, random);
    ListExtensionMethods::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(random.draws.empty());
}

TEST(Shuffle, DrawsFromIToNForEachStep) {
    struct Case {
        engine::ScriptedRandom::Fallback rule;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{engine::ScriptedRandom::Fallback::Lower, {"a", "b", "c"}},
                          Case{engine::ScriptedRandom::Fallback::UpperMinusOne, {"c", "a", "b"}}}) {
        engine::ScriptedRandom random;
        random.SetFallback(c.rule);
        std::vector<std::string> list{"a", "b", "c"};
        ListExtensionMethods::Shuffle(list, random);
        EXPECT_EQ(list, c.expected);
        ASSERT_EQ(random.draws.size(), 2u);
        EXPECT_EQ(random.draws[0].minInclusive, 0);
        EXPECT_EQ(random.draws[0].maxExclusive, 3);
        EXPECT_EQ(random.draws[1].minInclusive, 1);
        EXPECT_EQ(random.draws[1].maxExclusive, 3);
    }
}

TEST(Shuffle, KeepsEveryElementOnceAndUsesTheWorldsSource) {
    World world;
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    auto* random = scripted.get();
    random->PushInts({4, 1, 9, 3, 7, 5, 8, 7, 9});
    world.SetRandom(std::move(scripted));
    std::array<int, 10> list{};
    std::iota(list.begin(), list.end(), 0);
    ListExtensionMethods::Shuffle(list);
    EXPECT_EQ(random->draws.size(), 9u);
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), 10u);
    // Each draw picked the element that lands at position i.
    std::array<int, 10> replay{};
    std::iota(replay.begin(), replay.end(), 0);
    for (std::size_t i = 0; i < random->draws.size(); ++i) std::swap(replay[i], replay[random->draws[i].result]);
    EXPECT_EQ(list, replay);
}

TEST(VantreDebug, EveryOperationIsSilentWhateverTheArguments) {
    World world;
    auto& log = world.log().Captured();
    const char* none = nullptr;
    VantreDebug::Log("hello");
    VantreDebug::Log(none);
    VantreDebug::LogFormat("{0} and {1}", 1, "two");
    VantreDebug::LogFormat(none);
    VantreDebug::LogWarning(std::string("careful"));
    VantreDebug::LogWarningFormat("{0}", 3.5);
    VantreDebug::LogError(42);
    VantreDebug::LogError("with context", world.CreateObject("Context"));
    VantreDebug::LogError(none, nullptr);
    VantreDebug::LogErrorFormat("{5} out of range");
#ifdef VANTRE_DEBUG_OUTPUT
    EXPECT_FALSE(log.entries.empty());
#else
    EXPECT_TRUE(log.entries.empty());
#endif
}

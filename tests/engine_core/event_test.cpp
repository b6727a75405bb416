/*
 * Tests how an event treats its listeners: the order of calls, changes made during a raise,
 * removal by id or by object and method, and a listener that throws. Listeners append to a
 * journal, which is compared with the expected calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using Journal = std::vector<std::string>;

namespace {
struct Listener {
    Journal* j;
    std::string name;
    void On(int v) { j->push_back(name + std::to_string(v)); }
};
}  // namespace

TEST(Event, ListenersRunInOrderAdded) {
    engine::Event<int> e;
    Journal j;
    e.AddListener([&](int v) { j.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { j.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(j, (Journal{"a1", "b1"}));
}

TEST(Event, AddAndRemoveDuringARaiseTakeEffectNextRaise) {
    engine::Event<int> e;
    Journal j;
    // Captured by reference: the first listener is added before this id is known, and reads it
    // when the event is raised.
    engine::ListenerId second = 0;
    e.AddListener([&](int v) {
        j.push_back("first" + std::to_string(v));
        // Changes the list in the first raise only, so the second shows one "late" entry.
        if (v == 1) {
            e.RemoveListener(second);
            e.AddListener([&](int w) { j.push_back("late" + std::to_string(w)); });
        }
    });
    second = e.AddListener([&](int v) { j.push_back("second" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(j, (Journal{"first1", "second1"}));
    j.clear();
    e.Invoke(2);
    EXPECT_EQ(j, (Journal{"first2", "late2"}));
}

TEST(Event, RemovingByObjectAndMethodAndRemovingUnknownListeners) {
    engine::Event<int> e;
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    e.AddListener(&a, &Listener::On);
    e.AddListener(&b, &Listener::On);
    // Matches object and method together; `a`, with the same method, stays.
    e.RemoveListener(&b, &Listener::On);
    e.RemoveListener(999);                // never added
    Listener c{&j, "c"};
    e.RemoveListener(&c, &Listener::On);  // never added
    e.Invoke(3);
    EXPECT_EQ(j, (Journal{"a3"}));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, AThrowingListenerIsLoggedAndTheRestStillRun) {
    // The event is given no log; its error is expected in the log of this world.
    engine::World world;
    auto& log = world.log().Captured();
    engine::Event<> e;
    Journal j;
    e.AddListener([] { throw std::runtime_error("listener failed"); });
    e.AddListener([&] { j.push_back("ran"); });
    e.Invoke();
    EXPECT_EQ(j, (Journal{"ran"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener failed"));
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Listener : Component {
    std::vector<int>* seen = nullptr;
    void Hear(int v) { seen->push_back(v); }
};

TEST(Event, CalledInOrderOfAddition) {
    Event<int> e;
    std::vector<std::string> order;
    e.Add([&](int) { order.push_back("a"); });
    e.Add([&](int) { order.push_back("b"); });
    e.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST(Event, AddAndRemoveDuringCall) {
    Event<> e;
    std::vector<std::string> order;
    EventHandle second;
    e.Add([&] {
        order.push_back("first");
        e.Remove(second);                                   // removed: not called now
        e.Add([&] { order.push_back("late"); });             // added: called next time
    });
    second = e.Add([&] { order.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, RemoveSelfDuringCall) {
    Event<> e;
    int calls = 0;
    EventHandle h;
    h = e.Add([&] {
        ++calls;
        e.Remove(h);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

using EventWorldTest = testing_support::WorldTest;

TEST_F(EventWorldTest, RemoveByTargetAndMethodAndSkipDestroyedOwners) {
    std::vector<int> seen;
    auto* a = world->CreateObject("A").AddComponent<Listener>();
    auto* b = world->CreateObject("B").AddComponent<Listener>();
    a->seen = b->seen = &seen;
    Event<int> e;
    e.Add(a, &Listener::Hear);
    e.Add(b, &Listener::Hear);
    e.Invoke(1);
    e.Remove(a, &Listener::Hear);
    e.Invoke(2);
    world->DestroyImmediate(&b->Owner());
    e.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(e.Count(), 0u);
}

// An event that is never raised keeps no more than a few times its live listeners, however
// many owners come and go.
TEST_F(EventWorldTest, ListenersOfGoneOwnersAreDroppedAsOthersAreAdded) {
    Event<int> rare;
    std::vector<int> seen;
    auto* keeper = world->CreateObject("Keeper").AddComponent<Listener>();
    keeper->seen = &seen;
    rare.Add(keeper, &Listener::Hear);
    for (int i = 0; i < 1000; ++i) {
        auto* passing = world->CreateObject("Passing").AddComponent<Listener>();
        passing->seen = &seen;
        rare.Add(passing, &Listener::Hear);
        world->DestroyImmediate(&passing->Owner());
    }
    EXPECT_LE(rare.StoredEntries(), 40u);
    EXPECT_EQ(rare.Count(), 1u);
    rare.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

// A component whose own event a listener answers by destroying the component at once: the
// call stops there (later listeners are not called) and nothing freed is touched, also when
// the destroying call runs inside another call of the same event.
struct Announcer : Component {
    Event<int> Said;
};

TEST_F(EventWorldTest, AListenerMayDestroyTheEventsOwnerAtOnce) {
    for (bool nested : {false, true}) {
        auto* owner = world->CreateObject("Owner").AddComponent<Announcer>();
        std::vector<int> heard;
        owner->Said.Add([&, owner](int v) {
            heard.push_back(v);
            if (nested && v == 1) owner->Said.Invoke(2);
            else world->DestroyImmediate(&owner->Owner());
        });
        owner->Said.Add([&](int v) { heard.push_back(-v); });
        owner->Said.Invoke(1);
        EXPECT_EQ(heard, (nested ? std::vector<int>{1, 2} : std::vector<int>{1})) << nested;
    }
}

// Copies hear the same listeners independently; a moved-from event is empty and usable.
TEST(Event, CopiesAndMoves) {
    Event<> e;
    int calls = 0;
    e.Add([&] { ++calls; });
    Event<> copy = e;
    e.Clear();
    copy.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    Event<> moved = std::move(copy);
    moved.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(copy.Count(), 0u);  // NOLINT(bugprone-use-after-move)
    copy.Add([&] { calls += 10; });
    copy.Invoke();
    EXPECT_EQ(calls, 12);
}

}  // namespace

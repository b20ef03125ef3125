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

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Waiter : Component {
    int stage = 0;
    int calls = 0;
    Routine Scaled() {
        stage = 1;
        co_await WaitSeconds{1.f};
        stage = 2;
    }
    Routine Real() {
        stage = 1;
        co_await WaitRealSeconds{1.f};
        stage = 2;
    }
    Routine Inner() {
        co_await NextFrame{};
        stage += 10;
    }
    Routine Outer() {
        co_await Inner();
        stage += 1;
    }
    Routine Throwing() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    void Ping() { ++calls; }
    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Ping", &Waiter::Ping);
    }
};

using RoutineTest = testing_support::WorldTest;

TEST_F(RoutineTest, RunsAtOnceUpToFirstWait) {
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    EXPECT_EQ(w->stage, 1);
    Frames(30, 1.f / 60);
    EXPECT_EQ(w->stage, 1);
    Frames(31, 1.f / 60);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroRealWaitGoesOn) {
    auto* a = world->CreateObject("A").AddComponent<Waiter>();
    auto* b = world->CreateObject("B").AddComponent<Waiter>();
    a->StartRoutine(a->Scaled());
    b->StartRoutine(b->Real());
    world->GetClock().timeScale = 0.f;
    Frames(120);
    EXPECT_EQ(a->stage, 1);
    EXPECT_EQ(b->stage, 2);
    world->GetClock().timeScale = 1.f;
    Frames(61);
    EXPECT_EQ(a->stage, 2);
}

TEST_F(RoutineTest, EndsWhenObjectIsDeactivatedOrDestroyed) {
    SceneObject& o = world->CreateObject("W");
    auto* w = o.AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    o.SetActive(false);
    o.SetActive(true);
    Frames(120);
    EXPECT_EQ(w->stage, 1);

    SceneObject& o2 = world->CreateObject("W2");
    auto* w2 = o2.AddComponent<Waiter>();
    w2->StartRoutine(w2->Scaled());
    EXPECT_EQ(world->Routines().Count(), 1u);
    world->Destroy(&o2);
    Frames(1);
    EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndNestedRoutines) {
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->Scaled());
    w->StopRoutine(h);
    Frames(120);
    EXPECT_EQ(w->stage, 1);

    w->stage = 0;
    w->StartRoutine(w->Outer());
    EXPECT_EQ(w->stage, 0);
    Frames(3);
    EXPECT_EQ(w->stage, 11);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    w->StartRoutine(w->Throwing());
    Frames(2);
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByNameRepeatCancelAndDeactivate) {
    SceneObject& o = world->CreateObject("W");
    auto* w = o.AddComponent<Waiter>();
    w->Invoke("Ping", 0.5f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    Frames(29);
    EXPECT_EQ(w->calls, 0);
    Frames(2);
    EXPECT_EQ(w->calls, 1);
    EXPECT_FALSE(w->IsInvoking("Ping"));

    w->InvokeRepeating("Ping", 0.f, 0.25f);
    Frames(60);  // ~1 s: at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_GE(w->calls, 5);
    w->CancelInvoke("Ping");
    int before = w->calls;
    Frames(60);
    EXPECT_EQ(w->calls, before);

    w->Invoke("Ping", 0.1f);
    o.SetActive(false);
    o.SetActive(true);
    Frames(60);
    EXPECT_EQ(w->calls, before);

    LogCapture log;
    w->Invoke("NoSuchMethod", 0.f);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

TEST_F(RoutineTest, DelayedCallsWaitWhilePaused) {
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    w->Invoke("lambda", 0.1f, [w] { w->calls += 100; });
    world->GetClock().timeScale = 0.f;
    Frames(60);
    EXPECT_EQ(w->calls, 0);
    world->GetClock().timeScale = 1.f;
    Frames(10);
    EXPECT_EQ(w->calls, 100);
}

}  // namespace

/*
 * Steps a test world frame by frame to check coroutines and delayed calls that belong to
 * components. A routine runs inside StartRoutine up to its first wait, and later frames of the
 * world resume it. Small components note their progress in counters or lists, which the tests read
 * between frames. The count of the world's routines shows whether ended ones have been let go, be
 * it by finishing, stopping, failing or losing their owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The stage shows how far a routine came: the plain waits set it to 1 before and 2 after, while
// the nested pair adds 10 for the inner and 1 for the outer.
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
    // 30 frames make 0.5 s, short of the 1 s wait. The next 31 bring it to 61 frames, one more
    // than 60, so that float rounding in the summed steps can't decide the result.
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
    // About two seconds of real time, enough for the real wait, while scaled time stands still.
    // The scaled wait still has its whole second ahead, hence the 61 frames after the scale is
    // back at 1.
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
    // Going off ends the routine, and coming back on doesn't revive it: 120 frames would otherwise
    // be enough to finish the 1 s wait and set the stage to 2.
    o.SetActive(false);
    o.SetActive(true);
    Frames(120);
    EXPECT_EQ(w->stage, 1);

    SceneObject& o2 = world->CreateObject("W2");
    auto* w2 = o2.AddComponent<Waiter>();
    w2->StartRoutine(w2->Scaled());
    // Counts the second object's routine alone, so the one ended by the switch-off has left the
    // list too.
    EXPECT_EQ(world->Routines().Count(), 1u);
    // This destroy is deferred, so a frame has to run before the count can fall.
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
    // Inner waits before it touches the stage, so nothing is added yet. Once resumed it adds 10,
    // then Outer adds 1, which makes 11.
    EXPECT_EQ(w->stage, 0);
    Frames(3);
    EXPECT_EQ(w->stage, 11);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    // The throw comes after the first wait, so it happens inside a frame. It has to be caught and
    // logged there, or it would escape through Frames and fail the test.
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
    // 29 frames are about 0.48 s and 31 about 0.52 s, so the 0.5 s call is tested with a frame to
    // spare on both sides.
    Frames(29);
    EXPECT_EQ(w->calls, 0);
    Frames(2);
    EXPECT_EQ(w->calls, 1);
    EXPECT_FALSE(w->IsInvoking("Ping"));

    w->InvokeRepeating("Ping", 0.f, 0.25f);
    Frames(60);  // ~1 s: at 0, 0.25, 0.5, 0.75, 1.0
    // The count already stands at 1, so this asks for four more calls. The one due at 1.0 s may
    // fall just after the last frame, which is why the check is not for an exact number.
    EXPECT_GE(w->calls, 5);
    w->CancelInvoke("Ping");
    int before = w->calls;
    Frames(60);
    EXPECT_EQ(w->calls, before);

    // Going off drops the pending call for good: the 60 frames after coming back on would cover
    // its 0.1 s many times.
    w->Invoke("Ping", 0.1f);
    o.SetActive(false);
    o.SetActive(true);
    Frames(60);
    EXPECT_EQ(w->calls, before);

    LogCapture log;
    // The unknown name is reported by Invoke itself, as no frame runs before the check.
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

// ---------------------------------------------------------------- routines that end themselves

namespace {

enum class SelfEnd { StopAll, StopOwnHandle, Deactivate, DestroyObjectNow, DestroyComponentNow };

// Ends its own routine from inside the routine's body, in the way the test parameter picks.
struct SelfEnder : Component {
    SelfEnd how = SelfEnd::StopAll;
    RoutineHandle own;
    int* afterEnd = nullptr;  // outlives the component
    Routine Run() {
        // Copied to a local, which lives in the coroutine's frame, because two of the ways free
        // the component, and its fields can't be read after that.
        int* after = afterEnd;
        co_await NextFrame{};
        switch (how) {
            case SelfEnd::StopAll: StopAllRoutines(); break;
            case SelfEnd::StopOwnHandle: StopRoutine(own); break;
            case SelfEnd::Deactivate: Owner().SetActive(false); break;
            case SelfEnd::DestroyObjectNow: Owner().GetWorld().DestroyImmediate(&Owner()); break;
            case SelfEnd::DestroyComponentNow: Owner().GetWorld().DestroyImmediate(this); break;
        }
        // The frame still runs to its next wait, and ends there.
        ++*after;
        // The routine has already been ended, so this wait is not resumed. If it were, the second
        // increment would make the count 2.
        co_await NextFrame{};
        ++*after;
    }
};

class RoutineSelfEnd : public testing_support::WorldTest, public ::testing::WithParamInterface<SelfEnd> {};

TEST_P(RoutineSelfEnd, RunsToItsNextWaitAndEndsThere) {
    int after = 0;
    auto* c = world->CreateObject("Self").AddComponent<SelfEnder>();
    c->how = GetParam();
    c->afterEnd = &after;
    // The handle is stored after Run has reached its first wait. That is early enough, as Run
    // reads it a frame later.
    c->own = c->StartRoutine(c->Run());
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world->Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineSelfEnd,
                         ::testing::Values(SelfEnd::StopAll, SelfEnd::StopOwnHandle, SelfEnd::Deactivate,
                                           SelfEnd::DestroyObjectNow, SelfEnd::DestroyComponentNow));

// Nested routines where the child ends everything on its component, its waiting parent included,
// before its own first wait.
struct Family : Component {
    int parentAfter = 0, childAfter = 0;
    Routine Child() {
        StopAllRoutines();  // ends its parent (and itself)
        ++childAfter;
        co_await NextFrame{};
        ++childAfter;
    }
    Routine Parent() {
        co_await Child();
        ++parentAfter;
    }
    // The co_return makes this a coroutine, though it has no wait at all.
    Routine Quick() { co_return; }
    Routine ParentOfQuick() {
        co_await Quick();  // ends at once: the parent goes straight on
        ++parentAfter;
        co_await Child();
        ++parentAfter;
    }
};

TEST_F(RoutineTest, ChildThatEndsItsParentLeavesBothEnded) {
    auto* f = world->CreateObject("F").AddComponent<Family>();
    f->StartRoutine(f->Parent());
    // Child already ran inside StartRoutine, so its counter is 1 before these frames. They are
    // here to catch a wrong resume of either routine.
    Frames(2);
    EXPECT_EQ(f->childAfter, 1);
    EXPECT_EQ(f->parentAfter, 0);
    EXPECT_EQ(world->Routines().Count(), 0u);

    f->StartRoutine(f->ParentOfQuick());
    // Quick's end let the parent go on to its first increment within StartRoutine. Child then
    // stopped it, so the second increment must not follow.
    EXPECT_EQ(f->parentAfter, 1);
    Frames(2);
    EXPECT_EQ(f->parentAfter, 1);
    EXPECT_EQ(world->Routines().Count(), 0u);
}

// The predicates pass the check on the way in and act at the first frame's check.
struct Predicated : Component {
    int checks = 0;
    bool resumed = false;
    Routine StoppedByItsPredicate() {
        co_await WaitUntil{[this] {
            if (++checks == 2) StopAllRoutines();
            return false;
        }};
        resumed = true;
    }
    Routine ThrowingPredicate() {
        co_await WaitWhile{[this]() -> bool {
            if (++checks == 2) throw std::runtime_error("predicate failed");
            return true;
        }};
        resumed = true;
    }
};

TEST_F(RoutineTest, PredicateThatEndsOrFailsItsRoutine) {
    LogCapture log;
    auto* stopped = world->CreateObject("P").AddComponent<Predicated>();
    stopped->StartRoutine(stopped->StoppedByItsPredicate());
    auto* failing = world->CreateObject("Q").AddComponent<Predicated>();
    failing->StartRoutine(failing->ThrowingPredicate());
    // The first check is made in StartRoutine and the second in the first frame. If the predicates
    // were still asked after that, three frames would bring the count to 4.
    Frames(3);
    for (Predicated* p : {stopped, failing}) {
        EXPECT_EQ(p->checks, 2) << "not checked again once ended";
        EXPECT_FALSE(p->resumed);
    }
    EXPECT_TRUE(log.Contains("predicate failed"));
    EXPECT_EQ(world->Routines().Count(), 0u);
}

// ---------------------------------------------------------------- scheduling

struct Sleeper : Component {
    // Belongs to the test and must be set before a routine wakes, as it is used without a null
    // check.
    std::vector<std::string>* woke = nullptr;
    // The name is taken by value since the routine outlives the call: a reference to the caller's
    // temporary string would dangle after the first wait.
    Routine Sleep(float seconds, std::string name) {
        co_await WaitSeconds{seconds};
        woke->push_back(name);
    }
    Routine WaitOn(RoutineHandle other, std::string name) {
        co_await WaitFor{other};
        woke->push_back(name);
    }
};

TEST_F(RoutineTest, TimersWakeInTimeOrderEqualTimesInStartOrder) {
    std::vector<std::string> woke;
    auto* s = world->CreateObject("S").AddComponent<Sleeper>();
    s->woke = &woke;
    // Started out of time order on purpose: "a" must overtake "b", while "b" and "c" are due
    // together and keep their start order. The stopped timer lies between them in time and must
    // not disturb the rest.
    s->StartRoutine(s->Sleep(0.5f, "b"));
    s->StartRoutine(s->Sleep(0.25f, "a"));
    s->StartRoutine(s->Sleep(0.5f, "c"));
    RoutineHandle stopped = s->StartRoutine(s->Sleep(0.3f, "stopped"));
    s->StartRoutine(s->Sleep(1.f, "d"));
    s->StopRoutine(stopped);
    Frames(20, 0.05f);  // 0.25 s and 0.5 s fall in different frames
    EXPECT_EQ(woke, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(RoutineTest, WaitersOfOneRoutineWakeWhenItEndsExceptThoseStopped) {
    std::vector<std::string> woke;
    auto* s = world->CreateObject("S").AddComponent<Sleeper>();
    s->woke = &woke;
    RoutineHandle target = s->StartRoutine(s->Sleep(0.5f, "target"));
    s->StartRoutine(s->WaitOn(target, "first"));
    RoutineHandle middle = s->StartRoutine(s->WaitOn(target, "middle"));
    s->StartRoutine(s->WaitOn(target, "last"));
    // Takes out the waiter between two others, both of which must still wake.
    s->StopRoutine(middle);
    Frames(40);
    // The target and its two remaining waiters. The target comes first as it notes its name before
    // it ends; the order of the other two is left open.
    EXPECT_EQ(woke.size(), 3u);
    EXPECT_EQ(woke.front(), "target");
    EXPECT_NE(std::find(woke.begin(), woke.end(), "first"), woke.end());
    EXPECT_NE(std::find(woke.begin(), woke.end(), "last"), woke.end());

    // A stopped routine's handle never reaches the routine that takes its place.
    woke.clear();
    RoutineHandle old = s->StartRoutine(s->Sleep(0.1f, "old"));
    s->StopRoutine(old);
    RoutineHandle fresh = s->StartRoutine(s->Sleep(0.1f, "fresh"));
    // Stopping through the old handle again must do nothing, even if the new routine has been
    // given the old one's place.
    s->StopRoutine(old);
    EXPECT_FALSE(world->Routines().IsRunning(old));
    EXPECT_TRUE(world->Routines().IsRunning(fresh));
    Frames(10);
    EXPECT_EQ(woke, (std::vector<std::string>{"fresh"}));
}

TEST_F(RoutineTest, NestedRoutineHandsBackInTheFrameItEnds) {
    auto* w = world->CreateObject("W").AddComponent<Waiter>();
    w->StartRoutine(w->Outer());
    // A single frame has to resume Inner, end it and carry on with Outer. If the parent waited for
    // the next frame, the stage would be 10 here.
    Frames(1);
    EXPECT_EQ(w->stage, 11);
}

}  // namespace

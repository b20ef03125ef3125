/*
 * Checks when the world calls each component hook: create and enable, start, physics step, frame,
 * after-frame, then disable and destroy. Recorder writes its calls through a global pointer into
 * the fixture's journal, which the tests compare as a whole sequence and clear between phases.
 * Other small components count frames, throw, or destroy another object in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Set only while a HookTest runs; Note drops its text when this is null, so a late hook cannot
// write to a vector that is gone.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

struct Recorder : Component {
    std::string tag = "r";
    void OnCreate() override { Note(tag + ".create"); }
    void OnEnable() override { Note(tag + ".enable"); }
    void OnStart() override { Note(tag + ".start"); }
    void OnPhysicsStep() override { Note(tag + ".step"); }
    void OnFrame() override { Note(tag + ".frame"); }
    void AfterFrame() override { Note(tag + ".after"); }
    void OnDisable() override { Note(tag + ".disable"); }
    void OnDestroy() override { Note(tag + ".destroy"); }
};

struct OnlyFrame : Component {
    void OnFrame() override {}
};

struct Thrower : Component {
    void OnFrame() override { throw std::runtime_error("boom"); }
};

struct Counter : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

class HookTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_journal = &journal;
    }
    void TearDown() override {
        // The base teardown goes first, while the journal can still take hooks that it sets off.
        WorldTest::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST(HookMask, OnlyDefinedHooksAreDispatched) {
    static_assert(HookMaskOf<OnlyFrame>() == kHookFrame);
    static_assert(HookMaskOf<Component>() == 0);
    // Masked before comparing, because Recorder overrides other hooks too and this check says
    // nothing about their bits.
    static_assert((HookMaskOf<Recorder>() & (kHookFrame | kHookPhysicsStep | kHookAfterFrame)) ==
                  (kHookFrame | kHookPhysicsStep | kHookAfterFrame));
    SUCCEED();
}

TEST_F(HookTest, OrderAcrossStartStepsFramesAndDeferredDestroy) {
    SceneObject& o = world->CreateObject("A");
    auto* r = o.AddComponent<Recorder>();
    // Create and enable run inside AddComponent; start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    journal.clear();

    // 0.02 s frames with a 0.02 s step: one step per frame, before the frame hook.
    world->Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.step", "r.frame", "r.after"}));
    journal.clear();

    Ref<Recorder> ref(r);
    world->Destroy(&o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world->Frame(0.02f);
    // An object marked for destruction still gets its step, frame and after-frame hooks; disable
    // and destroy come last.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.step", "r.frame", "r.after", "r.disable", "r.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(HookTest, StartRunsBeforeFirstStepEvenWhenAddedMidFrame) {
    SceneObject& o = world->CreateObject("A");
    world->Frame(0.001f);  // no step this frame
    o.AddComponent<Recorder>();
    journal.clear();
    // Both frames together make 0.002 s, far below the 0.02 s step, so start must run without a
    // step to trigger it.
    world->Frame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.frame", "r.after"}));
}

TEST_F(HookTest, InactiveObjectWaitsForActivation) {
    SceneObject& parent = world->CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = world->CreateObject("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>();
    // The child's own flag was never turned off; its inactive parent is enough to hold back even
    // OnCreate.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable"}));
}

TEST_F(HookTest, DisabledComponentGetsNoFrames) {
    SceneObject& o = world->CreateObject("A");
    auto* c = o.AddComponent<Counter>();
    world->Frame(0.02f);
    c->SetEnabled(false);
    world->Frame(0.02f);
    EXPECT_EQ(c->frames, 1);
    c->SetEnabled(true);
    world->Frame(0.02f);
    EXPECT_EQ(c->frames, 2);
}

TEST_F(HookTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
    LogCapture log;
    SceneObject& o = world->CreateObject("Bad");
    o.AddComponent<Thrower>();
    auto* c = world->CreateObject("Good").AddComponent<Counter>();
    world->Frame(0.02f);
    // The exception from the other object's OnFrame must not cost this component its frame.
    EXPECT_EQ(c->frames, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(HookTest, DestroyDuringFrameOfAnotherComponent) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        void OnFrame() override {
            // The victim is freed inside the frame pass, while the world is still going through
            // components, the victim's Counter among them.
            if (victim) GetTransform().Owner().GetWorld().DestroyImmediate(victim.Get());
        }
    };
    auto* k = world->CreateObject("K").AddComponent<Killer>();
    SceneObject& v = world->CreateObject("V");
    auto* c = v.AddComponent<Counter>();
    (void)c;
    k->victim = &v;
    world->Frame(0.02f);
    // The second frame shows that no stale entry for the Counter is left to be called.
    world->Frame(0.02f);
    EXPECT_FALSE(k->victim);
}

TEST_F(HookTest, ChildrenAreDestroyedWithParent) {
    SceneObject& p = world->CreateObject("P");
    SceneObject& c = world->CreateObject("C");
    c.GetTransform().SetParent(&p.GetTransform());
    Ref<SceneObject> child(&c);
    size_t before = world->ObjectCount();
    world->Destroy(&p);
    world->Frame(0.02f);
    EXPECT_FALSE(child);
    // Parent and child both go, hence two fewer.
    EXPECT_EQ(world->ObjectCount(), before - 2);
}

TEST_F(HookTest, TimeScaleZeroStopsPhysicsSteps) {
    world->GetClock().timeScale = 0.f;
    int64_t steps = world->GetClock().physicsStepCount;
    Frames(30);
    EXPECT_EQ(world->GetClock().physicsStepCount, steps);
    world->GetClock().timeScale = 1.f;
    Frames(60);  // one second
    // One second at 0.02 s per step is 50 steps. The 30 paused frames would have added 25 more if
    // their time had been saved up.
    EXPECT_EQ(world->GetClock().physicsStepCount - steps, 50);
}

}  // namespace

// State behaviours and animation events, and how they follow the clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimatorFixture.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using animation_test::AnimatorTest;
using animation_test::Journal;

namespace {

// One type serves several states: the controller's "fields" give each instance its own Label,
// which prefixes its journal entries. Just the enter entry carries the layer number.
struct JournalBehaviour : StateBehaviour {
    std::string Label = "?";
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        Journal().push_back(Label + ".enter" + std::to_string(layer));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        Journal().push_back(Label + ".update");
        lastTime = s.normalizedTime;
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Journal().push_back(Label + ".exit"); }
    float lastTime = 0.f;
    template <class V>
    static void DescribeFields(V& v) {
        // The string is the key looked up in the JSON "fields", so renaming it here means changing
        // kTwoStates as well.
        v.Field("Label", &JournalBehaviour::Label);
    }
};
// The second argument is the name that a controller's "type" entry uses to ask for this behaviour.
ENGINE_REGISTER_STATE_BEHAVIOUR(JournalBehaviour, "JournalBehaviour");

// Swaps the controller away from under the animator when its state starts.
struct SwapOnEnter : StateBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        Journal().push_back("swap");
        // An empty handle leaves the animator without layers while it is still in the middle of
        // the update that made this call.
        a.SetController(AnimatorControllerHandle{});
    }
};
ENGINE_REGISTER_STATE_BEHAVIOUR(SwapOnEnter, "SwapOnEnter");

// Destroys the animator's object when its state starts, and then fails.
struct QuitOnEnter : StateBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        // After this line the animator is gone, so the throw below must not touch it or its
        // object.
        a.Owner().GetWorld().DestroyImmediate(&a.Owner());
        throw std::runtime_error("gone and failed");
    }
};
ENGINE_REGISTER_STATE_BEHAVIOUR(QuitOnEnter, "QuitOnEnter");

// Notes the game time of each Step, so tests can check when an event was raised as well as how
// often. Land is just counted.
struct EventReceiver : Component {
    std::vector<double> stepTimes;
    int lands = 0;
    void Step() { stepTimes.push_back(Time::GameTime()); }
    void Land() { ++lands; }
    template <class V>
    static void DescribeFields(V& v) {
        // Events find their receiver by these strings, which must match the "function" entries of
        // the clips.
        v.Method("Step", &EventReceiver::Step);
        v.Method("Land", &EventReceiver::Land);
    }
};

// Go leads both ways, but the two transitions differ: A to B has no duration and is instant, while
// B to A blends over 0.2 s.
const char* kTwoStates = R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
  "clips": { "One": { "length": 1, "loop": true } },
  "layers": [ { "states": [
    { "name": "A", "clip": "One", "behaviours": [ { "type": "JournalBehaviour", "fields": { "Label": "A" } } ],
      "transitions": [ { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] },
    { "name": "B", "clip": "One", "behaviours": [ { "type": "JournalBehaviour", "fields": { "Label": "B" } } ],
      "transitions": [ { "to": "A", "duration": 0.2, "conditions": [ { "parameter": "Go" } ] } ] } ] } ] })";

TEST_F(AnimatorTest, BehavioursHearEnterUpdatesAndExit) {
    Animator& a = Make(kTwoStates);
    Frames(2, 0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.enter0", "A.update", "A.update"}));
    Journal().clear();

    // An instant transition: the destination starts, then the source ends.
    a.SetTrigger("Go");
    Frames(2, 0.1f);
    // The first frame takes the transition and brings the enter and the exit. A state entered by a
    // transition gets its first update in the next frame, so there is one B.update for two frames.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.enter0", "A.exit", "B.update"}));
    Journal().clear();

    // A blend: both states update while it runs; the source ends with it.
    a.SetTrigger("Go");
    Frames(3, 0.1f);
    // Two entries belong to each frame: A.enter0 and B.update as the blend starts, then an update
    // of both at 0.1 s, then B.exit and A.update as the blend reaches 0.2 s.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.enter0", "B.update", "B.update", "A.update", "B.exit",
                                                   "A.update"}));
}

TEST_F(AnimatorTest, BehavioursStopWithTheClock) {
    Animator& a = Make(kTwoStates);
    Frames(1, 0.1f);
    Journal().clear();
    world->GetClock().timeScale = 0.f;
    // The trigger is not lost while the clock stands still. It stays set through the five frames,
    // and the first frame on unscaled time takes it.
    a.SetTrigger("Go");
    Frames(5, 0.1f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(State(a), "A");

    a.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(1, 0.1f);
    EXPECT_EQ(State(a), "B") << "unscaled animators run on while the game is paused";
}

TEST_F(AnimatorTest, AControllerSwappedInACallbackEndsTheUpdateCleanly) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "clips": { "One": { "length": 1, "events": [ { "time": 0.05, "function": "Step" } ] } },
      "layers": [ { "states": [
        { "name": "A", "clip": "One", "transitions": [ { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "B", "clip": "One", "behaviours": [ { "type": "SwapOnEnter" } ] } ] } ] })");
    auto* r = a.Owner().AddComponent<EventReceiver>();
    // Set before the first frame, so A starts, gives way to B and B swaps the controller, all
    // within one update. That frame also passes the event at 0.05 s, which must not be raised
    // afterwards.
    a.SetTrigger("Go");
    Frames(1, 0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"swap"}));
    EXPECT_TRUE(r->stepTimes.empty()) << "the rest of the update was dropped";
    EXPECT_EQ(a.LayerCount(), 0);
    // Later frames must cope with an animator that has no layers.
    Frames(2, 0.1f);
}

TEST_F(AnimatorTest, ABehaviourThatDestroysItsAnimatorAndThenThrowsIsLogged) {
    LogCapture log;
    Animator& a = Make(R"({ "clips": { "One": { "length": 1 } },
      "layers": [ { "states": [ { "name": "A", "clip": "One", "behaviours": [ { "type": "QuitOnEnter" } ] } ] } ] })");
    // The Ref turns false once the object is destroyed. The reference `a` dangles from then on and
    // must not be used after Frames.
    const Ref<SceneObject> object(&a.Owner());
    Frames(1, 0.1f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(log.Contains("Exception in state behaviour QuitOnEnter of Animator on a destroyed object: gone and failed"));
}

// The events are listed out of time order on purpose: Step at 0.5 comes before Land at 0.
const char* kStepper = R"({ "clips": { "Walk": { "length": 1, "loop": true,
    "events": [ { "time": 0.5, "function": "Step" }, { "time": 0, "function": "Land" } ] } },
  "layers": [ { "states": [ { "name": "Walk", "clip": "Walk" } ] } ] })";

TEST_F(AnimatorTest, EventsFireAtTheirClipTimesOncePerPass) {
    Animator& a = Make(kStepper);
    auto* r = a.Owner().AddComponent<EventReceiver>();
    Frames(4, 0.1f);
    EXPECT_TRUE(r->stepTimes.empty());
    EXPECT_EQ(r->lands, 1) << "an event at the start fires as the state starts";
    Frames(1, 0.1f);
    ASSERT_EQ(r->stepTimes.size(), 1u);
    EXPECT_NEAR(r->stepTimes[0], 0.5, 1e-4);
    Frames(10, 0.1f);
    EXPECT_EQ(r->stepTimes.size(), 2u);
    // The clip now stands at 1.5 passes: Land was raised at 0 and 1, Step at 0.5 and 1.5.
    EXPECT_EQ(r->lands, 2);
    // A frame longer than a pass still raises each event once per pass it covers.
    a.SetSpeed(8.f);
    // The clip goes from 1.5 to 3.9 passes and meets Step at 2.5 and 3.5, which makes four. The
    // Step at 1.5 was raised by the frame before and must not come again.
    Frames(1, 0.3f);  // 2.4 passes
    EXPECT_EQ(r->stepTimes.size(), 4u);
}

TEST_F(AnimatorTest, EventsFollowTheTimeScale) {
    Animator& a = Make(kStepper);
    auto* r = a.Owner().AddComponent<EventReceiver>();
    world->GetClock().timeScale = 0.5f;
    Frames(9, 0.1f);  // 0.45 s of game time
    EXPECT_TRUE(r->stepTimes.empty());
    Frames(1, 0.1f);
    ASSERT_EQ(r->stepTimes.size(), 1u);
    // Ten frames of 0.1 s are a full second of real time but 0.5 s of game time, just enough to
    // reach Step.
    EXPECT_NEAR(world->GetClock().unscaledTime, 1.0, 1e-4);

    world->GetClock().timeScale = 0.f;
    // The clip rests right on the event at 0.5, so a range that included its start would raise
    // Step again in each paused frame.
    Frames(30, 0.1f);
    EXPECT_EQ(r->stepTimes.size(), 1u);
    EXPECT_EQ(r->lands, 1);

    world->GetClock().timeScale = 2.f;
    // Each frame is now worth 0.2 s, which takes the clip from 0.5 to 1.1: past Land at 1 but
    // short of Step at 1.5.
    Frames(3, 0.1f);  // to 1.1 passes
    EXPECT_EQ(r->lands, 2);
    EXPECT_EQ(r->stepTimes.size(), 1u);
}

TEST_F(AnimatorTest, AnimatorsThatAnimateWithPhysicsRunEveryStep) {
    Animator& a = Make(R"({ "clips": { "Walk": { "length": 1, "loop": true,
        "events": [ { "time": 0.49, "function": "Step" } ] } },
      "layers": [ { "states": [ { "name": "Walk", "clip": "Walk" } ] } ] })");
    auto* r = a.Owner().AddComponent<EventReceiver>();
    a.SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    Frames(1, 0.1f);  // five steps of 0.02
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    Frames(4, 0.1f);
    ASSERT_EQ(r->stepTimes.size(), 1u);
    // The event at 0.49 lies between step 24, ending at 0.48, and step 25, ending at 0.50, so the
    // receiver reads 0.5.
    EXPECT_NEAR(r->stepTimes[0], 0.5, 1e-4) << "raised inside the physics step that reached it";
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsLogged) {
    Make(kStepper);
    LogCapture log;
    // Land sits at time 0, so the first frame already raises it, and nothing on the object has a
    // method of that name.
    Frames(1, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation event \"Land\" of clip \"Walk\" has no receiver on \"Body\""));
}

}  // namespace

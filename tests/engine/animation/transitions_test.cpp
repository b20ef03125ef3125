/*
 * Drives an Animator built from controller JSON and checks which state it is in, how far its clock
 * has run and what was logged. A typical test hands the JSON to Make, sets parameters or calls
 * Play, steps the world with Frames(count, seconds per frame), then reads State or the state info.
 * The order matters: parameter writes and Play move the state machine at the next update, so a
 * check placed before Frames still sees the old state. Several tests stop one frame short of an
 * expected change and then cross it. The last test starts from a scene file instead.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "engine/content/SceneLibrary.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using animation_test::AnimatorTest;

namespace {

// Two states, A -> B on one condition.
std::string OneCondition(const std::string& type, const std::string& mode, float threshold) {
    // Type and mode are pasted between the quotes as they are, so they must need no JSON escaping.
    // The threshold goes in as a bare number with six decimals: 3 becomes 3.000000, also for Int
    // parameters. The transition has neither an exit time nor a duration, so the condition alone
    // decides, and one frame is enough to reach B.
    return R"({ "parameters": [ { "name": "P", "type": ")" + type + R"(" } ],
      "layers": [ { "states": [
        { "name": "A", "transitions": [ { "to": "B", "conditions": [
            { "parameter": "P", "mode": ")" + mode + R"(", "threshold": )" + std::to_string(threshold) + R"( } ] } ] },
        { "name": "B" } ] } ] })";
}

TEST_F(AnimatorTest, ConditionsOnEachKindOfParameter) {
    // One row is one fresh controller: set runs before the single frame, and moves tells whether
    // that frame must end in B. A set that does nothing tests the parameter's default.
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // Greater and Less are both strict, so a value equal to the threshold stays in A: Float 0.5
    // against 0.5, Int 1 against 1. The row with -1 checks that the sign of a threshold survives,
    // since 0 is not below -1. A Bool without a default starts false, which is why IfNot fires
    // untouched. A trigger can be set by name or by the hash of its name.
    const Case cases[] = {
        {"Float", "Greater", 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"Float", "Greater", 0.5f, [](Animator& a) { a.SetFloat("P", 0.5f); }, false},  // strictly above
        {"Float", "Less", 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
        {"Float", "Less", -1.f, [](Animator& a) { a.SetFloat("P", 0.f); }, false},
        {"Int", "Equals", 3, [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"Int", "Equals", 3, [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"Int", "NotEqual", 3, [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"Int", "Greater", 1, [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"Int", "Less", 1, [](Animator& a) { a.SetInteger("P", 1); }, false},
        {"Bool", "If", 0, [](Animator& a) { a.SetBool("P", true); }, true},
        {"Bool", "If", 0, [](Animator&) {}, false},
        {"Bool", "IfNot", 0, [](Animator&) {}, true},
        {"Trigger", "If", 0, [](Animator& a) { a.SetTrigger("P"); }, true},
        {"Trigger", "If", 0, [](Animator& a) { a.SetTrigger(Animator::StringToHash("P")); }, true},
    };
    for (const Case& c : cases) {
        // The rows share the same assertion, so a failure needs this trace to tell which of them
        // it came from.
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.threshold));
        Animator& a = Make(OneCondition(c.type, c.mode, c.threshold));
        c.set(a);
        Frames(1);
        EXPECT_EQ(State(a), c.moves ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalisedTime) {
    Animator& a = Make(R"({ "clips": { "One": { "length": 1 } },
      "layers": [ { "states": [
        { "name": "A", "clip": "One", "transitions": [ { "to": "B", "hasExitTime": true, "exitTime": 0.75 } ] },
        { "name": "B" } ] } ] })");
    // Seven steps of 0.1 s on a 1 s clip give 0.7, still short of the exit time 0.75. The eighth
    // gives 0.8 and crosses it. There are no conditions, so the time alone triggers the move.
    Frames(7, 0.1f);
    EXPECT_EQ(State(a), "A");
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f);
    Frames(1, 0.1f);
    EXPECT_EQ(State(a), "B");
}

// On a looping clip the exit time is a point in each pass, not a moment after which the transition
// stays open. The condition here turns true after the first pass has gone by 0.5, so it has to
// wait for 0.5 in the second pass.
TEST_F(AnimatorTest, ExitTimeOfALoopingStateHoldsTheConditionUntilThePassReachesIt) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Go", "type": "Bool" } ],
      "clips": { "Loop": { "length": 1, "loop": true } },
      "layers": [ { "states": [
        { "name": "A", "clip": "Loop", "transitions": [ { "to": "B", "hasExitTime": true, "exitTime": 0.5,
            "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "B" } ] } ] })");
    Frames(12, 0.1f);  // second pass, at 0.2
    a.SetBool("Go", true);
    // From 1.2 to 1.4: the condition holds and more than 0.5 has been played in total, yet this
    // pass has not reached its half.
    Frames(2, 0.1f);
    EXPECT_EQ(State(a), "A");
    Frames(1, 0.1f);  // 1.5
    EXPECT_EQ(State(a), "B");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
    // Both directions use Jump. If A -> B left the trigger set, B would go straight back on it, so
    // the later stay in B proves that it was consumed.
    Animator& a = Make(R"({ "parameters": [ { "name": "Jump", "type": "Trigger" }, { "name": "Ready", "type": "Bool" } ],
      "layers": [ { "states": [
        { "name": "A", "transitions": [ { "to": "B", "conditions": [
            { "parameter": "Jump" }, { "parameter": "Ready" } ] } ] },
        { "name": "B", "transitions": [ { "to": "A", "conditions": [ { "parameter": "Jump" } ] } ] } ] } ] })");
    a.SetTrigger("Jump");
    Frames(3);
    EXPECT_EQ(State(a), "A");
    EXPECT_TRUE(a.GetBool("Jump")) << "not consumed while the transition cannot fire";
    a.SetBool("Ready", true);
    Frames(1);
    EXPECT_EQ(State(a), "B");
    EXPECT_FALSE(a.GetBool("Jump")) << "consumed by the transition that fired";
    // An odd number of frames matters here: with a leftover trigger the two states would swap
    // every frame, and an even number could end in B by chance.
    Frames(3);
    EXPECT_EQ(State(a), "B") << "one trigger, one transition";

    a.SetTrigger("Jump");
    // ResetTrigger withdraws a trigger that no update has seen yet, so B -> A has nothing to fire
    // on.
    a.ResetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(State(a), "B");
}

// Go and Die are both true in the same frame, so A -> B and the any-state transition could both
// fire; the any-state one must win. Die is a Bool and stays true afterwards, so without
// canTransitionToSelf set to false the state could enter itself again and again.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRefuseTheirOwnTarget) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Die", "type": "Bool" }, { "name": "Go", "type": "Bool" } ],
      "layers": [ { "states": [
        { "name": "A", "transitions": [ { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "B" }, { "name": "Die", "behaviours": [] } ],
        "anyState": [ { "to": "Die", "conditions": [ { "parameter": "Die" } ], "canTransitionToSelf": false } ] } ] })");
    a.SetBool("Go", true);
    a.SetBool("Die", true);
    Frames(1);
    EXPECT_EQ(State(a), "Die");
    // The state has no clip, but its clock still runs. A re-entry would put the time back, so a
    // growing value shows that the state was left alone.
    const float t0 = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(3, 0.1f);
    EXPECT_EQ(State(a), "Die");
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, t0) << "not restarted every frame";
}

// While a blend runs, the source is still the current state and the destination is the next one;
// they change places when the duration is over. A duration is in seconds unless fixedDuration is
// false.
TEST_F(AnimatorTest, ABlendRunsForItsDurationThenTheDestinationIsCurrent) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "clips": { "Two": { "length": 2, "loop": true } },
      "layers": [ { "states": [
        { "name": "A", "clip": "Two", "transitions": [ { "to": "B", "duration": 0.5, "offset": 0.25,
            "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "B", "clip": "Two", "transitions": [ { "to": "C", "duration": 0.5, "fixedDuration": false,
            "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "C" } ] } ] })");
    a.SetTrigger("Go");
    // This frame starts the blend but adds nothing to it: the destination still stands exactly at
    // its offset, 0.25 of its length.
    Frames(1, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(State(a), "A");
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Four more frames make 0.4 s of the 0.5 s blend; the fifth completes it.
    Frames(4, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    Frames(1, 0.1f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(State(a), "B");
    // A trigger set during a blend waits for its end; a normalised duration is a share of
    // the source's length (0.5 x 2 s).
    a.SetTrigger("Go");
    Frames(1, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    // The same count for a blend of 1 s: one frame to start it, nine to reach 0.9 s, and a tenth
    // to finish in C.
    Frames(9, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    Frames(1, 0.1f);
    EXPECT_EQ(State(a), "C");
}

// The state's speed, its speed parameter, the animator's speed and the frame time are multiplied
// together, then divided by the clip length.
TEST_F(AnimatorTest, SpeedsScaleTheStateClock) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Mult", "type": "Float", "default": 1 } ],
      "clips": { "One": { "length": 1, "loop": true } },
      "layers": [ { "states": [ { "name": "A", "clip": "One", "speed": 2, "speedParameter": "Mult" } ] } ] })");
    // 2 x 1 x 0.1 s on a 1 s clip gives 0.2.
    Frames(1, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    a.SetFloat("Mult", 0.5f);
    a.SetSpeed(3.f);
    // 2 x 0.5 x 3 x 0.1 adds 0.3 to the 0.2 already played. New speeds apply from now on and do
    // not rescale the time that has passed.
    Frames(1, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // The multiplier reported is the value of the speed parameter, without the state's own speed
    // or the animator's.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeTakeEffectAtTheNextUpdate) {
    Animator& a = Make(R"({ "layers": [ { "states": [ { "name": "A" }, { "name": "B" } ] },
                                       { "name": "Upper", "weight": 0.5, "states": [ { "name": "Aim" }, { "name": "Shoot" } ] } ] })");
    a.Play("B");
    EXPECT_EQ(State(a), "A");
    Frames(1);
    EXPECT_EQ(State(a), "B");
    a.Play("Shoot");  // the first layer that has it
    // The layer is given here, so the fade runs on the base layer while Shoot starts on the other
    // one in the same update. The frame of 0.1 s is shorter than the 0.2 s fade, so layer 0 must
    // still be in transition.
    a.CrossFadeInFixedTime("A", 0.2f, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(State(a, 1), "Shoot");
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
    a.SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.f) << "the base layer keeps full weight";
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTarget) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Forward", "type": "Float" } ],
      "layers": [ { "states": [ { "name": "A" } ] } ] })");
    float last = 0.f;
    for (int i = 0; i < 10; ++i) {
        // The third argument is the damping time and the fourth the time step. Each call moves the
        // value part of the way, with no frame needed. Ten steps of 0.02 s are two damping times,
        // enough to come closer but not to arrive.
        a.SetFloat("Forward", 1.f, 0.1f, 0.02f);
        EXPECT_GT(a.GetFloat("Forward"), last);
        last = a.GetFloat("Forward");
    }
    EXPECT_LT(last, 1.f);
    for (int i = 0; i < 200; ++i) a.SetFloat("Forward", 1.f, 0.1f, 0.02f);
    EXPECT_NEAR(a.GetFloat("Forward"), 1.f, 1e-3f);
    // A damping time of 0 has to set the value at once, and must not end in a division by zero.
    a.SetFloat("Forward", 0.f, 0.f, 0.02f);
    EXPECT_EQ(a.GetFloat("Forward"), 0.f);
}

TEST_F(AnimatorTest, UnknownParametersAndWrongKindsAreLoggedOnceAndIgnored) {
    Animator& a = Make(R"({ "parameters": [ { "name": "Flag", "type": "Bool", "default": true } ],
      "layers": [ { "states": [ { "name": "A" } ] } ] })");
    // Starts after Make, so that the count below covers the parameter calls alone.
    LogCapture log;
    a.SetFloat("Nope", 1.f);
    a.SetFloat("Nope", 2.f);
    EXPECT_EQ(a.GetFloat("Nope"), 0.f);
    a.SetFloat("Flag", 1.f);
    EXPECT_TRUE(a.GetBool("Flag"));
    // Four calls go wrong but two warnings result: the two writes and the read of Nope share one,
    // and the Float write to Flag gives the other. An unknown Float reads as 0.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("has no parameter \"Nope\""));
    EXPECT_TRUE(log.Contains("is a Bool, not a Float"));
}

TEST_F(AnimatorTest, SwappingControllersStartsOverRebindKeepsParameters) {
    Animator& a = Make(R"({ "parameters": [ { "name": "N", "type": "Int", "default": 1 } ],
      "layers": [ { "states": [ { "name": "A" }, { "name": "B" } ] } ] })");
    a.SetInteger("N", 5);
    a.Play("B");
    Frames(1);
    // Rebind returns to the default state at once, without a frame, but leaves parameter values as
    // the game set them.
    a.Rebind();
    EXPECT_EQ(State(a), "A");
    EXPECT_EQ(a.GetInteger("N"), 5);

    // The second controller uses the parameter name N again with another default. Reading 7 rather
    // than 5 shows that values are not carried over by name.
    WriteController("Other", R"({ "parameters": [ { "name": "N", "type": "Int", "default": 7 } ],
      "layers": [ { "states": [ { "name": "C" } ] } ] })");
    ASSERT_TRUE(a.SetController(std::string("Other")));
    EXPECT_EQ(a.GetInteger("N"), 7);
    EXPECT_EQ(State(a), "C");
    // An empty handle takes the controller away. The frame after it checks that an animator with
    // nothing to run can still be updated.
    a.SetController(AnimatorControllerHandle{});
    Frames(1);
    EXPECT_EQ(a.LayerCount(), 0);
    EXPECT_FALSE(a.IsInitialized());
}

TEST_F(AnimatorTest, DisabledOrSuspendedAnimatorsStandStillSwitchingTheObjectOffResets) {
    Animator& a = Make(R"({ "parameters": [ { "name": "N", "type": "Int" } ],
      "clips": { "One": { "length": 1, "loop": true } },
      "layers": [ { "states": [ { "name": "A", "clip": "One" }, { "name": "B" } ] } ] })");
    Frames(1, 0.1f);
    // Disabling and StartPlayback both hold the clock at 0.1 without resetting it, so the first
    // free frame goes on to 0.2.
    a.SetEnabled(false);
    Frames(3, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    a.SetEnabled(true);
    a.StartPlayback();
    Frames(3, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    a.StopPlayback();
    Frames(1, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);

    a.SetInteger("N", 4);
    // Switching the owning object off and on is different from disabling the component: parameters
    // return to their defaults and the state begins again at 0, before a frame has run.
    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    EXPECT_EQ(a.GetInteger("N"), 0);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTest, BrokenControllerFilesAreLoggedAndKeepWhatIsValid) {
    LogCapture log;
    // Unreadable JSON and a name with no file both make SetController return false, each with its
    // own message.
    WriteController("Broken", "{ not json");
    SceneObject& o = world->CreateObject("Body");
    auto* a = o.AddComponent<Animator>();
    EXPECT_FALSE(a->SetController(std::string("Broken")));
    EXPECT_FALSE(a->SetController(std::string("Missing")));
    EXPECT_TRUE(log.Contains("malformed JSON"));
    EXPECT_TRUE(log.Contains("not found"));

    // Cleared so that the checks below can match messages of the second controller alone.
    log.Clear();
    // Every fault here costs just the entry it sits in. The nameless parameter, the transition to
    // an unknown state and the If condition on a Float are reported, and the last transition to B
    // stays usable. Nowhere serves as both a clip and a state name, so two different messages
    // mention it.
    Animator& b = Make(R"({ "parameters": [ { "name": "P", "type": "Float" }, { "type": "Bool" } ],
      "layers": [ { "states": [
        { "name": "A", "clip": "Nowhere", "transitions": [
            { "to": "Nowhere" },
            { "to": "B", "conditions": [ { "parameter": "P", "mode": "If" } ] },
            { "to": "B", "conditions": [ { "parameter": "P", "mode": "Greater", "threshold": 1 } ] } ] },
        { "name": "B", "behaviours": [ { "type": "NoSuchBehaviour" } ] } ] } ] })");
    EXPECT_TRUE(log.Contains("no state \"Nowhere\""));
    EXPECT_TRUE(log.Contains("does not suit the Float parameter"));
    EXPECT_TRUE(log.Contains("no clip \"Nowhere\""));
    EXPECT_TRUE(log.Contains("unknown state behaviour type"));
    EXPECT_TRUE(log.Contains("a parameter needs a \"name\""));
    // 2 is above the threshold of 1, so the one valid transition fires.
    b.SetFloat("P", 2.f);
    Frames(1);
    EXPECT_EQ(State(b), "B") << "the valid transition still works";
}

}  // namespace

namespace {

TEST_F(AnimatorTest, AnAnimatorFromASceneFileRunsItsNamedController) {
    // The controller's name is its path below the controller folder, and the scene refers to it in
    // the same form.
    WriteController("Characters/Walker", R"({ "parameters": [ { "name": "Speed", "type": "Float", "default": 0.5 } ],
      "layers": [ { "states": [ { "name": "Idle" } ] } ] })");
    testing_support::WriteFile(contentDir, "Scenes/S.json", R"({ "objects": [ { "name": "Npc", "components": [
        { "type": "Animator", "fields": { "Controller": "Characters/Walker", "UpdateMode": "UnscaledTime",
                                          "ApplyRootMotion": false } } ] },
      { "name": "Copy", "components": [ { "type": "Animator", "fields": { "Controller": "Characters/Walker" } } ] } ] })");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("S"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    auto* a = world->Find("Npc")->GetComponent<Animator>();
    auto* b = world->Find("Copy")->GetComponent<Animator>();
    ASSERT_TRUE(a->IsInitialized());
    EXPECT_EQ(a->Controller(), b->Controller()) << "one load, shared";
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(a->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_FALSE(a->ApplyRootMotion());
    // The layer has no name in the JSON and is called Base Layer. IsName takes this full path as
    // well as the bare state name.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
}

}  // namespace

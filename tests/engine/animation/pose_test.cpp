// Poses: bone curves sampled at the clips' times, blended across transitions, layers and blend
// trees; malformed curves and trees logged and left out.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "AnimatorFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using animation_test::AnimatorTest;

namespace {

// The turn of a rotation about x, in degrees (the test clips turn bones about x only).
float Pitch(const glm::quat& q) {
    // q and -q are the same turn. Without the flip, -30 degrees stored with a negative w would
    // read as 330.
    const glm::quat p = q.w < 0.f ? -q : q;
    return glm::degrees(2.f * std::atan2(p.x, p.w));
}

// Adds bones to the animated object and reads their pitch. The tests compare single angles, which
// works because their curves and rest poses turn about x alone.
class PoseTest : public AnimatorTest {
protected:
    // The name is what ties the object to a curve, and it must lie somewhere below the animator.
    // Without a parent given it becomes a direct child.
    Transform& Bone(Animator& a, const char* name, Transform* parent = nullptr) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(parent ? parent : &a.GetTransform(), false);
        return o.GetTransform();
    }
    float LegAt(Transform& leg) { return Pitch(leg.LocalRotation()); }
};

TEST_F(PoseTest, ABoneFollowsItsCurveAndALoopJoinsItsEndToItsStart) {
    Animator& a = Make(R"({ "clips": {
        "Swing": { "length": 1, "loop": true, "pose": { "LeftUpperLeg": [ [0, 30, 0, 0], [0.5, -30, 0, 0] ] } },
        "Once": { "length": 1, "pose": { "LeftUpperLeg": [ [0.25, 10, 0, 0], [0.5, 20, 0, 0] ] } } },
      "layers": [ { "states": [ { "name": "A", "clip": "Swing" }, { "name": "B", "clip": "Once" } ] } ] })");
    Transform& leg = Bone(a, "LeftUpperLeg");
    // The clip has no key at its end. At 0.75 the curve is half way from -30 at 0.5 to the key
    // that opens the next pass, 30 at 1, which gives 0.
    const float swing[] = {0.f, -30.f, 0.f, 30.f, 0.f};  // at 0.25, 0.5, 0.75 (across the end), 1, 1.25
    for (float expected : swing) {
        Frames(1, 0.25f);
        EXPECT_NEAR(LegAt(leg), expected, 0.01f);
    }
    a.Play("B", 0, 0.f);
    Frames(1, 0.1f);
    EXPECT_NEAR(LegAt(leg), 10.f, 0.01f) << "before the first key the first holds";
    // This brings the clip to 0.375, half way between the keys at 0.25 and 0.5, so the angle is
    // half way from 10 to 20.
    Frames(1, 0.275f);
    EXPECT_NEAR(LegAt(leg), 15.f, 0.01f);
    Frames(8, 0.25f);
    EXPECT_NEAR(LegAt(leg), 20.f, 0.01f) << "a single clip holds its end";
}

TEST_F(PoseTest, TransitionsAndLayersBlendPosesAndBonesLeftAloneKeepWhatLiesBelow) {
    // The clips differ in the bones they name: Up poses both legs, Down the left one, Still none,
    // and Arm the right one from the upper layer. That layer starts at weight 0, so the first
    // checks see the base layer alone.
    Animator& a = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "clips": {
        "Up": { "length": 1, "loop": true, "pose": { "LeftUpperLeg": [ [0, 40, 0, 0] ], "RightUpperLeg": [ [0, 40, 0, 0] ] } },
        "Down": { "length": 1, "loop": true, "pose": { "LeftUpperLeg": [ [0, -40, 0, 0] ] } },
        "Still": { "length": 1, "loop": true },
        "Arm": { "length": 1, "loop": true, "pose": { "RightUpperLeg": [ [0, -20, 0, 0] ] } } },
      "layers": [
        { "states": [ { "name": "A", "clip": "Up", "transitions": [ { "to": "B", "duration": 1,
                          "conditions": [ { "parameter": "Go" } ] } ] },
                      { "name": "B", "clip": "Down", "transitions": [ { "to": "C", "duration": 0,
                          "conditions": [ { "parameter": "Go" } ] } ] },
                      { "name": "C", "clip": "Still" } ] },
        { "name": "Over", "weight": 0, "states": [ { "name": "Idle", "clip": "Arm" } ] } ] })");
    Transform& hips = Bone(a, "Hips");
    Transform& left = Bone(a, "LeftUpperLeg", &hips);
    Transform& right = Bone(a, "RightUpperLeg", &hips);
    // A rest other than 0 tells "back to rest" apart from "set to zero". It is set before the
    // first frame, while no clip has posed the leg yet.
    right.SetLocalRotation(glm::angleAxis(glm::radians(10.f), glm::vec3(1, 0, 0)));  // its rest
    Frames(1, 0.1f);
    EXPECT_NEAR(LegAt(left), 40.f, 0.01f);
    EXPECT_NEAR(LegAt(right), 40.f, 0.01f);
    EXPECT_NEAR(Pitch(hips.LocalRotation()), 0.f, 0.01f) << "a bone no clip names is not touched";

    a.SetTrigger("Go");  // the transition starts at the end of the next step
    Frames(1, 0.1f);
    Frames(2, 0.25f);
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_NEAR(LegAt(left), 0.f, 0.01f) << "half way from 40 to -40";
    // The rest of 10 degrees stands in for the missing curve: (40 + 10) / 2 = 25.
    EXPECT_NEAR(LegAt(right), 25.f, 0.01f) << "half way to its rest, as Down leaves it alone";

    a.SetLayerWeight(1, 0.5f);
    // A step this short lets the new weight show while the blend moves by less than a thousandth
    // of a degree, so the base layer still gives 25.
    Frames(1, 1e-5f);
    EXPECT_NEAR(LegAt(right), 2.5f, 0.01f) << "half way from the base layer's 25 to the layer's -20";
    EXPECT_NEAR(LegAt(left), 0.f, 0.01f) << "the layer leaves the left leg to the base layer";

    // Takes the upper layer out again; its curve for the right leg would otherwise hide the return
    // to rest checked below.
    a.SetLayerWeight(1, 0.f);
    Frames(2, 0.25f);  // the transition ends in B
    a.SetTrigger("Go");
    // The first frame takes the instant transition and the second plays C, whose clip has no
    // curves at all.
    Frames(2, 0.1f);
    EXPECT_EQ(State(a), "C");
    EXPECT_NEAR(LegAt(left), 0.f, 0.01f) << "a bone no longer posed goes back to its rest";
    EXPECT_NEAR(LegAt(right), 10.f, 0.01f);
}

// A root-motion hook runs before the pose is written: it destroys one bone and takes another
// out of the model.
struct BoneBreaker : Component {
    // Refs, as the hook runs again in later frames: once the bone is destroyed, Get returns null
    // and the call is skipped.
    Ref<Transform> destroy, takeOut;
    void OnRootMotion() override {
        if (Transform* t = destroy.Get()) Owner().GetWorld().DestroyImmediate(&t->Owner());
        if (Transform* t = takeOut.Get()) t->SetParent(nullptr, true);
    }
};

TEST_F(PoseTest, BonesDestroyedOrTakenAwayByAHookAreLeftAlone) {
    Animator& a = Make(R"({ "clips": { "Swing": { "length": 1, "loop": true,
        "pose": { "LeftUpperLeg": [ [0, 30, 0, 0], [0.5, -30, 0, 0] ], "RightUpperLeg": [ [0, -30, 0, 0], [0.5, 30, 0, 0] ] } } },
      "layers": [ { "states": [ { "name": "A", "clip": "Swing" } ] } ] })");
    Transform& left = Bone(a, "LeftUpperLeg");
    Transform& right = Bone(a, "RightUpperLeg");
    Frames(1, 0.25f);
    EXPECT_NEAR(LegAt(right), 0.f, 0.01f);
    auto* breaker = a.Owner().AddComponent<BoneBreaker>();
    breaker->destroy.Reset(&left);
    breaker->takeOut.Reset(&right);
    // The hook acts in this frame, after the bones were already posed once. At 0.5 s the curve
    // would put the right leg at 30, so an angle still at 0 shows that the pose was not written to
    // it.
    Frames(1, 0.25f);
    EXPECT_NEAR(LegAt(right), 0.f, 0.01f) << "out of the model, it keeps its last pose";
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftUpperLeg), nullptr);
    // Further frames must run with one bone gone and the other outside the model.
    Frames(2, 0.25f);
}

TEST_F(PoseTest, ABlendTreeWeighsItsMotionsByTheParameter) {
    // The motions are listed out of threshold order, so the tree has to sort them before it can
    // find the two neighbours of a value.
    Animator& a = Make(R"({ "parameters": [ { "name": "Forward", "type": "Float" } ],
      "clips": {
        "Idle": { "length": 2, "loop": true, "pose": { "LeftUpperLeg": [ [0, 0, 0, 0] ] } },
        "Walk": { "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 2] },
                  "pose": { "LeftUpperLeg": [ [0, 20, 0, 0] ] } },
        "Run": { "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 6] },
                 "pose": { "LeftUpperLeg": [ [0, 60, 0, 0] ] } } },
      "layers": [ { "states": [ { "name": "Idle", "blendTree": { "parameter": "Forward", "motions": [
          { "clip": "Run", "threshold": 1 }, { "clip": "Idle", "threshold": 0 }, { "clip": "Walk", "threshold": 0.5 } ] } } ] } ] })");
    Transform& leg = Bone(a, "LeftUpperLeg");
    struct Case {
        float forward;
        float leg, speed, length;
    };
    // Values outside the thresholds hold the end motions. At 0.25 Idle and Walk weigh half each:
    // the leg is at 10 and a pass lasts (2 + 1) / 2 = 1.5 s. Both clips complete their pass in
    // that time, so the 2 m of Walk count as 1 m per 1.5 s, a speed of 2/3 and not 1.
    const Case cases[] = {
        {-1.f, 0.f, 0.f, 2.f},  {0.f, 0.f, 0.f, 2.f},    {0.25f, 10.f, 2.f / 3.f, 1.5f},
        {0.5f, 20.f, 2.f, 1.f}, {0.75f, 40.f, 4.f, 1.f}, {3.f, 60.f, 6.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        a.SetFloat("Forward", c.forward);
        // The object keeps moving from case to case, so the speed is measured from where this one
        // starts.
        const glm::vec3 start = a.GetTransform().Position();
        Frames(1, 0.1f);
        EXPECT_NEAR(LegAt(leg), c.leg, 0.05f);
        EXPECT_NEAR(glm::length(a.GetTransform().Position() - start) / 0.1f, c.speed, 1e-3f);
        EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).length, c.length, 1e-4f);
    }
}

TEST_F(PoseTest, MalformedCurvesAndBlendTreesAreLoggedAndLeftOut) {
    // Created before Make, as the messages come from loading the controller.
    LogCapture log;
    // Each bad entry stands next to good ones, to show that a fault costs its own key, curve or
    // motion and not the whole controller. The 1e40 is a valid JSON number but too large for a
    // float, so that key is dropped too.
    Animator& a = Make(R"({ "parameters": [ { "name": "F", "type": "Float" }, { "name": "B", "type": "Bool" } ],
      "clips": { "Walk": { "length": 1, "loop": true, "pose": {
          "Tail": [ [0, 1, 2, 3] ],
          "Head": "nod",
          "Neck": [],
          "Spine": [ [0, 1, 2], [0, "a", 0, 0], [0, 1e40, 0, 0], 5, [0.5, 30, 0, 0] ],
          "LeftUpperLeg": [ [2, 30, 0, 0] ] } },
        "Bad": { "pose": [ 1 ] } },
      "layers": [ { "states": [
        { "name": "A", "clip": "Walk" },
        { "name": "B", "blendTree": { "parameter": "B", "motions": [ { "clip": "Walk", "threshold": 0 } ] } },
        { "name": "C", "blendTree": { "parameter": "F", "motions": [
            { "clip": "Walk", "threshold": 0 }, { "clip": "Walk", "threshold": 0 }, { "clip": "Missing", "threshold": 1 },
            { "clip": "Walk" }, 7 ] } },
        { "name": "D", "blendTree": { "parameter": "F" } },
        { "name": "E", "clip": "Walk", "blendTree": { "parameter": "F", "motions": [ { "clip": "Bad", "threshold": 0 } ] } } ] } ] })");
    for (const char* text : {"no bone \"Tail\"", "expected an array of [time, x, y, z] keys", "a curve needs at least one key",
                             "a pose key must be [time, x, y, z]", "expected an object of curves by bone",
                             "a blend tree needs a float \"parameter\"", "a second motion at threshold",
                             "no clip \"Missing\"", "a motion needs a \"clip\" and a \"threshold\"",
                             "a blend tree needs a \"motions\" array", "not both"})
        EXPECT_TRUE(log.Contains(text)) << text;

    const AnimatorLayer& layer = a.Controller()->Layers()[0];
    const AnimationClip& walk = *layer.states[0].clip;
    // Spine and LeftUpperLeg remain. Tail is no bone, Head is not an array and Neck has no keys.
    ASSERT_EQ(walk.pose.size(), 2u);
    for (const BoneCurve& curve : walk.pose) {
        ASSERT_EQ(curve.keys.size(), 1u) << "the good key of a curve stays";
        if (curve.bone == HumanBone::LeftUpperLeg) EXPECT_EQ(curve.keys[0].time, 1.f) << "a key beyond the end is held at it";
        else EXPECT_EQ(curve.bone, HumanBone::Spine);
    }
    // The parameter of this tree exists but is a Bool, and a tree needs a float.
    EXPECT_TRUE(layer.states[1].blend.empty());
    // The first motion at threshold 0 stays. The others repeat that threshold, name a missing
    // clip, lack a threshold or are no object.
    EXPECT_EQ(layer.states[2].blend.size(), 1u);
    EXPECT_TRUE(layer.states[3].blend.empty());
    EXPECT_TRUE(layer.states[4].blend.empty());
    // State E gives both a clip and a tree; the clip wins and the tree is dropped.
    EXPECT_EQ(layer.states[4].clip, &walk);

    // What loaded plays.
    Transform& spine = Bone(a, "Spine");
    a.Play("C");
    Frames(1, 0.1f);
    // The one motion left in C carries the full weight, and Spine's remaining key at 0.5 also
    // holds before its time, so 0.1 s in the bone is already at 30.
    EXPECT_NEAR(Pitch(spine.LocalRotation()), 30.f, 0.01f);
}

}  // namespace

// Root motion, the IK pass and humanoid bones.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimatorFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using animation_test::AnimatorTest;
using animation_test::Journal;

namespace {

// Walk moves and turns at a steady rate, while Step covers its whole metre between 0 and 0.5 s and
// then stands still until 1 s. The first two layers ask for an IK pass and Face does not, which is
// what the hook's layer list is checked against.
const char* kWalker = R"({ "clips": {
    "Walk": { "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 2], "turnSpeed": 90 } },
    "Step": { "length": 1, "rootMotion": { "keys": [ [0, 0, 0, 0, 0], [0.5, 0, 0, 1, 0], [1, 0, 0, 1, 0] ] } } },
  "layers": [ { "ikPass": true, "states": [ { "name": "Walk", "clip": "Walk" }, { "name": "Step", "clip": "Step" } ] },
              { "name": "Hands", "ikPass": true, "states": [ { "name": "Idle" } ] },
              { "name": "Face", "states": [ { "name": "Idle" } ] } ] })";

// Sums the deltas over its calls but overwrites the velocity, so after a run delta holds the whole
// path and velocity the last frame alone.
struct MotionTaker : Component {
    glm::vec3 delta{0.f}, velocity{0.f};
    int calls = 0;
    void OnRootMotion() override {
        auto* a = GetComponent<Animator>();
        delta += a->DeltaPosition();
        velocity = a->Velocity();
        ++calls;
    }
};

// Journals its layer before the early return, so the journal shows each pass the hook gets even
// though goals are set for layer 1 alone.
struct Aimer : Component {
    void OnIKPass(int layer) override {
        auto* a = GetComponent<Animator>();
        Journal().push_back("ik" + std::to_string(layer));
        if (layer != 1) return;
        // The head weight of 2.5 is out of range on purpose: the test reads it back as 1.
        a->SetLookAtWeight(1.f, 0.2f, 2.5f, 0.f, 0.5f);
        a->SetLookAtPosition({1, 2, 3});
        a->SetIKPosition(IKGoal::LeftHand, {0.5f, 1.f, 0.f});
        a->SetIKPositionWeight(IKGoal::LeftHand, 0.75f);
        a->SetIKHintPosition(IKHint::LeftElbow, {0.f, 1.f, -0.5f});
        a->SetIKHintPositionWeight(IKHint::LeftElbow, 1.f);
    }
};

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacing) {
    Animator& a = Make(kWalker);
    a.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    Frames(10, 0.1f);
    const glm::vec3 p = a.GetTransform().Position();
    // Two metres in a second while turning a quarter circle to the right: ahead and to the side.
    EXPECT_GT(p.x, 1.f);
    // The object starts facing +x and ends facing -z. The arc's radius is 2 / (pi / 2) = 1.273 m,
    // so it finishes near x = 1.27, z = -1.27.
    EXPECT_LT(p.z, -0.5f);
    EXPECT_NEAR(glm::length(p), 2.f * 0.9003f, 0.05f);  // the chord of a quarter-circle arc of 2 m
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 180.f, 0.5f);
    // One frame covers 0.2 m of arc while turning 9 degrees. The straight line across it is about
    // 0.1998 m, hence a speed of 1.998 and a tolerance wider than for plain rounding.
    EXPECT_NEAR(glm::length(a.Velocity()), 2.f, 5e-3f);  // the chord of a 0.1 s arc
    EXPECT_NEAR(a.AngularVelocity().y, glm::radians(90.f), 1e-3f);
}

TEST_F(AnimatorTest, ARootMotionHookTakesTheMotionInstead) {
    Animator& a = Make(kWalker);
    auto* taker = a.Owner().AddComponent<MotionTaker>();
    a.Play("Step");
    Frames(4, 0.2f);  // 0.8 s into a one-off step that moves 1 m in its first half
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0.f));
    EXPECT_EQ(taker->calls, 4);
    // The four frames bring about 0.4, 0.4, 0.2 and 0 m. The third frame crosses the key at 0.5 s,
    // so a sum of 1 shows that nothing is lost or counted twice there.
    EXPECT_NEAR(taker->delta.z, 1.f, 1e-4f);
    EXPECT_NEAR(taker->velocity.z, 0.f, 1e-4f) << "standing in the second half";
    EXPECT_NEAR(a.RootPosition().z, 0.f, 1e-4f);

    // With the hook disabled, the switch below is the one thing left that can keep the object in
    // place. The motion is still worked out: DeltaPosition reports roughly 0.2 m for the last
    // frame.
    taker->SetEnabled(false);
    a.SetApplyRootMotion(false);
    a.Play("Walk");
    Frames(3, 0.1f);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0.f)) << "root motion switched off";
    EXPECT_GT(glm::length(a.DeltaPosition()), 0.1f);
}

TEST_F(AnimatorTest, ABodyTakesRootMotionAsItsVelocity) {
    Animator& a = Make(R"({ "clips": { "Walk": { "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 2] } } },
      "layers": [ { "states": [ { "name": "Walk", "clip": "Walk" } ] } ] })");
    a.SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    auto* body = a.Owner().AddComponent<Body>();
    // Gravity would add a fall to the velocity; without it the body moves by the root motion
    // alone.
    body->SetUseGravity(false);
    Frames(10, 0.1f);
    EXPECT_NEAR(body->Velocity().z, 2.f, 1e-3f);
    // One second at 2 m/s gives 2 m. The tolerance of 0.05 leaves room for one physics step of
    // 0.02 s, which is 0.04 m.
    EXPECT_NEAR(a.GetTransform().Position().z, 2.f, 0.05f) << "moved by the simulation";

    body->SetIsKinematic(true);
    // Clearing the velocity makes sure that the next metre, 0.5 s at 2 m/s, comes from the root
    // motion and not from speed left over from the dynamic phase.
    body->SetVelocity({0, 0, 0});
    Frames(5, 0.1f);
    EXPECT_NEAR(a.GetTransform().Position().z, 3.f, 0.05f);
}

TEST_F(AnimatorTest, TheIKPassHandsGoalsToTheHookForEachIKLayer) {
    Animator& a = Make(kWalker);
    a.Owner().AddComponent<Aimer>();
    Frames(1);
    // There is no "ik2", as the Face layer has no IK pass.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ik0", "ik1"}));
    EXPECT_FLOAT_EQ(a.IK().lookAt.weight, 1.f);
    EXPECT_FLOAT_EQ(a.IK().lookAt.headWeight, 1.f) << "weights are clamped to 0..1";
    EXPECT_EQ(a.IK().lookAt.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(IKGoal::LeftHand), 0.75f);
    EXPECT_EQ(a.GetIKPosition(IKGoal::LeftHand), glm::vec3(0.5f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(a.GetIKHintPositionWeight(IKHint::LeftElbow), 1.f);
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(IKGoal::RightHand), 0.f);

    // Goals last one pass: a pass that sets nothing leaves no weight.
    a.Owner().GetComponent<Aimer>()->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(a.IK().lookAt.weight, 0.f);
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(IKGoal::LeftHand), 0.f);
}

TEST_F(AnimatorTest, BonesAreChildObjectsFoundByName) {
    Animator& a = Make(kWalker);
    // Returns the transform so that calls can be nested, as for the arm, whose parent "Chest" is
    // created in the same expression.
    auto child = [&](Transform& parent, const char* name) -> Transform& {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent, false);
        return o.GetTransform();
    };
    EXPECT_FALSE(a.IsHuman());
    Transform& hips = child(a.GetTransform(), "Hips");
    Transform& spine = child(hips, "Spine");
    Transform& arm = child(child(spine, "Chest"), "mixamo:LeftArm");
    Transform& hand = child(arm, "LeftHand");
    // The same animator said no before these children existed, so the answer has to follow changes
    // to the hierarchy and must not be settled once and kept.
    EXPECT_TRUE(a.IsHuman());
    EXPECT_EQ(a.GetBoneTransform(HumanBone::Spine), &spine);
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftHand), &hand);
    // The arm's prefixed name matches no bone until the avatar below maps it. The hand beneath it
    // is found all the same, so an unmatched parent does not stop the search.
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftUpperArm), nullptr);

    testing_support::WriteFile(contentDir, "Animation/Avatars/Rig.json",
                               R"({ "bones": { "LeftUpperArm": "mixamo:LeftArm", "Tail": "x" } })");
    // Has to exist before SetAvatar, the call that reports the unknown bone.
    LogCapture log;
    a.SetAvatar("Rig");
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftUpperArm), &arm);
    EXPECT_EQ(a.GetBoneTransform(HumanBone::Hips), &hips) << "bones the avatar does not rename keep their names";
    EXPECT_TRUE(log.Contains("unknown bone \"Tail\""));

    // A bone that leaves the model is looked up again.
    world->DestroyImmediate(&hand.Owner());
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftHand), nullptr);
}

}  // namespace

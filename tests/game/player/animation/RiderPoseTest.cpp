// The rider's pose helpers: the arm, spine and chest blend from the handlebar's angle, and
// the second arm solver with its blend and fixed offsets.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/player/animation/MotorcicleHandsPositionController.h"
#include "game/player/animation/RealFixedJoint.h"
#include "support/TestWorld.h"

namespace {

using game::MotorcicleHandsPositionController;
using game::RealFixedJoint;

class RiderPoseTest : public testing_support::WorldTest {
protected:
    engine::Transform& Bone(const char* name, engine::Transform* parent, glm::vec3 local) {
        engine::SceneObject& o = world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(parent, false);
        o.GetTransform().SetLocalPosition(local);
        return o.GetTransform();
    }
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
    }
};

// With the bar's zero at 0 and its full turn at 30: 15 degrees is halfway to the right pose, 45
// the whole of it, -15 (read as 345) halfway to the left pose; a spine without a zero pose is
// left alone while the chest leans the same way for both turns.
TEST_F(RiderPoseTest, TheHandlebarAngleBlendsTheArms) {
    engine::SceneObject& rig = world->CreateObject("Rider");
    auto* hands = rig.AddComponent<MotorcicleHandsPositionController>();
    hands->ZeroSteeringAngle = 0.f;
    hands->MaxSteeringAngle = 30.f;
    engine::Transform& bar = Bone("Handlebar", nullptr, {0.f, 1.f, 1.f});
    hands->SteeringWheel.Reset(&bar);
    engine::Transform& arm = Bone("UpperArm.R", &rig.GetTransform(), {0.2f, 1.4f, 0.f});
    auto& upper = hands->RightArm.Upperarm;
    upper.bone.Reset(&arm);
    upper.MiddleState.rotation = {0.f, 0.f, 0.f};
    upper.TurnRightState.rotation = {0.f, 40.f, 0.f};
    upper.TurnLeftState.rotation = {0.f, -40.f, 0.f};
    engine::Transform& spine = Bone("Spine", &rig.GetTransform(), {0.f, 1.f, 0.f});
    engine::Transform& chest = Bone("Chest", &spine, {0.f, 0.3f, 0.f});
    spine.SetLocalEulerAngles({0.f, 0.f, 5.f});
    hands->spine.spineTransform.Reset(&spine);
    hands->spine.maxSpinePosition = {20.f, 0.f, 0.f};
    hands->spine.chestTransform.Reset(&chest);
    hands->spine.zeroChestPosition = {1.f, 0.f, 0.f};
    hands->spine.maxChestPosition = {21.f, 0.f, 0.f};
    const glm::quat spineBefore = spine.LocalRotation();

    struct Case {
        float bar;
        float armYaw;  // expected
        float chestPitch;
    };
    for (const Case c : {Case{15.f, 20.f, 11.f}, Case{45.f, 40.f, 21.f}, Case{-15.f, -20.f, 11.f}, Case{0.f, 0.f, 1.f}}) {
        SCOPED_TRACE(c.bar);
        bar.SetLocalEulerAngles({0.f, 0.f, c.bar});
        hands->OnFrame();
        EXPECT_LT(AngleBetween(arm.LocalRotation(), engine::Quaternion::Euler(0.f, c.armYaw, 0.f)), 0.05f);
        EXPECT_LT(AngleBetween(chest.LocalRotation(), engine::Quaternion::Euler(c.chestPitch, 0.f, 0.f)), 0.05f);
        EXPECT_EQ(spine.LocalRotation(), spineBefore);
    }
    EXPECT_FLOAT_EQ(hands->SteeringBlend(345.f), -0.5f);
    EXPECT_FLOAT_EQ(hands->SteeringBlend(180.f), 1.f);
    EXPECT_FLOAT_EQ(hands->SteeringBlend(-179.f), -1.f);
}

// An arm along +y from a shoulder under a root (upper arm 0.3, forearm 0.1): with the whole blend and no offsets the hand
// reaches a target within reach; a target too close for the bones leaves the forearm unbent and
// the root's rotation as it was.
class RealFixedJointTest : public RiderPoseTest {
protected:
    void SetUp() override {
        RiderPoseTest::SetUp();
        root = &Bone("Root", nullptr, {0.f, 0.f, 0.f});
        root->SetEulerAngles({0.f, 30.f, 0.f});
        shoulder = &Bone("UpperArm", root, {0.f, 1.5f, 0.f});
        fore = &Bone("Forearm", shoulder, {0.f, 0.3f, 0.f});
        hand = &Bone("Hand", fore, {0.f, 0.1f, 0.f});
        target = &Bone("Target", nullptr, {0.f, 1.f, 0.f});
        joint = shoulder->Owner().AddComponent<RealFixedJoint>();
        joint->Forearm.Reset(fore);
        joint->Hand.Reset(hand);
        joint->Target.Reset(target);
        joint->RooTransform.Reset(root);
    }
    engine::Transform *root = nullptr, *shoulder = nullptr, *fore = nullptr, *hand = nullptr, *target = nullptr;
    RealFixedJoint* joint = nullptr;
};

TEST_F(RealFixedJointTest, TheHelpersAndLengthsComeFromTheStartPose) {
    EXPECT_EQ(joint->OfsetRotation, glm::vec3(90.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(joint->Transition, 0.1f);
    Frames(1, 0.02f);
    ASSERT_NE(world->Find("JointStart"), nullptr);
    EXPECT_EQ(world->Find("JointStart/JointEnd"), &joint->armRotation->Owner());
    EXPECT_NEAR(joint->upperArmLength, 0.3f, 1e-5f);
    EXPECT_NEAR(joint->armLength, 0.4f, 1e-5f);
}

TEST_F(RealFixedJointTest, AReachableTargetIsReached) {
    joint->OfsetRotation = joint->ForearmOfsetRotation = joint->HandOfsetRotation = glm::vec3(0.f);
    joint->Transition = 1.f;
    root->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    target->SetPosition({0.15f, 1.7f, 0.1f});
    Frames(1, 0.02f);
    EXPECT_LT(glm::distance(hand->Position(), target->Position()), 1e-3f);
    EXPECT_NEAR(glm::distance(fore->Position(), hand->Position()), 0.1f, 1e-4f);
}

TEST_F(RealFixedJointTest, ATargetTooCloseLeavesTheArmUnbent) {
    // The root is held at its own rotation while the joint works, so the shoulder stays put.
    joint->OfsetRotation = {0.f, 30.f, 0.f};
    Frames(1, 0.02f);
    target->SetPosition(shoulder->Position() + glm::vec3(0.f, 0.f, 0.01f));
    const glm::quat rootBefore = root->Rotation();
    const glm::quat elbowBefore = fore->LocalRotation();
    joint->AfterFrame();
    EXPECT_LT(AngleBetween(root->Rotation(), rootBefore), 1e-3f);
    EXPECT_LT(AngleBetween(fore->LocalRotation(), elbowBefore), 1e-3f);
    EXPECT_TRUE(std::isfinite(shoulder->Rotation().w));
}

}  // namespace

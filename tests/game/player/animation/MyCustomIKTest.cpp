// The two-bone limb solver: reaching a target, stretching towards one out of reach, keeping its
// pose for a target it cannot solve, and solving only when enabled and when a target moved.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/player/animation/MyCustomIK.h"
#include "support/TestWorld.h"

namespace {

using game::MyCustomIK;

// A straight arm along +x from a shoulder at (0, 1.5, 0): upper arm 0.3, forearm 0.2; the
// elbow target below the elbow.
class MyCustomIKTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rider = &world->CreateObject("Rider");
        upper = &Bone("UpperArm", rider->GetTransform(), {0.f, 1.5f, 0.f});
        fore = &Bone("Forearm", *upper, {0.3f, 0.f, 0.f});
        hand = &Bone("Hand", *fore, {0.2f, 0.f, 0.f});
        target = &Bone("Target", rider->GetTransform(), {0.35f, 1.5f, 0.2f});
        elbow = &Bone("ElbowTarget", rider->GetTransform(), {0.3f, 0.5f, 0.f});
        ik = rider->AddComponent<MyCustomIK>();
        MyCustomIK::Limb limb;
        limb.LimbName = "RightHand";
        limb.upperArm.Reset(upper);
        limb.forearm.Reset(fore);
        limb.hand.Reset(hand);
        limb.target.Reset(target);
        limb.elbowTarget.Reset(elbow);
        limb.Weight = 3.f;
        ik->Limbs.push_back(limb);
        Frames(1, 0.02f);
    }
    engine::Transform& Bone(const char* name, engine::Transform& parent, glm::vec3 local) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent, false);
        o.GetTransform().SetLocalPosition(local);
        return o.GetTransform();
    }
    MyCustomIK::Limb& Limb() { return ik->Limbs[0]; }
    static bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    engine::SceneObject* rider = nullptr;
    engine::Transform *upper = nullptr, *fore = nullptr, *hand = nullptr, *target = nullptr, *elbow = nullptr;
    MyCustomIK* ik = nullptr;
};

// The start makes the four named frames, chained under the owner; the first frame solves: the
// hand is on the target with the target's rotation, the bones keep their lengths and places in
// the tree, the elbow bends towards the elbow target, and the weight is kept within 0..1.
TEST_F(MyCustomIKTest, TheHandReachesTheTarget) {
    engine::Transform* axis = rider->GetTransform().FindChild("IK_RightHand");
    ASSERT_NE(axis, nullptr);
    EXPECT_NE(axis->FindChild("upperArmAxisCorrection_RightHand/forearmAxisCorrection_RightHand/handAxisCorrection_RightHand"),
              nullptr);

    target->SetRotation(glm::angleAxis(glm::radians(40.f), glm::vec3(0.f, 0.f, 1.f)));
    Frames(1, 0.02f);
    EXPECT_LT(glm::distance(hand->Position(), target->Position()), 1e-3f);
    EXPECT_GT(glm::dot(hand->Rotation(), target->Rotation()), 0.9999f);
    EXPECT_NEAR(glm::distance(upper->Position(), fore->Position()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(fore->Position(), hand->Position()), 0.2f, 1e-4f);
    EXPECT_EQ(fore->Parent(), upper);
    EXPECT_EQ(hand->Parent(), fore);
    EXPECT_LT(fore->Position().y, 1.5f) << "the elbow drops towards its target";
    EXPECT_FLOAT_EQ(Limb().Weight, 1.f);
}

// A target twice the arm's length away: the arm points at it, stretched to 0.0001 short.
TEST_F(MyCustomIKTest, AnUnreachableTargetStretchesTheArm) {
    target->SetPosition({0.f, 1.5f, 1.f});
    Frames(1, 0.02f);
    const glm::vec3 reach = hand->Position() - upper->Position();
    EXPECT_NEAR(glm::length(reach), 0.5f - MyCustomIK::ReachMargin, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(reach), glm::vec3(0.f, 0.f, 1.f)), 0.999f);
}

// Targets that stand still (or move less than 0.00001) are not solved again, and a disabled
// limb is never solved; a move or a turn of a target is.
TEST_F(MyCustomIKTest, OnlyAMovedTargetOfAnEnabledLimbIsSolved) {
    EXPECT_FALSE(Limb().NeedToRecalculate());
    target->SetPosition(target->Position() + glm::vec3(1e-6f, 0.f, 0.f));
    EXPECT_FALSE(Limb().NeedToRecalculate());
    target->SetPosition(target->Position() + glm::vec3(1e-4f, 0.f, 0.f));
    EXPECT_TRUE(Limb().NeedToRecalculate());
    Frames(1, 0.02f);
    EXPECT_FALSE(Limb().NeedToRecalculate());
    elbow->SetRotation(glm::angleAxis(0.01f, glm::vec3(1.f, 0.f, 0.f)));
    EXPECT_TRUE(Limb().NeedToRecalculate());
    Frames(1, 0.02f);

    // Solved, the pose stays while nothing moves, even if the animation moved a bone.
    upper->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    const glm::vec3 posed = hand->Position();
    Frames(1, 0.02f);
    EXPECT_EQ(hand->Position(), posed);

    Limb().IsEnabled = false;
    target->SetPosition({0.f, 1.f, 0.3f});
    Frames(2, 0.02f);
    EXPECT_EQ(hand->Position(), posed);
}

// A target at the shoulder, or one closer than the two bones allow, leaves the pose as it is,
// with nothing turned into NaN.
TEST_F(MyCustomIKTest, AnUnsolvableTargetKeepsThePose) {
    for (const glm::vec3 at : {glm::vec3(0.f, 1.5f, 0.f), glm::vec3(0.05f, 1.5f, 0.f)}) {
        const glm::vec3 before = hand->Position();
        target->SetPosition(at);
        Frames(1, 0.02f);
        EXPECT_TRUE(Finite(hand->Position()));
        EXPECT_TRUE(Finite(fore->Position()));
        EXPECT_EQ(hand->Position(), before);
    }
}

}  // namespace

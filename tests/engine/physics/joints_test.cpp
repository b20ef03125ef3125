/*
 * Bodies are tied together or to the world, stepped, and then measured for drift, angle, sag and
 * breaking load. A joint given no connected body holds its body to the world at the place where it
 * was set up. Most tests create no ground, so a joint that fails to hold shows up as a fall. A
 * joint that breaks is destroyed with the frame, which is why those tests watch it through a Ref
 * and collect the load through the broken event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

struct JointTest : PhysicsTest {};

TEST_F(JointTest, AChainOfCharacterJointsStaysWithinItsLimitsAndSettles) {
    // Five limbs in a row, thrown flailing onto the ground like a ragdoll.
    Ground();
    const int n = 5;
    const float length = 0.5f, limit = 40.f;
    std::vector<SceneObject*> links;
    std::vector<Body*> bodies;
    for (int i = 0; i < n; ++i) {
        SceneObject& link = world->CreateObject("Link" + std::to_string(i));
        // Centres lie at 0.25, 0.75, 1.25 and so on, so each limb's start at -length / 2 meets the
        // end of the one before it, and the joints begin with no gap.
        link.GetTransform().SetPosition({length * (float(i) + 0.5f), 2, 0});
        auto* capsule = link.AddComponent<CapsuleCollider>();
        capsule->SetDirection(CapsuleDirection::X);
        capsule->SetRadius(0.08f);
        capsule->SetHeight(length);
        Body& body = AddBody(link, 2.f);
        // Even limbs are thrown one way along z, odd ones the other way and upwards, so neighbours
        // pull against each other from the first step.
        body.SetVelocity({0, float(i % 2) * 3.f, i % 2 ? 2.f : -2.f});
        auto* joint = link.AddComponent<CharacterJoint>();
        joint->SetAnchor({-length / 2, 0, 0});
        joint->SetAxis({1, 0, 0});
        joint->SetSwingAxis({0, 1, 0});
        joint->SetTwistLimits(-10.f, 10.f);
        joint->SetSwingLimits(limit, limit);
        // The joint connects to the limb added just before, so this must run before the new body
        // is pushed. Left enabled without a connected body, the first joint would pin the chain to
        // the world.
        if (i > 0) joint->SetConnectedBody(bodies.back());
        else joint->SetEnabled(false);  // the first limb is free
        links.push_back(&link);
        bodies.push_back(&body);
    }
    float worstBend = 0.f, worstGap = 0.f;
    for (int step = 0; step < 600; ++step) {
        Steps(1);
        for (int i = 1; i < n; ++i) {
            const Transform& t = links[size_t(i)]->GetTransform();
            const Transform& parent = links[size_t(i) - 1]->GetTransform();
            worstGap = std::max(worstGap, glm::distance(t.TransformPoint({-length / 2, 0, 0}),
                                                        parent.TransformPoint({length / 2, 0, 0})));
            // Rounding can push the dot product of two unit vectors just past 1, where acos
            // returns NaN. std::max would then keep the old value and silently drop the sample.
            float cosine = std::clamp(glm::dot(t.Right(), parent.Right()), -1.f, 1.f);
            worstBend = std::max(worstBend, glm::degrees(std::acos(cosine)));
        }
    }
    EXPECT_LT(worstGap, 0.05f);
    // Full swing about both axes bends a limb by acos(cos^2 limit) (54 degrees); the
    // limits give a little on impact.
    const float widest = glm::degrees(std::acos(std::pow(std::cos(glm::radians(limit)), 2.f)));
    EXPECT_LT(worstBend, widest + 5.f);
    // A chain that stayed stiff would meet the upper limit too, so this proves the limbs really
    // bent.
    EXPECT_GT(worstBend, 10.f);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::length(bodies[size_t(i)]->Velocity()), 0.05f);
        // A limb lying flat has its centre near its radius of 0.08, so 0.2 rules out one left
        // standing or propped up.
        EXPECT_LT(links[size_t(i)]->GetTransform().Position().y, 0.2f);
    }
}

TEST_F(JointTest, HingeMotorTurnsAndLimitsStopIt) {
    SceneObject& door = Box("Door", {0, 2, 0}, {1, 2, 0.1f});
    Body& body = AddBody(door, 5.f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.f);
    auto* hinge = door.AddComponent<HingeJoint>();
    hinge->SetAxis({0, 1, 0});
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.f, 500.f});
    // At 90 degrees a second, 50 steps of 0.02 s turn the door about 90 degrees. The wider
    // tolerance on the angle leaves room for the motor to get up to speed.
    Steps(50);
    EXPECT_NEAR(hinge->Velocity(), 90.f, 2.f);
    EXPECT_NEAR(hinge->Angle(), 90.f, 6.f);
    // The hinge line stays put.
    EXPECT_LT(glm::distance(door.GetTransform().TransformPoint({-0.5f, 0, 0}), Vec3(-0.5f, 2, 0)), 0.01f);

    // The limits come on while the door stands near 90, inside their range. The motor keeps
    // pushing, so the door has to stop at 120 against it.
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.f, 120.f, 0.f});
    Steps(100);
    EXPECT_NEAR(hinge->Angle(), 120.f, 3.f);
    // From 120 to -30 is 150 degrees, under a second at this speed, so the door spends the rest of
    // the 100 steps pressed against the lower limit.
    hinge->SetMotor({-180.f, 500.f});
    Steps(100);
    EXPECT_NEAR(hinge->Angle(), -30.f, 3.f);
}

TEST_F(JointTest, FixedJointsHoldBodiesToTheWorldAndToEachOther) {
    SceneObject& a = Box("A", {0, 5, 0}, {1, 1, 1});
    AddBody(a);
    a.AddComponent<FixedJoint>();
    SceneObject& b = Box("B", {1.5f, 5, 0}, {1, 1, 1});
    AddBody(b);
    b.AddComponent<FixedJoint>()->SetConnectedBody(a.GetComponent<Body>());
    // This box has no joint and shows that gravity is acting: in one second it falls about 4.9 m.
    SceneObject& free = Box("Free", {5, 5, 0}, {1, 1, 1});
    AddBody(free);
    Steps(50);
    EXPECT_NEAR(a.GetTransform().Position().y, 5.f, 0.02f);
    EXPECT_NEAR(b.GetTransform().Position().y, 5.f, 0.05f);
    EXPECT_NEAR(glm::distance(a.GetTransform().Position(), b.GetTransform().Position()), 1.5f, 0.01f);
    EXPECT_LT(free.GetTransform().Position().y, 2.f);
}

TEST_F(JointTest, AJointBreaksWhenTheLoadExceedsItsBreakForce) {
    SceneObject& weight = Box("Weight", {0, 5, 0}, {1, 1, 1});
    Body& body = AddBody(weight, 10.f);  // 98 N of weight
    auto* strong = weight.AddComponent<FixedJoint>();
    strong->SetBreakForce(500.f);
    Steps(20);
    EXPECT_FALSE(strong->IsBroken());
    EXPECT_NEAR(weight.GetTransform().Position().y, 5.f, 0.02f);

    float reported = 0.f;
    strong->broken.Add([&](float f) { reported = f; });
    strong->SetBreakForce(40.f);
    // The joint is destroyed when it breaks, so from the next steps on only the Ref may be asked
    // about it, not the raw pointer.
    Ref<FixedJoint> ref(strong);
    Steps(2);
    EXPECT_NEAR(reported, 98.1f, 5.f);  // what it held, not its limit
    EXPECT_FALSE(ref);  // destroyed with the frame
    Steps(20);
    EXPECT_LT(weight.GetTransform().Position().y, 4.5f);
    EXPECT_LT(body.Velocity().y, -1.f);
}

TEST_F(JointTest, ForceAndTorqueAreHeldToTheirOwnLimits) {
    // Hung at its centre, a weight loads its joint with force but no torque.
    SceneObject& weight = Box("Weight", {0, 5, 0}, {1, 1, 1});
    AddBody(weight, 10.f);
    auto* joint = weight.AddComponent<FixedJoint>();
    joint->SetBreakTorque(5.f);
    joint->SetBreakForce(500.f);
    Steps(30);
    EXPECT_FALSE(joint->IsBroken());
    // Hung by a corner, the same weight twists it: about 49 N m.
    SceneObject& lever = Box("Lever", {4, 5, 0}, {1, 1, 1});
    AddBody(lever, 10.f);
    auto* twisted = lever.AddComponent<FixedJoint>();
    // The anchor sits half a metre from the centre of mass, so 98.1 N of weight turns about it
    // with 98.1 * 0.5 = 49 N m, above the limit of 30.
    twisted->SetAnchor({0.5f, 0, 0});
    twisted->SetBreakTorque(30.f);
    float reported = 0.f;
    twisted->broken.Add([&](float f) { reported = f; });
    Ref<FixedJoint> twistedRef(twisted);
    Ref<FixedJoint> jointRef(joint);
    Steps(3);
    EXPECT_FALSE(twistedRef);  // broken, and destroyed with the frame
    EXPECT_GT(reported, 30.f);
    // The ASSERT guards the next line, which reads through the Ref.
    ASSERT_TRUE(jointRef);
    EXPECT_FALSE(jointRef->IsBroken());
}

TEST_F(JointTest, ASpringBreaksWithTheForceItCarried) {
    SceneObject& load = Sphere("Load", {0, 5, 0}, 0.2f);
    AddBody(load, 1.f);
    auto* spring = load.AddComponent<SpringJoint>();
    spring->SetSpring(100.f);
    spring->SetBreakForce(50.f);
    float reported = 0.f;
    spring->broken.Add([&](float f) { reported = f; });
    Ref<SpringJoint> springRef(spring);
    // Moving the load does not move the spring's anchor in the world, which stays at the height
    // where the joint was added.
    load.GetTransform().SetPosition({0, 4, 0});  // 1 m of stretch: 100 N
    Steps(2);
    EXPECT_FALSE(springRef);  // broken, and destroyed with the frame
    EXPECT_NEAR(reported, 100.f, 10.f);
}

TEST_F(JointTest, ASpringHoldsItsLoadWhereSpringForceMatchesWeight) {
    SceneObject& load = Sphere("Load", {0, 5, 0}, 0.2f);
    AddBody(load, 1.f);
    auto* spring = load.AddComponent<SpringJoint>();
    spring->SetSpring(100.f);
    // The damper takes out the swing; without it the load would keep bobbing about its balance
    // point and the narrow check could fail.
    spring->SetDamper(5.f);
    Steps(300);
    // The spring balances 9.81 N at 9.81 / 100 = 0.098 m of stretch, so the load rests near 4.902.
    EXPECT_NEAR(load.GetTransform().Position().y, 5.f - 9.81f / 100.f, 0.01f);

    // Slack up to the max distance.
    spring->SetMaxDistance(1.f);
    Steps(300);
    EXPECT_NEAR(load.GetTransform().Position().y, 5.f - 1.f - 9.81f / 100.f, 0.01f);
}

TEST_F(JointTest, AJointWaitsForItsConnectedBody) {
    SceneObject& a = Box("A", {0, 5, 0}, {1, 1, 1});
    AddBody(a);
    a.AddComponent<FixedJoint>();
    SceneObject& b = Box("B", {2, 5, 0}, {1, 1, 1});
    // The body and joint are added while the object is inactive, and steps pass before it is
    // switched on. The joint must still connect afterwards, or b would fall about 4.9 m in the
    // last 50 steps.
    b.SetActive(false);
    Body& bb = AddBody(b);
    auto* joint = b.AddComponent<FixedJoint>();
    joint->SetConnectedBody(a.GetComponent<Body>());
    Steps(5);
    b.SetActive(true);
    EXPECT_EQ(joint->OwnBody(), &bb);
    Steps(50);
    EXPECT_NEAR(b.GetTransform().Position().y, 5.f, 0.05f);
}

}  // namespace

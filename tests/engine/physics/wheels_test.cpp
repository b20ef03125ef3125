// A car on four wheel colliders: it settles on its springs, holds on a slope with its brakes,
// gains no energy, brakes within what its tyres allow, turns on the circle its geometry gives
// and slides when its tyres cannot hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WheelFixture.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using physics_testing::WheelTest;

namespace {

// Boxes, most of the city, are cast against exactly; other shapes through Bullet's own test.
enum class GroundKind { Box, Mesh };
// The value-parameterised fixture runs its test once per kind of ground, and the body reads the
// current kind with GetParam.
class WheelGroundTest : public WheelTest, public testing::WithParamInterface<GroundKind> {};

TEST_P(WheelGroundTest, DroppedCarSettlesAtTheSuspensionsRestHeight) {
    // The mesh ground is two triangles of a 100 by 100 square at y = 0. Their corners are ordered
    // so that the cross product of the edges points up, the way the hit normal has to point below.
    if (GetParam() == GroundKind::Box) WideGround();
    else
        world->CreateObject("Ground").AddComponent<MeshCollider>()->SetMesh(
            {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3});
    Car car = MakeCar({0, 1.5f, 0});
    // One step is 0.02 s, so fifty make a second and the car gets three seconds here to fall and
    // come to rest.
    Steps(150);
    float y = car.object->GetTransform().Position().y;
    EXPECT_NEAR(y, RestHeight(), 0.01f);
    // The bounce dies away: no step of the last second moves it by more than a millimetre.
    float lowest = y, highest = y;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        float now = car.object->GetTransform().Position().y;
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
    }
    EXPECT_LT(highest - lowest, 1e-3f);
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        WheelHit hit;
        // An ASSERT, so that the fields of an unfilled hit are not compared.
        ASSERT_TRUE(w->GetGroundHit(hit));
        // A quarter of the weight per wheel. The tolerance is 2% of the whole weight, which is 8%
        // of one wheel's share.
        EXPECT_NEAR(hit.force, kMass * kGravity / 4, kMass * kGravity * 0.02f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    }
}

// Without this line the parameterised test has no values to run with. It yields two runs, index 0
// on the box and 1 on the mesh.
INSTANTIATE_TEST_SUITE_P(Grounds, WheelGroundTest, testing::Values(GroundKind::Box, GroundKind::Mesh));

TEST_F(WheelTest, BrakedCarStaysStillOnATenDegreeSlope) {
    SceneObject& slope = Box("Slope", {0, -0.5f, 0}, {40, 1, 200});
    const Quat tilt = Quaternion::AngleAxis(-10.f, {1, 0, 0});  // nose up the hill
    // The box turns about its own centre, half a unit below the origin, so its top ends up 0.5 *
    // (1 - cos 10°), about 0.008, above the origin along the slope's normal. The extra 0.02 in the
    // car's start thus still leaves it about 0.012 above its rest height.
    slope.GetTransform().SetRotation(tilt);
    Car car = MakeCar(tilt * Vec3(0, RestHeight() + 0.02f, 0), tilt);
    car.Brake(3000.f);
    // Two seconds let the springs settle before the reference position is taken; the five seconds
    // after it then measure creep alone.
    Steps(100);
    Vec3 settled = car.object->GetTransform().Position();
    Steps(250);
    EXPECT_LT(glm::length(car.object->GetTransform().Position() - settled), 0.01f);
    EXPECT_LT(car.Speed(), 0.01f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    // Both directions have to follow the slope. A world-up normal or a level forward would give a
    // dot product of cos 10° = 0.985, outside either tolerance.
    EXPECT_NEAR(glm::dot(hit.normal, tilt * Vec3(0, 1, 0)), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.forwardDir, tilt * Vec3(0, 0, 1)), 1.f, 1e-3f);
}

TEST_F(WheelTest, FullTorqueSpeedRisesAndLevelsOff) {
    WideGround();
    Car car = MakeCar({0, RestHeight(), 0});
    // Drag is what makes the speed level off. If it takes a tenth of the speed each second, the
    // gain per second shrinks by e^-0.1 each time, and 28 seconds after the first gain it is near
    // 0.06 of it, well under the quarter allowed below.
    car.body->SetDrag(0.1f);
    // Half a second on the springs first, so the bounce of the start stays out of the speeds.
    Steps(25);
    car.Motor(400.f);
    std::vector<float> speeds;
    for (int second = 0; second < 30; ++second) {
        Steps(50);
        speeds.push_back(car.ForwardSpeed());
    }
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GE(speeds[i], speeds[i - 1] - 1e-3f) << "second " << i;
    // The first gain is that of the second second, since speeds[0] is already the speed after one
    // second of torque.
    float firstGain = speeds[1] - speeds[0], lastGain = speeds.back() - speeds[speeds.size() - 2];
    EXPECT_GT(speeds.back(), 10.f);
    EXPECT_LT(lastGain, firstGain * 0.25f);
}

TEST_F(WheelTest, RollingCarWithoutTorqueOnlySlowsDown) {
    WideGround();
    Car car = MakeCar({0, RestHeight(), 0});
    Steps(25);
    car.body->SetVelocity({0, 0, 15});
    for (auto* w : car.wheels) w->SetMotorTorque(0.f);
    // The first reading comes one step after the jump in velocity, so the wheels' first answer to
    // it stays out of the comparison.
    Steps(1);
    float last = car.Speed();
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        float now = car.Speed();
        // Each step is compared with the one before, not with the start, so a brief gain shows
        // even if it is lost again later.
        EXPECT_LE(now, last + 1e-4f) << "step " << i;
        last = now;
    }
    EXPECT_GT(last, 5.f);  // rolling, not dragged to a stop
}

TEST_F(WheelTest, BrakingFromTwentyStopsWithinTheTyresReach) {
    WideGround();
    Car car = MakeCar({0, RestHeight(), 0});
    Steps(25);
    car.body->SetVelocity({0, 0, 20});
    // The body was given its speed at once while the wheels stood, so they get a second to spin up
    // before their turning is checked.
    Steps(50);
    // Rolling: the wheels turn with the ground.
    float speed = car.ForwardSpeed();
    // Turns per minute times 2π / 60 gives radians per second, and times the radius the speed of
    // the tread. A wheel of radius 0.35 at 20 m/s turns at about 546 rpm.
    for (auto* w : car.wheels) EXPECT_NEAR(w->Rpm() * 2 * 3.14159265f / 60 * kRadius, speed, speed * 0.02f);
    float start = car.object->GetTransform().Position().z;
    // The bounds below are worked out from grip alone, so the torque has to be large enough that
    // the tyres and not the brakes limit the stop.
    car.Brake(1e5f);
    int steps = 0;
    // The cap of 1000 steps, twenty seconds, ends the loop for a car that does not stop; the
    // distance then decides the result.
    while (car.Speed() > 0.05f && steps < 1000) {
        Steps(1);
        ++steps;
    }
    float distance = car.object->GetTransform().Position().z - start;
    const WheelFrictionCurve curve = car.wheels[0]->ForwardFriction();
    // Stopping distance is v² / (2 g µ): from 20 m/s with gravity 9.81, a grip of 1 gives 20.4 m
    // and a grip of 0.5 gives 40.8 m. The curve's peak value gives the shortest stop and its
    // asymptote, the grip of a sliding tyre, the longest.
    float best = speed * speed / (2 * kGravity * curve.ExtremumValue);
    float worst = speed * speed / (2 * kGravity * curve.AsymptoteValue);
    EXPECT_GT(distance, best * 0.95f);
    EXPECT_LT(distance, worst * 1.05f);
}

TEST_F(WheelTest, SteeringAtLowSpeedDrivesTheGeometricCircle) {
    WideGround();
    Car car = MakeCar({0, RestHeight(), 0});
    car.body->SetDrag(0.05f);
    Steps(25);
    const float steer = 12.f;
    car.Steer(steer);
    car.body->SetVelocity({0, 0, 4});
    float radius = 0.f;
    int samples = 0;
    for (int i = 0; i < 600; ++i) {
        // A simple on-off throttle holds the speed near 4 against the drag and the loss in the
        // turn.
        car.Motor(car.ForwardSpeed() < 4.f ? 40.f : 0.f);
        Steps(1);
        // The first six seconds bring the car onto its circle; the six after them are averaged.
        if (i < 300) continue;
        // On a steady circle the radius is the speed over the yaw rate.
        radius += car.Speed() / std::fabs(car.body->AngularVelocity().y);
        ++samples;
    }
    radius /= float(samples);
    // The rear axle's centre turns about the point where the wheels' axles meet; the body's
    // origin sits half a wheelbase ahead of it.
    float rear = kWheelbase / std::tan(steer * 3.14159265f / 180.f);
    // With a wheelbase of 2.6 and 12° of steer, rear is 2.6 / 0.2126 = 12.23 and the body's origin
    // runs at sqrt(12.23² + 1.3²) = 12.30.
    float expected = std::sqrt(rear * rear + kWheelbase * kWheelbase / 4);
    EXPECT_NEAR(radius, expected, expected * 0.05f);
}

TEST_F(WheelTest, FastTurnOnLowSidewaysGripSlides) {
    WideGround();
    Car car = MakeCar({0, RestHeight(), 0});
    for (auto* w : car.wheels) {
        // The curve is copied, changed and set back whole, so its slips and values stay as they
        // were and only the stiffness differs.
        WheelFrictionCurve c = w->SidewaysFriction();
        c.Stiffness = 0.2f;
        w->SetSidewaysFriction(c);
    }
    Steps(25);
    car.body->SetVelocity({0, 0, 20});
    // Following the wheels at 20 would take v² / r of sideways acceleration: for a wheelbase of
    // 2.6 that is 400 / 12.3, about 33, more than three times gravity.
    car.Steer(12.f);
    Steps(50);
    float sliding = 0.f;
    for (auto* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // The largest slip of the four counts, so one sliding wheel is enough.
        sliding = std::max(sliding, std::fabs(hit.sidewaysSlip));
    }
    EXPECT_GT(sliding, 0.1f);
    // It carries on far wider than its wheels point.
    float yawRate = std::fabs(car.body->AngularVelocity().y);
    // Yaw rate of a car that follows its wheels: v * tan(steer) / wheelbase. A wheelbase of 2.6
    // gives 1.64 rad/s, so the car has to stay under 0.82.
    float geometric = 20.f * std::tan(12.f * 3.14159265f / 180.f) / kWheelbase;
    EXPECT_LT(yawRate, geometric * 0.5f);
}

TEST_F(WheelTest, WheelsPushDownTheBodyTheyStandOn) {
    // A weightless raft floating free: only the car's wheels press on it.
    SceneObject& raft = Box("Raft", {0, -0.5f, 0}, {10, 1, 10});
    Body& raftBody = AddBody(raft, 5000.f);
    raftBody.SetUseGravity(false);
    Car car = MakeCar({0, RestHeight(), 0});
    Steps(50);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, raft.GetComponent<BoxCollider>());
    // After a second car and raft fall together: the car's weight over their joint mass.
    float expected = -kGravity * kMass / (kMass + 5000.f);
    EXPECT_NEAR(raftBody.Velocity().y, expected, std::fabs(expected) * 0.15f);
    EXPECT_NEAR(car.body->Velocity().y, expected, std::fabs(expected) * 0.15f);
}

TEST_F(WheelTest, WheelOffTheGroundHasNoHitAndNoForce) {
    WideGround();
    Car car = MakeCar({0, 10, 0});
    // Without gravity the car hangs far above the ground, so any speed it gains could come only
    // from its wheels.
    car.body->SetUseGravity(false);
    car.wheels[0]->SetMotorTorque(50.f);
    Steps(10);
    for (auto* w : car.wheels) {
        EXPECT_FALSE(w->IsGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        EXPECT_FLOAT_EQ(w->SuspensionExtension(), kTravel);
    }
    EXPECT_LT(glm::length(car.body->Velocity()), 1e-5f);
    // The motor runs on one side of the car, yet with no ground under the wheel it must not twist
    // the body either.
    EXPECT_LT(glm::length(car.body->AngularVelocity()), 1e-5f);
    // Only its own motor turns it (less its bearings); the others stand.
    float inertia = 0.5f * car.wheels[0]->Mass() * kRadius * kRadius;
    // Torque times 0.2 s, the ten steps, over inertia gives radians per second, then rpm. A wheel
    // of 20 kg and radius 0.35 has inertia 1.225 and reaches 8.16 rad/s, about 78 rpm.
    float rpm = 50.f * 0.2f / inertia * 60 / (2 * 3.14159265f);
    EXPECT_NEAR(car.wheels[0]->Rpm(), rpm, rpm * 0.05f);
    EXPECT_FLOAT_EQ(car.wheels[1]->Rpm(), 0.f);
}

TEST_F(WheelTest, KinematicBodyKeepsItsWheelsIdleUntilDynamicAgain) {
    WideGround();
    Car car = MakeCar({0, 1.f, 0});
    // While the body is kinematic the wheels report no body and no ground, and neither gravity nor
    // springs move the car; hence the exact height below.
    car.body->SetIsKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(car.object->GetTransform().Position().y, 1.f);
    for (auto* w : car.wheels) EXPECT_FALSE(w->IsGrounded());
    EXPECT_EQ(car.wheels[0]->AttachedBody(), nullptr);
    // The same wheels have to find their body again by themselves: the car falls from 1 to its
    // rest height with no other call.
    car.body->SetIsKinematic(false);
    Steps(150);
    EXPECT_NEAR(car.object->GetTransform().Position().y, RestHeight(), 0.01f);
    for (auto* w : car.wheels) EXPECT_TRUE(w->IsGrounded());
    EXPECT_EQ(car.wheels[0]->AttachedBody(), car.body);
}

TEST_F(WheelTest, OutOfRangeSettingsAreLoggedAndHeldSane) {
    Car car = MakeCar({0, 1, 0});
    WheelCollider& w = *car.wheels[0];
    // Opened after the car is built, so the lines found below come from the setters.
    LogCapture log;
    w.SetRadius(-1.f);
    w.SetSuspensionDistance(-0.5f);
    // NaN compares false with every number, so a plain range test such as x < 0 would let it
    // through.
    w.SetMotorTorque(std::nanf(""));
    w.SetSteerAngle(std::nanf(""));
    w.SetBrakeTorque(-5.f);
    // A refused radius or travel leaves the value the wheel had before.
    EXPECT_FLOAT_EQ(w.Radius(), kRadius);
    EXPECT_FLOAT_EQ(w.SuspensionDistance(), kTravel);
    EXPECT_EQ(w.MotorTorque(), 0.f);
    EXPECT_EQ(w.SteerAngle(), 0.f);
    EXPECT_EQ(w.BrakeTorque(), 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "radius"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "suspension distance"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "motor torque"));
}

TEST_F(WheelTest, CarTemplateWithFourWheelsLoadsAndDrivesOnThem) {
    WideGround();
    std::string wheels;
    // Builds the children array, with a comma before each wheel but the first.
    for (const char* place : {"[-0.8,-0.2,1.3]", "[0.8,-0.2,1.3]", "[-0.8,-0.2,-1.3]", "[0.8,-0.2,-1.3]"})
        wheels += std::string(wheels.empty() ? "" : ",") + R"({"name":"Wheel","position":)" + place +
                  R"(,"components":[{"type":"WheelCollider","fields":{"Radius":0.35,"SuspensionDistance":0.3,
                     "SuspensionSpring":{"Spring":35000,"Damper":4500,"TargetPosition":0.5},
                     "SidewaysFriction":{"ExtremumSlip":0.25,"Stiffness":1.5}}}]})";
    // The wheels hang two levels below the body, under a node with no components, so both
    // FindUnder and the search for the body have to cross that node.
    testing_support::WriteFile(contentDir, "Templates/WheelCar.json",
                               R"({"name":"WheelCar","components":[{"type":"Body","fields":{"Mass":1200}},
                                   {"type":"BoxCollider","fields":{"Size":[1.8,0.6,4]}}],
                                   "children":[{"name":"Wheels","children":[)" + wheels + "]}]}");
    // Opened before the template is read, so the final check for warnings covers loading,
    // instantiation and the drive.
    LogCapture log;
    SceneObject* tpl = TemplateLibrary::Of(*world).Find("WheelCar");
    ASSERT_NE(tpl, nullptr);
    SceneObject& car = world->Instantiate(*tpl, {0, 1, 0}, Quaternion::Identity);
    std::vector<WheelCollider*> found = WheelCollider::FindUnder(car);
    ASSERT_EQ(found.size(), 4u);
    // The content names just two of the curve's fields; those it leaves out keep their defaults.
    EXPECT_FLOAT_EQ(found[0]->SidewaysFriction().ExtremumSlip, 0.25f);
    EXPECT_FLOAT_EQ(found[0]->SidewaysFriction().AsymptoteValue, 0.75f);  // not given: the default
    EXPECT_FLOAT_EQ(found[3]->SuspensionSpring().Spring, 35000.f);
    Steps(150);
    // The rest height is the fixture's, so the numbers in the JSON have to agree with the car that
    // MakeCar builds.
    EXPECT_NEAR(car.GetTransform().Position().y, RestHeight(), 0.01f);
    for (auto* w : found) EXPECT_EQ(w->AttachedBody(), car.GetComponent<Body>());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(WheelTest, ContentWheelsOutOfRangeOrWithoutABodyAreLoggedAndInert) {
    WideGround();
    testing_support::WriteFile(contentDir, "Templates/LoneWheel.json",
                               R"({"name":"LoneWheel","components":[{"type":"WheelCollider","fields":{
                                   "Radius":-2,"SuspensionDistance":-1,"Mass":0}}]})");
    LogCapture log;
    SceneObject* tpl = TemplateLibrary::Of(*world).Find("LoneWheel");
    ASSERT_NE(tpl, nullptr);
    // At 0.3 the wheel of radius 0.5 already reaches the ground, so it is the lack of a body, not
    // the height, that leaves it ungrounded.
    SceneObject& lone = world->Instantiate(*tpl, {0, 0.3f, 0}, Quaternion::Identity);
    Steps(5);
    auto* wheel = lone.GetComponent<WheelCollider>();
    // Loaded content has no earlier value to keep, so the bad -2 and -1 read back as 0.5 and 0.3.
    EXPECT_FLOAT_EQ(wheel->Radius(), 0.5f);
    EXPECT_FLOAT_EQ(wheel->SuspensionDistance(), 0.3f);
    EXPECT_GT(wheel->Mass(), 0.f);
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_EQ(wheel->AttachedBody(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no body"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "radius"));
    EXPECT_EQ(lone.GetTransform().Position().y, 0.3f);
}

}  // namespace

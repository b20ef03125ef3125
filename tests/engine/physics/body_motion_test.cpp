#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

struct BodyMotionTest : PhysicsTest {};

TEST_F(BodyMotionTest, FallsUnderGravityStepByStep) {
    SceneObject& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    Body& body = AddBody(ball);
    Steps(10);
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n (n + 1) / 2.
    const float g = -9.81f, dt = 0.02f;
    EXPECT_NEAR(body.Velocity().y, 10 * g * dt, 1e-4);
    EXPECT_NEAR(ball.GetTransform().Position().y, 10 + g * dt * dt * 55, 1e-4);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 0.f);
}

// A pooled copy switches its body on before its collider. The body joins Bullet's world
// once, with its shape, and is there for a query at once; one with no collider at all joins
// before the next step and falls; one switched off before that never joins.
TEST_F(BodyMotionTest, ABodySwitchedOnBeforeItsColliderJoinsOnceWithItsShape) {
    auto bodyThenCollider = [&](const std::string& name, const Vec3& at, bool collider) -> SceneObject& {
        SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        AddBody(o);
        if (collider) o.AddComponent<BoxCollider>();
        return o;
    };
    SceneObject& car = bodyThenCollider("Car", {0, 10, 0}, true);
    SceneObject& bare = bodyThenCollider("Bare", {5, 10, 0}, false);
    SceneObject& brief = bodyThenCollider("Brief", {10, 10, 0}, false);
    const int exitsBefore = physics->BodyWorldExits();

    car.SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 20, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, car.GetComponent<BoxCollider>());
    bare.SetActive(true);
    // Asked before it has a collider, it answers from where it stands.
    EXPECT_EQ(bare.GetComponent<Body>()->Position(), Vec3(5, 10, 0));
    EXPECT_EQ(bare.GetComponent<Body>()->WorldCenterOfMass(), Vec3(5, 10, 0));
    brief.SetActive(true);
    brief.SetActive(false);
    // A sensor is placed by its body, which is built for it.
    SceneObject& sensor = bodyThenCollider("Sensor", {-5, 10, 0}, false);
    sensor.AddComponent<SphereCollider>()->SetIsTrigger(true);
    sensor.SetActive(true);
    EXPECT_TRUE(physics->CheckSphere({-5, 10, 0}, 0.05f, Layers::kAll, QueryTriggerInteraction::Collide));
    EXPECT_EQ(physics->BodyWorldExits(), exitsBefore);

    Steps(10);
    const float fallen = 10 + -9.81f * 0.02f * 0.02f * 55;
    EXPECT_NEAR(car.GetTransform().Position().y, fallen, 1e-4);
    EXPECT_NEAR(bare.GetTransform().Position().y, fallen, 1e-4);
    EXPECT_FLOAT_EQ(brief.GetTransform().Position().y, 10.f);
    brief.SetActive(true);
    Steps(10);
    EXPECT_NEAR(brief.GetTransform().Position().y, fallen, 1e-4);
    EXPECT_EQ(physics->BodyWorldExits(), exitsBefore);
}

TEST_F(BodyMotionTest, WithoutGravityOrAtTimeScaleZeroItStays) {
    SceneObject& a = Sphere("A", {0, 10, 0}, 0.5f);
    AddBody(a).SetUseGravity(false);
    SceneObject& b = Sphere("B", {5, 10, 0}, 0.5f);
    AddBody(b);
    Time::SetTimeScale(0.f);
    Steps(20);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().y, 10.f);
    Time::SetTimeScale(1.f);
    Steps(40);
    EXPECT_FLOAT_EQ(a.GetTransform().Position().y, 10.f);
    EXPECT_LT(b.GetTransform().Position().y, 9.f);
}

TEST_F(BodyMotionTest, ABoxComesToRestOnTheGroundAndSleeps) {
    Ground();
    SceneObject& box = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body& body = AddBody(box, 5.f);
    Steps(250);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.f, 1e-3f);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(BodyMotionTest, BouncinessDecidesTheRebound) {
    Ground();
    PhysicsMaterial bouncy;
    bouncy.Bounciness = 1.f;
    bouncy.BounceCombine = MaterialCombine::Maximum;
    SceneObject& ball = Sphere("Bouncy", {0, 5, 0}, 0.5f);
    ball.GetComponent<SphereCollider>()->SetMaterial(bouncy);
    AddBody(ball);
    SceneObject& dull = Sphere("Dull", {5, 5, 0}, 0.5f);
    AddBody(dull);
    float highestAfterBounce = 0.f, dullHighest = 0.f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        float y = ball.GetTransform().Position().y;
        if (ball.GetComponent<Body>()->Velocity().y > 0) bounced = true;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
        if (i > 60) dullHighest = std::max(dullHighest, dull.GetTransform().Position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 4.5f);  // back near the drop height
    EXPECT_LT(dullHighest, 0.52f);        // stays on the ground
}

struct ForceCase {
    ForceMode mode;
    float expectedChange;  // of velocity along x for an argument of 10 on a 2 kg body, one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheExactVelocityChange) {
    SceneObject& o = Box("Block", {0, 0, 0}, {1, 1, 1});
    Body& body = AddBody(o, 2.f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.f);
    body.SetMaxAngularVelocity(100.f);
    body.SetVelocity({1, 0, 0});
    body.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 1.f + GetParam().expectedChange, 1e-5);
    Steps(1);  // forces last one step; impulses act once
    EXPECT_NEAR(body.Velocity().x, 1.f + GetParam().expectedChange, 1e-5);

    // The same for torques, with the box's own inertia (m (1 + 1) / 12 about each axis).
    const float inertia = 2.f * 2.f / 12.f;
    body.AddTorque({0, 10, 0}, GetParam().mode);
    Steps(1);
    float expected = GetParam().expectedChange;
    if (GetParam().mode == ForceMode::Force || GetParam().mode == ForceMode::Impulse) expected *= 2.f / inertia;
    EXPECT_NEAR(body.AngularVelocity().y, expected, 1e-3 * std::max(1.f, expected));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ForceCase{ForceMode::Force, 10.f / 2.f * 0.02f},
                                         ForceCase{ForceMode::Acceleration, 10.f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 10.f / 2.f},
                                         ForceCase{ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(EnumName(info.param.mode)); });

TEST_F(BodyMotionTest, ImpulseAtAPointAlsoSpins) {
    SceneObject& o = Box("Block", {0, 0, 0}, {1, 1, 1});
    Body& body = AddBody(o, 1.f);
    body.SetUseGravity(false);
    body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().z, 1.f, 1e-5);
    // r x J = (1,0,0) x (0,0,1) = (0,-1,0); I = 1/6.
    EXPECT_NEAR(body.AngularVelocity().y, -6.f, 1e-3);
    body.SetAngularVelocity({0, 50, 0});
    EXPECT_NEAR(body.AngularVelocity().y, body.MaxAngularVelocity(), 1e-4);
}

TEST_F(BodyMotionTest, FrozenAxesDoNotMove) {
    SceneObject& o = Box("Block", {0, 5, 0}, {1, 1, 1});
    Body& body = AddBody(o);
    body.SetConstraints(BodyConstraints::FreezePositionY | BodyConstraints::FreezeRotation);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(o.GetTransform().Position().y, 5.f, 1e-5);
    EXPECT_GT(o.GetTransform().Position().x, 0.5f);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.f, 1e-6);
}

// Characters set their constraints every step: setting the value a body already has must not
// reconfigure it (which would wake it), while a new value does.
TEST_F(BodyMotionTest, SettingUnchangedConstraintsLeavesTheBodyAlone) {
    Ground();
    SceneObject& o = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body& body = AddBody(o);
    body.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
    Steps(2);
    body.Sleep();
    ASSERT_TRUE(body.IsSleeping());
    body.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(body.IsSleeping());
    body.SetConstraints(BodyConstraints::FreezeRotation);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_EQ(body.Constraints(), BodyConstraints::FreezeRotation);
}

TEST_F(BodyMotionTest, KinematicBodiesIgnoreForcesAndMoveByCode) {
    Ground();
    SceneObject& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    Body& kin = AddBody(pusher, 1.f);
    kin.SetIsKinematic(true);
    SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(crate, 1.f);
    Steps(5);
    kin.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_FLOAT_EQ(pusher.GetTransform().Position().x, -3.f);
    for (int i = 1; i <= 50; ++i) {
        kin.MovePosition({-3.f + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, -0.5f, 1e-4);
    EXPECT_GT(crate.GetTransform().Position().x, 0.4f);  // pushed along
    // Lifted and let go, it falls like any body.
    pusher.GetTransform().SetPosition({-10, 5, 0});
    Steps(2);
    kin.SetIsKinematic(false);
    Steps(20);
    EXPECT_LT(pusher.GetTransform().Position().y, 4.5f);
}

// A body that comes into the world kinematic (a ridden animal waiting in the park, as content
// sets it) moves once it is made dynamic: it falls and takes a velocity it is given.
TEST_F(BodyMotionTest, ABodyThatJoinsKinematicMovesOnceDynamic) {
    Ground();
    SceneObject& o = Box("Waiting", {0, 3, 0}, {1, 1, 1});
    o.SetActive(false);
    Body& body = AddBody(o, 5.f);
    body.SetIsKinematic(true);
    o.SetActive(true);
    Steps(10);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 3.f);
    body.SetIsKinematic(false);
    Steps(30);
    EXPECT_LT(o.GetTransform().Position().y, 2.f) << "it falls";
    for (int i = 0; i < 30; ++i) {
        body.SetVelocity({4.f, body.Velocity().y, 0.f});
        Steps(1);
    }
    EXPECT_GT(o.GetTransform().Position().x, 1.f) << "and goes where it is sent";
}

TEST_F(BodyMotionTest, ASleepingBodyStaysUntilWokenOrPushed) {
    SceneObject& o = Sphere("Ball", {0, 5, 0}, 0.5f);
    Body& body = AddBody(o);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    Steps(20);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 5.f);
    body.AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(body.IsSleeping());
    Steps(20);
    EXPECT_LT(o.GetTransform().Position().y, 5.f);
}

// Switched off, a body and its colliders keep their Bullet objects for their return (pooled
// objects go off and on all the time): back on, one comes back as a new one would, with what
// was changed while it was off, and one destroyed while off takes them with it.
TEST_F(BodyMotionTest, ABodySwitchedOffAndOnComesBackAsANewOneWould) {
    Ground();
    SceneObject& o = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body& body = AddBody(o);
    Steps(150);
    ASSERT_TRUE(body.IsSleeping());
    o.SetActive(false);
    EXPECT_EQ(physics->BodyCount(), 0);
    EXPECT_EQ(physics->ColliderCount(), 1) << "the ground alone";
    o.GetTransform().SetPosition({3, 4, 0});
    o.GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    o.SetActive(true);
    EXPECT_EQ(physics->BodyCount(), 1);
    EXPECT_FALSE(body.IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({3, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, o.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 5.f, 1e-3f) << "the size set while it was off";
    Steps(100);
    EXPECT_NEAR(o.GetTransform().Position().y, 1.f, 0.05f) << "fell and rests on the ground at its new size";

    SceneObject& other = Box("Other", {-3, 0.5f, 0}, {1, 1, 1});
    AddBody(other);
    Steps(1);
    other.SetActive(false);
    world->DestroyImmediate(&other);
    o.SetActive(false);
    o.SetActive(true);
    Steps(5);
    EXPECT_EQ(physics->BodyCount(), 1);
}

TEST_F(BodyMotionTest, AnObjectMovedByCodeIsReadBeforeTheStep) {
    SceneObject& o = Sphere("Ball", {0, 10, 0}, 0.5f);
    Body& body = AddBody(o);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(1);
    o.GetTransform().SetPosition({100, 0, 0});
    Steps(1);
    EXPECT_NEAR(o.GetTransform().Position().x, 100.02f, 1e-4);
    EXPECT_NEAR(body.Position().x, 100.02f, 1e-4);
    EXPECT_NEAR(body.Velocity().x, 1.f, 1e-6);
}

// Runs an action from its first physics-step hook.
struct StepAction : Component {
    std::function<void()> action;
    void OnPhysicsStep() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

TEST_F(BodyMotionTest, ABodyWaitingForDestructionStopsWhenItsObjectIsSwitchedOff) {
    SceneObject& o = Sphere("Ball", {0, 10, 0}, 0.5f);
    Body& body = AddBody(o);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(1);
    const Vec3 before = o.GetTransform().Position();
    // Destroyed (at the end of the frame) and switched off from a step hook, in a frame of two
    // steps: neither step moves it any more.
    world->CreateObject("Switcher").AddComponent<StepAction>()->action = [&] {
        world->Destroy(&body);
        o.SetActive(false);
        EXPECT_EQ(physics->BodyCount(), 0);
    };
    Frames(1, 0.04f);
    EXPECT_EQ(o.GetTransform().Position(), before);
    EXPECT_EQ(o.GetComponent<Body>(), nullptr);
}

TEST_F(BodyMotionTest, CentreOfMassAndInertiaFollowTheCollidersUntilSet) {
    SceneObject& o = world->CreateObject("Hammer");
    o.AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
    Body& body = AddBody(o, 3.f);
    EXPECT_NEAR(body.CenterOfMass().y, 1.f, 1e-5);
    // A unit cube: m (1 + 1) / 12 on each axis.
    EXPECT_NEAR(body.InertiaTensor().x, 0.5f, 1e-4);
    body.SetCenterOfMass({0, 0.25f, 0});
    body.SetInertiaTensor({1, 2, 3});
    EXPECT_NEAR(body.WorldCenterOfMass().y, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(body.InertiaTensor().z, 3.f);
    body.ResetCenterOfMass();
    body.ResetInertiaTensor();
    EXPECT_NEAR(body.CenterOfMass().y, 1.f, 1e-5);
    EXPECT_NEAR(body.InertiaTensor().z, 0.5f, 1e-4);
    // The pose written back is the object's, not the centre's.
    body.SetUseGravity(false);
    body.SetAngularVelocity({0, 0, 1});
    Steps(5);
    EXPECT_NEAR(body.WorldCenterOfMass().y, 1.f, 1e-4);
    EXPECT_GT(std::fabs(o.GetTransform().Position().x), 0.05f);  // the object swings about the centre
}

TEST_F(BodyMotionTest, ATurnedInertiaTensorActsByItsMomentsAboutTheObjectsAxes) {
    SceneObject& o = world->CreateObject("Crate");
    o.AddComponent<BoxCollider>();
    Body& body = AddBody(o, 3.f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.f);
    // Identity on a tensor that follows the colliders keeps their moments.
    body.SetInertiaTensorRotation(Quaternion::Identity);
    EXPECT_NEAR(body.InertiaTensor().x, 0.5f, 1e-4);
    body.SetInertiaTensor({1, 2, 3});
    body.SetInertiaTensorRotation(Quaternion::AngleAxis(90.f, {0, 0, 1}));  // x and y swap
    EXPECT_NEAR(body.InertiaTensor().x, 2.f, 1e-4);
    EXPECT_NEAR(body.InertiaTensor().y, 1.f, 1e-4);
    EXPECT_NEAR(body.InertiaTensor().z, 3.f, 1e-4);
    body.AddTorque({1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.AngularVelocity().x, 0.5f, 1e-4);
    body.ResetInertiaTensor();
    EXPECT_EQ(body.InertiaTensorRotation(), Quaternion::Identity);
    EXPECT_NEAR(body.InertiaTensor().y, 0.5f, 1e-4);
}

TEST_F(BodyMotionTest, ABodyAddedAtRunTimeCarriesTheStaticCollider) {
    Ground();
    SceneObject& prop = Box("Prop", {0, 3, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_FLOAT_EQ(prop.GetTransform().Position().y, 3.f);
    Body& body = AddBody(prop, 2.f);
    EXPECT_EQ(prop.GetComponent<BoxCollider>()->AttachedBody(), &body);
    Steps(100);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 0.02f);
    world->DestroyImmediate(&body);
    EXPECT_EQ(prop.GetComponent<BoxCollider>()->AttachedBody(), nullptr);
    EXPECT_EQ(physics->BodyCount(), 0);
    prop.GetTransform().SetPosition({0, 3, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(prop.GetTransform().Position().y, 3.f);
}

TEST_F(BodyMotionTest, AColliderMovedUnderABodyMovesWithIt) {
    SceneObject& cart = Sphere("Cart", {0, 5, 0}, 0.5f);
    Body& body = AddBody(cart);
    body.SetUseGravity(false);
    SceneObject& crate = Box("Crate", {3, 5, 0}, {1, 1, 1});
    Steps(1);
    crate.GetTransform().SetParent(&cart.GetTransform());
    body.SetVelocity({0, 0, 1});
    Steps(10);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedBody(), &body);
    EXPECT_NEAR(crate.GetTransform().Position().z, 0.2f, 0.02f);
    EXPECT_NEAR(body.CenterOfMass().x, 3.f * 1.f / (1.f + 0.5236f), 0.01f);  // by volume
    crate.GetTransform().SetParent(nullptr);
    Steps(10);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedBody(), nullptr);
    EXPECT_NEAR(crate.GetTransform().Position().z, 0.2f, 0.02f);
}

TEST_F(BodyMotionTest, CollidersMovedThroughObjectsInBetweenAreReadBeforeTheStep) {
    // A moving body with a collider two levels down (body, arm, hand), and a static post under
    // a plain object: moving the objects in between moves the colliders.
    SceneObject& cart = Sphere("Cart", {0, 5, 0}, 0.5f);
    Body& body = AddBody(cart);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 1});
    SceneObject& arm = world->CreateObject("Arm");
    arm.GetTransform().SetParent(&cart.GetTransform(), false);
    SceneObject& hand = Box("Hand", {0, 0, 0}, {1, 1, 1});
    hand.GetTransform().SetParent(&arm.GetTransform(), false);
    SceneObject& stand = world->CreateObject("Stand");
    SceneObject& post = Box("Post", {0, 0, 0}, {1, 1, 1});
    post.GetTransform().SetParent(&stand.GetTransform(), false);
    Steps(5);  // the body's poses are written back meanwhile
    arm.GetTransform().SetLocalPosition({4, 0, 0});
    stand.GetTransform().SetPosition({-6, 0, 0});
    Steps(1);
    const float z = hand.GetTransform().Position().z;
    EXPECT_TRUE(physics->CheckSphere({4, 5, z}, 0.1f));
    EXPECT_FALSE(physics->CheckSphere({0.45f, 5.45f, z}, 0.05f));  // where its corner was
    EXPECT_TRUE(physics->CheckSphere({-6, 0, 0}, 0.1f));
    EXPECT_FALSE(physics->CheckSphere({0, 0, 0}, 0.1f));
}

// Counts the contacts its object's colliders make.
struct ContactCounter : Component {
    int collisionBegins = 0, collisionEnds = 0, triggerBegins = 0, triggerEnds = 0;
    void OnCollisionBegin(const Collision&) override { ++collisionBegins; }
    void OnCollisionEnd(const Collision&) override { ++collisionEnds; }
    void OnTriggerBegin(Collider&) override { ++triggerBegins; }
    void OnTriggerEnd(Collider&) override { ++triggerEnds; }
};

// Runs an action at every physics step.
struct EveryStep : Component {
    std::function<void()> action;
    void OnPhysicsStep() override {
        if (action) action();
    }
};

TEST_F(BodyMotionTest, ACharacterWalkedByItsTransformStaysInTheWorldWithItsContacts) {
    // A walker far from the origin, where world poses waver in their last digits: an upright
    // capsule body with a solid hat and a trigger sensor under it, moved and turned by its
    // transform every step over a ground, through a trigger at chest height.
    const Vec3 start{400.f, 1.f, 400.f};
    SceneObject& ground = Box("Ground", {420.f, -0.5f, 400.f}, {100.f, 1.f, 20.f});
    SceneObject& marker = Box("Marker", {410.f, 1.6f, 400.f}, {1.f, 0.2f, 1.f});
    marker.GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject& walker = world->CreateObject("Walker");
    walker.GetTransform().SetPosition(start);
    walker.AddComponent<CapsuleCollider>();
    SceneObject& hat = Box("Hat", {0, 0, 0}, {0.3f, 0.1f, 0.3f});
    hat.GetTransform().SetParent(&walker.GetTransform(), false);
    hat.GetTransform().SetLocalPosition({0.15f, 1.05f, 0.1f});
    SceneObject& sensor = Sphere("Sensor", {0, 0, 0}, 0.2f);
    sensor.GetComponent<SphereCollider>()->SetIsTrigger(true);
    sensor.GetTransform().SetParent(&walker.GetTransform(), false);
    sensor.GetTransform().SetLocalPosition({0.25f, -0.75f, 0.15f});
    Body& body = AddBody(walker, 70.f);
    body.SetConstraints(BodyConstraints::FreezeRotation);
    auto* contacts = walker.AddComponent<ContactCounter>();
    Steps(30);  // standing on the ground
    ASSERT_EQ(contacts->collisionBegins, 1);
    const int exitsBefore = physics->BodyWorldExits();

    int step = 0;
    walker.AddComponent<EveryStep>()->action = [&] {
        ++step;
        Transform& t = walker.GetTransform();
        t.SetPositionAndRotation(t.Position() + Vec3(0.05f, 0.f, 0.f),
                                 glm::angleAxis(glm::radians(7.f * float(step)), Vec3(0, 1, 0)));
    };
    Steps(400);  // 20 m, through the marker and past it
    EXPECT_EQ(physics->BodyWorldExits(), exitsBefore);
    EXPECT_EQ(contacts->collisionBegins, 1);  // on the ground all along
    EXPECT_EQ(contacts->collisionEnds, 0);
    EXPECT_EQ(contacts->triggerBegins, 1);  // through the marker
    EXPECT_EQ(contacts->triggerEnds, 1);
    EXPECT_NEAR(walker.GetTransform().Position().x, start.x + 20.f, 0.05f);
    EXPECT_NEAR(walker.GetTransform().Position().y, 1.f, 0.05f);
    (void)ground;

    // The sensor moved against the body is placed again, still without the body leaving.
    sensor.GetTransform().SetLocalPosition({0.f, 0.f, 2.f});
    Steps(1);
    const Vec3 at = sensor.GetTransform().Position();
    EXPECT_TRUE(physics->CheckSphere(at, 0.05f, Layers::kAll, QueryTriggerInteraction::Collide));
    EXPECT_EQ(physics->BodyWorldExits(), exitsBefore);
    // The hat moved against it changes the body's shape: that one is built again.
    hat.GetTransform().SetLocalPosition({0.15f, 1.2f, 0.1f});
    Steps(1);
    EXPECT_GT(physics->BodyWorldExits(), exitsBefore);
}

TEST_F(BodyMotionTest, ScalingAnObjectScalesItsColliders) {
    Ground();
    SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    SceneObject& sensor = Sphere("Sensor", {0, 0.5f, 0}, 0.5f);
    sensor.GetComponent<SphereCollider>()->SetIsTrigger(true);
    sensor.GetTransform().SetParent(&crate.GetTransform());
    AddBody(crate);
    SceneObject& post = Box("Post", {5, 1, 0}, {1, 2, 1});
    Steps(20);
    crate.GetTransform().SetLocalScale({2, 2, 2});
    post.GetTransform().SetLocalScale({1, 3, 1});
    Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.f, 0.03f);  // now 2 tall, resting on the ground
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({5, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 4.f, 1e-3);
    EXPECT_TRUE(physics->CheckSphere({0, 1.f, 0.9f}, 0.05f, Layers::kAll, QueryTriggerInteraction::Collide));
}

TEST_F(BodyMotionTest, ExplosionPushesAwayWithinItsRadiusOnly) {
    SceneObject& near = Sphere("Near", {2, 0, 0}, 0.5f);
    Body& a = AddBody(near);
    a.SetUseGravity(false);
    SceneObject& far = Sphere("Far", {20, 0, 0}, 0.5f);
    Body& b = AddBody(far);
    b.SetUseGravity(false);
    a.AddExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
    b.AddExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
    // Nearest point of the ball at 1.5 of 10: 85 % of the impulse, straight away from the centre.
    EXPECT_NEAR(a.Velocity().x, 8.5f, 1e-3);
    EXPECT_NEAR(a.Velocity().y, 0.f, 1e-5);
    EXPECT_EQ(b.Velocity(), Vec3(0.f));
    a.SetVelocity({0, 0, 0});
    a.AddExplosionForce(10.f, {0, 0, 0}, 10.f, 1.f, ForceMode::Impulse);
    EXPECT_GT(a.Velocity().y, 1.f);  // lifted
}

TEST_F(BodyMotionTest, TheSameInputsGiveTheSamePoses) {
    auto run = [&](World& w) {
        SceneObject& g = w.CreateObject("Ground");
        g.GetTransform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            SceneObject& o = w.CreateObject("Box");
            o.GetTransform().SetPosition({0.3f * float(i % 3), 1.f + 1.1f * float(i), 0.2f * float(i % 2)});
            o.GetTransform().SetEulerAngles({float(i) * 7.f, float(i) * 13.f, 0});
            o.AddComponent<BoxCollider>();
            o.AddComponent<Body>();
            boxes.push_back(&o);
        }
        for (int f = 0; f < 120; ++f) w.Frame(1.f / 60.f);
        std::vector<float> out;
        for (SceneObject* o : boxes) {
            Vec3 p = o->GetTransform().Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    std::vector<float> first = run(*world);
    world.reset();
    world = std::make_unique<World>();
    PhysicsWorld::Install(*world);
    std::vector<float> second = run(*world);
    EXPECT_EQ(first, second);
}

}  // namespace

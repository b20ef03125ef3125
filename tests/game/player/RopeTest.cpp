// The rope: the pull's strength by distance, the helix of the drawing, the reach of a shot,
// the cooldown, the pull of a caught body, the flight to a wall and the rope buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/rope/Rope.h"
#include "game/player/rope/RopePointsMaker.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;
using RopeState = game::AnimationController::RopeShootState;

// Layers: "ComplexStaticObject" walls, "SmallDynamic" and "BigDynamic" things to drag.
constexpr uint32_t kWalls = 1u << 12;
constexpr uint32_t kDrag = (1u << 11) | (1u << 13);

TEST(RopeMath, ThePullIsStrongestAtFiftyAndTurnsAwayBeyondNinetyNine) {
    struct Case {
        float distance, scale;
    };
    const Case cases[] = {{50.f, 24.f}, {100.f, -1.f}, {1.f, -0.01f}, {10.f, 8.f}};
    for (const Case& k : cases) EXPECT_NEAR(AnimationController::ForceScale(k.distance), k.scale, 1e-4f) << k.distance;
}

// A tenth of a turn every 0.1 along the first 20 units, shrinking to nothing, then straight.
TEST(RopeMath, TheHelixHasAPointEveryTenthOfAUnitOverItsFirstTwenty) {
    game::RopeNamespace::RopePointsMaker maker(0.6283185f, 0.1f, 20.f, 0.1f);
    struct Case {
        float distance;
        size_t points;
    };
    for (const Case& k : {Case{5.f, 52}, Case{30.f, 202}, Case{0.05f, 2}}) {
        SCOPED_TRACE(k.distance);
        const std::vector<glm::vec3> points = maker.CreateCurve(k.distance);
        ASSERT_EQ(points.size(), k.points);
        EXPECT_EQ(points.front(), glm::vec3(0.f));
        EXPECT_EQ(points.back(), glm::vec3(0.f, 0.f, k.distance));
    }
    // For 30: the radius falls from about 0.1 at the hand, a tenth of a turn per point.
    const std::vector<glm::vec3> curve = maker.CreateCurve(30.f);
    const float r1 = std::hypot(curve[1].x, curve[1].y);
    EXPECT_NEAR(r1, std::tan(0.1f / 20.f) * 19.9f, 1e-4f);
    EXPECT_NEAR(std::atan2(curve[1].y, curve[1].x), 0.6283185f, 1e-4f);
    EXPECT_NEAR(curve[1].z, 0.1f, 1e-5f);
    const std::vector<glm::vec3> half = maker.straighteningPoints(0.5f);
    EXPECT_NEAR(std::hypot(half[1].x, half[1].y), r1 * 0.5f, 1e-5f);
    for (const glm::vec3& p : maker.straighteningPoints(1.f)) {
        EXPECT_EQ(p.x, 0.f);
        EXPECT_EQ(p.y, 0.f);
    }
}

// The hero with the rope ability, a main camera at his head looking along +z and a rope drawing.
class RopeTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Ground();
        engine::SceneObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        cam.GetTransform().SetPosition({0.f, 1.6f, -0.5f});
        engine::SceneObject& drawing = world->CreateObject("Rope");
        drawing.AddComponent<engine::LineRenderer>();
        rope = drawing.AddComponent<game::RopeNamespace::Rope>();
        AnimationController& c = Hero();
        c.useRope = true;
        c.EnableClimbWalls = true;
        c.WallsLayerMask = kWalls;
        c.DragLayerMask = kDrag;
        c.rope.Reset(rope);
        // Past the first second: the shots' cooldown counts from game time 0.
        Steps(60);
    }
    // Looks `pitch` degrees up.
    void Aim(float pitch) { camera->GetTransform().SetRotation(engine::Quaternion::Euler(-pitch, 0.f, 0.f)); }
    void Press(bool held) { driver->record.shootRope = held; }
    engine::Camera* camera = nullptr;
    game::RopeNamespace::Rope* rope = nullptr;
};

// A miss travels the ray's length: its horizontal reach is 100, so a shot 60 degrees up casts
// 200; straight up the reach is held to the camera's far clip, never infinite.
TEST_F(RopeTest, AShotReachesOneHundredAcross) {
    struct Case {
        float pitch, length;
    };
    const Case cases[] = {{0.f, 100.f}, {60.f, 200.f}, {90.f, 1000.f}, {-90.f, 1000.f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pitch);
        EXPECT_NEAR(controller->RopeRayLength(camera->GetTransform().Forward(), camera->FarClipPlane), 0.f, 1e9f);
        Aim(k.pitch);
        EXPECT_NEAR(controller->RopeRayLength(camera->GetTransform().Forward(), camera->FarClipPlane), k.length,
                    k.length * 1e-3f);
    }
    EXPECT_FLOAT_EQ(controller->RopeRayLength({0.f, 1.0000001f, 0.f}, 1000.f), 1000.f);
    // The miss itself: a straight drawing 200 along the ray, the rope inactive again.
    Aim(60.f);
    Press(true);
    Steps(1);
    EXPECT_TRUE(rope->failShoot);
    EXPECT_NEAR(glm::length(rope->offset), 200.f, 0.2f);
    EXPECT_FALSE(controller->ropeIsActive);
    EXPECT_EQ(controller->ropeState, RopeState::Default);
}

// A press within 1 s of the last shot does nothing; after it the next shot goes.
TEST_F(RopeTest, ShotsAreOneSecondApartCountedFromTheShot) {
    Aim(30.f);
    Press(true);
    Steps(1);
    Press(false);
    const float shot = controller->cooldownStartTime;
    ASSERT_GT(shot, 0.f);
    Steps(44);  // 0.9 s after the shot
    Press(true);
    Steps(1);
    EXPECT_FLOAT_EQ(controller->cooldownStartTime, shot);
    Press(false);
    Steps(9);  // 1.1 s
    Press(true);
    Steps(1);
    EXPECT_GT(controller->cooldownStartTime, shot + 1.f);
}

// A small body 50 ahead is yanked: zeroed, then 5 x 6 up and 24 x 6 towards the hero; one
// 100 away on another drag layer is pushed a little away (1.5 x 1 away, 5 up).
TEST_F(RopeTest, APullMovesTheCaughtBodyByTheForceScale) {
    struct Case {
        const char* layer;
        float distance;
        glm::vec3 change;
    };
    const Case cases[] = {
        {"SmallDynamic", 50.f, {0.f, 30.f, -144.f}},
        {"BigDynamic", 100.f, {0.f, 5.f, 1.5f}},
    };
    float x = -10.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layer);
        x += 10.f;
        const glm::vec3 from = HeroBody().Position();
        engine::SceneObject& thing = Box("Thing", from + glm::vec3(x, 0.f, k.distance), {1.f, 1.f, 1.f}, k.layer);
        thing.GetTransform().SetPosition(from + glm::vec3(0.f, 0.f, k.distance));
        auto* body = thing.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        physics->SyncTransforms();
        body->SetVelocity({3.f, 3.f, 3.f});
        AnimationController& c = *controller;
        c.target.point = thing.GetTransform().Position();
        c.target.collider = thing.GetComponent<engine::BoxCollider>();
        c.ropeState = RopeState::DragStarting;
        c.ropeIsActive = true;
        c.startTime = Now() - 0.6f;
        c.RopePull();
        EXPECT_FALSE(c.ropeIsActive);
        EXPECT_EQ(c.ropeState, RopeState::Default);
        const glm::vec3 v = body->Velocity();
        EXPECT_NEAR(v.x, k.change.x, 1e-2f);
        EXPECT_NEAR(v.y, k.change.y, 1e-2f);
        EXPECT_NEAR(v.z, k.change.z, 1e-2f);
        world->DestroyImmediate(&thing);
    }
}

// The pull comes half a second after the shot: a body destroyed meanwhile is pulled by nobody,
// and the rope is ready again.
TEST_F(RopeTest, ABodyDestroyedBeforeThePullIsLetGo) {
    engine::SceneObject& thing = Box("Thing", {0.f, 1.6f, 20.f}, {1.f, 1.f, 1.f}, "SmallDynamic");
    thing.AddComponent<engine::Body>()->SetUseGravity(false);
    physics->SyncTransforms();
    Press(true);
    Steps(1);
    Press(false);
    ASSERT_EQ(controller->ropeState, RopeState::DragStarting);
    world->Destroy(&thing);
    Steps(30);
    EXPECT_EQ(controller->ropeState, RopeState::Default);
    EXPECT_FALSE(controller->ropeIsActive);
}

// A shot at a climbable wall: the fly stage (a hop of 10 off the ground, the jump event), the
// take-off after 0.4 s, the flight, and the end clinging half a unit off the wall, a unit below
// the point hit.
TEST_F(RopeTest, ARopeToAWallFliesTheHeroThereToCling) {
    Box("Wall", {0.f, 10.f, 30.5f}, {20.f, 20.f, 1.f}, "ComplexStaticObject");
    physics->SyncTransforms();
    AnimationController& c = *controller;
    int jumps = 0;
    c.JumpEvent.Add([&] { ++jumps; });
    Aim(10.f);
    Press(true);
    Steps(1);
    Press(false);
    EXPECT_EQ(c.ropeState, RopeState::FlyStarting);
    EXPECT_TRUE(c.ropeIsActive);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(c.AnimOnGround);
    EXPECT_NEAR(c.target.point.z, 30.f, 1e-3f);
    const glm::vec3 hook = c.target.point;
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_NEAR(rope->staticTarget.y, hook.y + 1.f, 1e-3f);
    Steps(19);
    EXPECT_EQ(c.ropeState, RopeState::FlyStarting);
    Steps(3);  // past 0.4 s
    EXPECT_EQ(c.ropeState, RopeState::Flying);
    bool clinging = false;
    for (int i = 0; i < 300 && !clinging; ++i) {
        Steps(1);
        clinging = c.animState == AnimState::WallClimb;
    }
    ASSERT_TRUE(clinging);
    EXPECT_FALSE(c.ropeIsActive);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_LT(hero->GetTransform().Position().z, 30.f);
    EXPECT_GT(hero->GetTransform().Position().z, 29.f);
}

// Firing while clinging to a wall first jumps off it (sensors off, pushed away), then shoots.
TEST_F(RopeTest, FiringFromAWallJumpsOffItFirst) {
    Box("Wall", {0.f, 5.f, 1.f}, {6.f, 10.f, 1.f}, "ComplexStaticObject");
    physics->SyncTransforms();
    AnimationController& c = *controller;
    driver->record.jump = true;
    Steps(1);
    driver->record.jump = false;
    Steps(20);
    ASSERT_EQ(c.animState, AnimState::WallClimb);
    const float before = c.cooldownStartTime;
    Aim(30.f);
    Press(true);
    Steps(1);
    EXPECT_NE(c.animState, AnimState::WallClimb);
    EXPECT_TRUE(c.climbingSensors->disabled);
    EXPECT_LT(HeroBody().Velocity().z, -5.f);
    EXPECT_GT(c.cooldownStartTime, before);
}

// Hidden rope buttons come back one at a time on one shared 0.5 s timer; while aiming they stay
// hidden. The sprint button hides while a rope is out.
TEST_F(RopeTest, RopeButtonsComeBackOnASharedTimer) {
    AnimationController& c = *controller;
    engine::SceneObject& a = world->CreateObject("Rope button A");
    engine::SceneObject& b = world->CreateObject("Rope button B");
    a.SetActive(false);
    b.SetActive(false);
    c.ShootRopeButtons = {engine::Ref<engine::SceneObject>(&a), engine::Ref<engine::SceneObject>(&b)};
    c.StaminaCost = 0.f;
    // Two hidden buttons fill the timer twice as fast: the first is back after 0.25 s.
    Steps(11);
    EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
    Steps(3);
    EXPECT_TRUE(a.ActiveSelf() != b.ActiveSelf());
    Steps(22);
    EXPECT_FALSE(a.ActiveSelf() && b.ActiveSelf());
    Steps(5);
    EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());

    c.activateTimer = 0.f;
    driver->record.AttackState->Aim = true;
    Steps(2);
    ASSERT_EQ(c.animState, AnimState::MoveAim);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // Nor while the stamina is below the rope's cost.
    driver->record.AttackState->Aim = false;
    c.StaminaCost = 1e6f;
    Steps(40);
    EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
}

}  // namespace

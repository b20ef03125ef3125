// Climbing: the obstacle search and its kinds, the vault onto low and medium obstacles, the
// tween service, and the wall sensors' grace checks and switch-off after a jump off.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/math/Quaternion.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/sensors/ObstacleHelper.h"
#include "game/player/animation/Tweener.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using game::ObstacleHelper;
using game::ObstacleType;
using hero_testing::HeroTest;

// Obstacle layers: "SimpleStaticObject" and "ComplexStaticObject".
constexpr uint32_t kObstacles = (1u << 10) | (1u << 12);

// A block in front of a character standing at (x, 0, 0) facing +z: its face at z = 1.
TEST_F(HeroTest, ObstacleKindsGoByTheHeightOfTheTopAboveTheFeet) {
    Ground();
    struct Case {
        float height;
        float ceiling;  // height of a slab's underside above the top; 0 for none
        ObstacleType type;
    };
    const Case cases[] = {
        {0.9f, 0.f, ObstacleType::ObstacleLow},
        {1.2f, 0.f, ObstacleType::ObstacleMedium},
        {2.5f, 0.f, ObstacleType::ObstacleHigh},
        {3.0f, 0.f, ObstacleType::None},
        // No room to stand: something less than 2 above the top.
        {1.2f, 1.9f, ObstacleType::None},
    };
    float x = -20.f;
    for (const Case& k : cases) {
        x += 6.f;
        SCOPED_TRACE(testing::Message() << "height " << k.height << " ceiling " << k.ceiling);
        Box("Block", {x, k.height / 2.f, 2.f}, {2.f, k.height, 2.f}, "ComplexStaticObject");
        if (k.ceiling > 0.f) Box("Ceiling", {x, k.height + k.ceiling + 0.05f, 2.f}, {2.f, 0.1f, 2.f}, "Default");
        physics->SyncTransforms();
        const game::Obstacle o = ObstacleHelper::FindObstacle({x, 0.f, 0.f}, {0.f, 0.f, 2.f}, 3.f, 3.f, kObstacles);
        EXPECT_EQ(o.Type, k.type);
        if (k.ceiling > 0.f) continue;
        // The face 1 ahead of the ray's origin, the top a quarter behind the face.
        EXPECT_NEAR(o.Distance, 1.f, 1e-3f);
        EXPECT_NEAR(o.WallNormal.z, -1.f, 1e-3f);
        EXPECT_NEAR(o.WallPoint.y, k.height, 1e-3f);
        EXPECT_NEAR(o.WallPoint.z, 1.25f, 1e-3f);
        EXPECT_NEAR(o.Height, 3.5f - k.height, 1e-3f);
    }
}

// Room to stand is a ray straight up from the top: anything within 2 refuses the climb.
TEST_F(HeroTest, AnObstacleWithoutRoomAboveItsTopIsNone) {
    struct Case {
        float clearance;
        ObstacleType type;
    };
    const Case cases[] = {{1.9f, ObstacleType::None}, {2.1f, ObstacleType::ObstacleMedium}};
    float x = 0.f;
    for (const Case& k : cases) {
        x += 5.f;
        Box("Ceiling", {x, 1.2f + k.clearance + 0.05f, 1.f}, {2.f, 0.1f, 2.f}, "Default");
        physics->SyncTransforms();
        EXPECT_EQ(ObstacleHelper::GetType({x, 0.f, 0.f}, {x, 1.2f, 1.f}), k.type) << k.clearance;
    }
}

// A face must be steep (normal up below 0.2), solid, on the searched layers and within reach.
TEST_F(HeroTest, ObstacleFacesAreSteepSolidAndWithinReach) {
    Ground();
    struct Case {
        const char* what;
        float tiltUp;  // up component of the face normal
        float faceZ;
        const char* layer;
        bool trigger;
        bool found;
    };
    const Case cases[] = {
        {"upright face 1 away", 0.f, 1.f, "ComplexStaticObject", false, true},
        {"face tilted to 0.15 up", 0.15f, 1.f, "ComplexStaticObject", false, true},
        {"face tilted to 0.2 up", 0.2005f, 1.f, "ComplexStaticObject", false, false},
        {"face 2.99 away", 0.f, 2.99f, "ComplexStaticObject", false, true},
        {"face 3.01 away", 0.f, 3.01f, "ComplexStaticObject", false, false},
        {"trigger block", 0.f, 1.f, "ComplexStaticObject", true, false},
        {"block on another layer", 0.f, 1.f, "Terrain", false, false},
    };
    float x = -30.f;
    for (const Case& k : cases) {
        x += 6.f;
        SCOPED_TRACE(k.what);
        engine::SceneObject& block = Box("Block", {x, 0.6f, k.faceZ + 1.f}, {2.f, 1.2f, 2.f}, k.layer, k.trigger);
        // Tilting about x by asin(up) turns the front face's normal up by that much; the
        // block's centre is moved so that the face still crosses the ray at faceZ.
        const float angle = std::asin(k.tiltUp);
        block.GetTransform().SetRotation(engine::Quaternion::Euler(angle * 180.f / float(M_PI), 0.f, 0.f));
        const glm::vec3 toFace = block.GetTransform().TransformDirection({0.f, 0.f, -1.f});
        const glm::vec3 onRay{x, 0.5f, k.faceZ};
        block.GetTransform().SetPosition(onRay - toFace);
        physics->SyncTransforms();
        const game::Obstacle o = ObstacleHelper::FindObstacle({x, 0.f, 0.f}, {0.f, 0.f, 1.f}, 3.f, 3.f, kObstacles);
        EXPECT_EQ(o.Type != ObstacleType::None, k.found);
        if (!k.found) {
            EXPECT_EQ(o.Distance, 0.f);
            EXPECT_EQ(o.WallPoint, glm::vec3(0.f));
        }
    }
}

// A jump before a 1.2 block turns into a vault: no jump, the medium climb once, the hero
// turned to the face and, through the clip's events, pulled onto the top. Before a 2.5 block
// the jump is a plain jump.
TEST_F(HeroTest, AJumpBeforeALowOrMediumObstacleVaultsOntoIt) {
    Ground();
    Box("Medium", {0.f, 0.6f, 2.f}, {4.f, 1.2f, 2.f}, "ComplexStaticObject");
    Box("High", {10.f, 1.25f, 2.f}, {4.f, 2.5f, 2.f}, "ComplexStaticObject");
    AnimationController& c = Hero({0.f, 0.f, 0.f});
    // Turned a little away from the wall: the vault turns him square to it.
    hero->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, 20.f, 0.f));
    int jumps = 0;
    c.JumpEvent.Add([&] { ++jumps; });
    Steps(30);
    ASSERT_TRUE(c.AnimOnGround);
    driver->record.jump = true;
    Steps(1);
    driver->record.jump = false;
    EXPECT_EQ(c.animState, AnimState::Obstacle);
    EXPECT_EQ(c.obstacle.Type, ObstacleType::ObstacleMedium);
    EXPECT_EQ(c.climbTriggerHash, engine::Animator::StringToHash("ClimbMedium"));
    EXPECT_FALSE(c.climbTrigger);  // handed to the animator once
    EXPECT_EQ(jumps, 0);
    Steps(16);  // the 0.3 s turn
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 0.f, 0.5f);
    // ClimbStart at 0.3 s of the clip switches gravity and the capsule off, ClimbEnd at
    // 1.1 s back on, with the hero on the top.
    Steps(80);
    EXPECT_EQ(c.animState, AnimState::Move);
    EXPECT_TRUE(c.capsule->Enabled());
    EXPECT_NEAR(hero->GetTransform().Position().y, 1.3f, 0.15f);
    EXPECT_NEAR(hero->GetTransform().Position().z, 1.25f, 0.15f);

    AnimationController& high = Hero({10.f, 0.f, 0.f});
    int highJumps = 0;
    high.JumpEvent.Add([&] { ++highJumps; });
    Steps(30);
    driver->record.jump = true;
    Steps(1);
    EXPECT_EQ(high.animState, AnimState::Jump);
    EXPECT_EQ(highJumps, 1);
}

// Over 0.5 s at steps of 0.125 the transform goes a quarter of the way each step, the
// callback runs once at the end and the tween is gone.
TEST_F(HeroTest, AMoveTweenGoesInEqualStepsAndCallsBackOnce) {
    engine::SceneObject& moved = world->CreateObject("Moved");
    game::Tweener& tweener = game::Tweener::Instance();
    EXPECT_EQ(&game::Tweener::Instance(), &tweener);
    EXPECT_EQ(tweener.Owner().Name(), "Tweener");
    int calls = 0;
    tweener.MoveTo(moved.GetTransform(), {4.f, 0.f, 0.f}, 0.5f, [&] { ++calls; });
    const float expected[] = {1.f, 2.f, 3.f, 4.f};
    for (float x : expected) {
        EXPECT_EQ(calls, 0);
        tweener.Step(0.125f);
        EXPECT_FLOAT_EQ(moved.GetTransform().Position().x, x);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tweener.tweens.empty());
    EXPECT_TRUE(tweener.finishedTweens.empty());
    tweener.Step(0.125f);
    EXPECT_EQ(calls, 1);
}

// A callback may start another tween or destroy the tweener's object.
TEST_F(HeroTest, TweenCallbacksMayAddTweensOrEndTheTweener) {
    engine::SceneObject& moved = world->CreateObject("Moved");
    game::Tweener& tweener = game::Tweener::Instance();
    tweener.RotateTo(moved.GetTransform(), engine::Quaternion::Euler(0.f, 90.f, 0.f), 0.1f, [&] {
        tweener.MoveTo(moved.GetTransform(), {1.f, 0.f, 0.f}, 0.1f,
                       [&] { world->DestroyImmediate(&tweener.Owner()); });
    });
    tweener.Step(0.1f);
    EXPECT_NEAR(moved.GetTransform().EulerAngles().y, 90.f, 1e-3f);
    ASSERT_EQ(tweener.tweens.size(), 1u);
    tweener.Step(0.1f);
    EXPECT_FLOAT_EQ(moved.GetTransform().Position().x, 1.f);
    EXPECT_EQ(world->Find("Tweener"), nullptr);
}

class WallSensorsTest : public HeroTest {
protected:
    // The hero's sensors before a wall 0.5 ahead; `Face(false)` turns him away from it.
    void SetUp() override {
        HeroTest::SetUp();
        Ground();
        Box("Wall", {0.f, 3.f, 1.f}, {4.f, 6.f, 1.f}, "ComplexStaticObject");
        Hero();
        sensors = hero->GetComponentInChildren<game::ClimbingSensors>();
        ASSERT_NE(sensors, nullptr);
    }
    void Face(bool wall) {
        hero->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, wall ? 0.f : 180.f, 0.f));
    }
    bool Check() {
        bool wall = false, top = false;
        sensors->CheckWall(wall, top);
        return wall;
    }
    game::ClimbingSensors* sensors = nullptr;
};

TEST_F(WallSensorsTest, ALostWallCountsForTenChecksSharedUntilTheyRunOut) {
    Face(true);
    EXPECT_TRUE(Check());
    Face(false);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Check()) << "grace check " << i + 1;
    EXPECT_FALSE(Check());
    EXPECT_FALSE(Check());
    EXPECT_EQ(sensors->timer, 0);
    // Five grace checks used, the wall back: the next loss has only five left.
    Face(true);
    EXPECT_TRUE(Check());
    Face(false);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Check());
    Face(true);
    EXPECT_TRUE(Check());
    Face(false);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Check()) << "grace check " << i + 6;
    EXPECT_FALSE(Check());
}

TEST_F(WallSensorsTest, AnswersGoStaleAfterHalfASecond) {
    Face(true);
    EXPECT_TRUE(Check());
    Face(false);
    Steps(26);
    EXPECT_FALSE(Check());
}

TEST_F(WallSensorsTest, OnlyTheLowerRayHittingMeansClimbToTheTop) {
    // Below the wall's top edge: the upper ray passes over it.
    hero->GetTransform().SetPosition({0.f, 5.f, 0.f});
    bool wall = true, top = false;
    sensors->CheckWall(wall, top);
    EXPECT_FALSE(wall);
    EXPECT_TRUE(top);
}

TEST_F(WallSensorsTest, SensorsAreOffForASecondAfterAJumpOffTheWall) {
    Face(true);
    sensors->DisableSensorsForJumpOffTheWall();
    bool wall = true, top = true;
    sensors->CheckWall(wall, top);
    EXPECT_FALSE(wall);
    EXPECT_FALSE(top);
    Steps(45);
    EXPECT_FALSE(Check());
    Steps(10);
    EXPECT_TRUE(Check());
}

// Switched off during the wait, the sensors are on again when the hero is back.
TEST_F(WallSensorsTest, SensorsSwitchedOffDuringTheirWaitAreOnWhenBack) {
    Face(true);
    sensors->DisableSensorsForJumpOffTheWall();
    hero->SetActive(false);
    Steps(60);
    hero->SetActive(true);
    EXPECT_TRUE(Check());
}

}  // namespace

namespace {

// The hero with the wall-climb ability before a tall wall whose face is 0.5 ahead.
class WallClimbTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Ground();
        Box("Wall", {0.f, 5.f, 1.f}, {6.f, 10.f, 1.f}, "ComplexStaticObject");
        Hero({0.f, 0.f, 0.f});
        controller->EnableClimbWalls = true;
        Steps(30);
    }
    // One jump press, then the stick released.
    void Jump() {
        driver->record.jump = true;
        Steps(1);
        driver->record.jump = false;
    }
};

// A rising jump at a wall sticks to it once the jump is released: gravity off, the wall
// detected, the body pressed into the wall and turned to face it.
TEST_F(WallClimbTest, AnAirborneHeroAtAWallClingsToIt) {
    AnimationController& c = *controller;
    Jump();
    EXPECT_EQ(c.animState, AnimState::Jump);
    Steps(5);
    EXPECT_EQ(c.animState, AnimState::WallClimb);
    EXPECT_TRUE(c.hasWall());
    EXPECT_FALSE(HeroBody().UseGravity());
    EXPECT_TRUE(c.MainAnimator->GetBool("NearWall"));
    const float y = hero->GetTransform().Position().y;
    Steps(25);
    EXPECT_EQ(c.animState, AnimState::WallClimb);
    // Hanging still: the fall clip has no root motion and gravity is off.
    EXPECT_NEAR(hero->GetTransform().Position().y, y, 0.3f);
    EXPECT_NEAR(c.WallNormal.z, -1.f, 1e-3f);
    EXPECT_NEAR(hero->GetTransform().Position().z, 0.2f, 0.1f);  // the capsule against the face
}

// A jump from the wall: the default state, a push of 500 along the wall's normal (70 kg:
// about 7 a second away from the wall) and no sticking again for a second.
TEST_F(WallClimbTest, AJumpOffTheWallPushesAwayAndKeepsOffForASecond) {
    AnimationController& c = *controller;
    Jump();
    Steps(20);
    ASSERT_EQ(c.animState, AnimState::WallClimb);
    ASSERT_NEAR(c.WallNormal.z, -1.f, 1e-3f);
    Jump();
    EXPECT_EQ(c.animState, AnimState::Move);
    EXPECT_LT(HeroBody().Velocity().z, -6.f);
    Steps(1);
    EXPECT_TRUE(HeroBody().UseGravity());
    Steps(10);
    EXPECT_NE(c.animState, AnimState::WallClimb);
    EXPECT_TRUE(c.climbingSensors->disabled);
}

// The stick climbs the wall (the climbing clip's motion); near the top edge only the lower
// ray hits and the hero is lifted over it in 0.2 s.
TEST_F(WallClimbTest, TheStickClimbsAndTheTopEdgeLiftsTheHeroOver) {
    Box("Low wall", {10.f, 2.f, 1.f}, {6.f, 4.f, 1.f}, "ComplexStaticObject");
    world->DestroyImmediate(hero);
    AnimationController& c = Hero({10.f, 0.f, 0.f});
    c.EnableClimbWalls = true;
    Steps(30);
    Jump();
    Steps(20);
    ASSERT_EQ(c.animState, AnimState::WallClimb);
    const float y = hero->GetTransform().Position().y;
    driver->record.inputMove = {0.f, 1.f, 0.f};
    Steps(10);
    // 0.8 of the stick drives the 2-a-second climb.
    EXPECT_NEAR(hero->GetTransform().Position().y - y, 0.2f * 1.6f, 0.1f);
    bool lifted = false;
    for (int i = 0; i < 200 && !lifted; ++i) {
        Steps(1);
        lifted = c.tweening;
    }
    ASSERT_TRUE(lifted);
    Steps(12);
    EXPECT_FALSE(c.tweening);
    // On top of the wall (its far face at z = 1.5).
    EXPECT_GT(hero->GetTransform().Position().z, 0.5f);
    EXPECT_GT(hero->GetTransform().Position().y, 3.9f);
}

}  // namespace

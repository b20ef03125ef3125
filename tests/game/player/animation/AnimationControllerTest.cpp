// The locomotion controller: its declared defaults, the move conversion, turning and the
// capsule, and the faults of a body without a capsule or without an owner.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;

TEST(AnimationControllerDefaults, StatesRecordsAndTuningStartAsDeclared) {
    EXPECT_EQ(int(AnimState::Move), 0);
    EXPECT_EQ(int(AnimState::MoveAim), 1);
    EXPECT_EQ(int(AnimState::Crouch), 2);
    EXPECT_EQ(int(AnimState::Death), 3);
    EXPECT_EQ(int(AnimState::Obstacle), 4);
    EXPECT_EQ(int(AnimState::Jump), 5);
    EXPECT_EQ(int(AnimState::WallClimb), 6);
    EXPECT_EQ(int(AnimState::GetInOutVehicle), 7);
    EXPECT_EQ(int(AnimState::Fly), 8);
    EXPECT_EQ(int(AnimState::FlyAim), 9);

    const AnimationController::LookAtWeights w;
    EXPECT_FLOAT_EQ(w.weight, 1.f);
    EXPECT_FLOAT_EQ(w.bodyWeight, 0.2f);
    EXPECT_FLOAT_EQ(w.headWeight, 2.5f);
    EXPECT_FLOAT_EQ(w.eyesWeight, 0.f);
    EXPECT_FLOAT_EQ(w.clampWeight, 0.5f);

    const AnimationController::AdvancedSettings s;
    EXPECT_FLOAT_EQ(s.stationaryTurnSpeed, 180.f);
    EXPECT_FLOAT_EQ(s.movingTurnSpeed, 360.f);
    EXPECT_FLOAT_EQ(s.crouchHeightFactor, 0.6f);
    EXPECT_FLOAT_EQ(s.FlyHeightFactor, 1.2f);
    EXPECT_FLOAT_EQ(s.autoTurnThresholdAngle, 100.f);
    EXPECT_FLOAT_EQ(s.autoTurnSpeed, 2.f);
    EXPECT_FLOAT_EQ(s.jumpRepeatDelayTime, 0.25f);
    EXPECT_FLOAT_EQ(s.runCycleLegOffset, 0.2f);
    EXPECT_FLOAT_EQ(s.groundStickyEffect, 1.f);
    EXPECT_FLOAT_EQ(s.wallClimbDistanceHigh, 0.6f);
    EXPECT_FLOAT_EQ(s.UnderWaterSpeedMult, 0.5f);

    const AnimationController c;
    EXPECT_FLOAT_EQ(c.jumpPower, 12.f);
    EXPECT_FLOAT_EQ(c.airSpeed, 6.f);
    EXPECT_FLOAT_EQ(c.airControl, 2.f);
    EXPECT_FLOAT_EQ(c.moveToSprintMultiplier, 0.8f);
    EXPECT_EQ(c.SmashOffset, glm::vec3(0.f, 0.f, 1.f));
    EXPECT_TRUE(c.useIKLook);
    EXPECT_EQ(c.turnAnimMult, 1);
    EXPECT_EQ(c.animState, AnimState::Move);
    EXPECT_EQ(c.defAnimState, AnimState::Move);
    EXPECT_FLOAT_EQ(c.defaultDrag, 1.f);
    EXPECT_FLOAT_EQ(c.MaxFallSpeed, 110.f);
    EXPECT_FLOAT_EQ(c.jumpToFallSpeed, 3.f);
    EXPECT_FLOAT_EQ(c.JumpOffTheWallForce, 500.f);
    EXPECT_FLOAT_EQ(c.SuperFlySprintSpeed, 30.f);
    EXPECT_TRUE(c.KeepFlyingAfterRagdoll);
    EXPECT_EQ(c.ropeState, AnimationController::RopeShootState::Default);
    EXPECT_EQ(c.targetOffset, glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(c.FlyInputs.size(), 2u);
}

// The stick is 0.8 of itself without sprint; aiming reads the raw stick and never turns; else
// the world move in the body's axes gives forward, strafe and the turn angle in radians.
TEST_F(HeroTest, MoveInputIsConvertedIntoForwardStrafeAndTurn) {
    Ground();
    AnimationController& c = Hero();
    struct Case {
        const char* what;
        glm::vec3 camMove, inputMove;
        bool sprint, aim;
        float forward, strafe, turn;
    };
    const float halfPi = float(M_PI) / 2.f;
    const Case cases[] = {
        {"walk forward", {0, 0, 1}, {0, 1, 0}, false, false, 0.8f, 0.f, 0.f},
        {"sprint forward", {0, 0, 1}, {0, 1, 0}, true, false, 1.f, 0.f, 0.f},
        {"walk to the right", {1, 0, 0}, {1, 0, 0}, false, false, 0.f, 0.8f, halfPi},
        {"aim: raw stick, no turn", {1, 0, 0}, {0.5f, 1, 0}, false, true, 0.8f, 0.4f, 0.f},
        {"aim and sprint", {1, 0, 0}, {0.5f, 1, 0}, true, true, 1.f, 0.5f, 0.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.input = {};
        c.input.camMove = k.camMove;
        c.input.inputMove = k.inputMove;
        c.input.sprint = k.sprint;
        c.input.AttackState = game::AttackState{};
        c.input.AttackState->Aim = k.aim;
        c.ConvertMoveInput();
        EXPECT_NEAR(c.forwardAmount, k.forward, 1e-5f);
        EXPECT_NEAR(c.strafeAmount, k.strafe, 1e-5f);
        EXPECT_NEAR(c.turnAmount, k.turn, 1e-5f);
    }
}

// Standing, the body turns 180 degrees per second per unit of turn; at full forward speed 360.
TEST_F(HeroTest, ExtraTurnGrowsWithForwardSpeed) {
    Ground();
    AnimationController& c = Hero();
    Steps(1);  // the step's duration is 0.02 s
    struct Case {
        float forward, degreesPerSecond;
    };
    for (const Case& k : {Case{0.f, 180.f}, Case{0.5f, 270.f}, Case{1.f, 360.f}, Case{2.f, 360.f}, Case{-1.f, 180.f}}) {
        SCOPED_TRACE(k.forward);
        hero->GetTransform().SetRotation(engine::Quaternion::Identity);
        c.animState = AnimState::Move;
        c.forwardAmount = k.forward;
        c.turnAmount = 1.f;
        c.ApplyExtraTurnRotation();
        EXPECT_NEAR(hero->GetTransform().EulerAngles().y, k.degreesPerSecond * 0.02f, 1e-3f);
    }
    // Other states do not turn.
    hero->GetTransform().SetRotation(engine::Quaternion::Identity);
    c.animState = AnimState::MoveAim;
    c.ApplyExtraTurnRotation();
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 0.f, 1e-4f);
}

// A standing character turns by itself only towards a look point beyond 100 degrees.
TEST_F(HeroTest, StandingCharacterTurnsTowardsAFarOffLookPoint) {
    Ground();
    AnimationController& c = Hero();
    struct Case {
        glm::vec3 look;
        float forward, turnGain;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0.f, 180.f * 2.f * 0.001f},   // right behind: 180 degrees
        {{10, 0, 1}, 0.f, 0.f},                     // about 84 degrees: below the threshold
        {{0, 0, -10}, 0.5f, 0.f},                   // moving: no auto turn
    };
    for (const Case& k : cases) {
        c.lookPos = hero->GetTransform().Position() + k.look;
        c.forwardAmount = k.forward;
        c.turnAmount = 0.f;
        c.TurnTowardsLookPos();
        EXPECT_NEAR(std::fabs(c.turnAmount), k.turnGain, 1e-4f);
    }
}

// Crouching on the ground the capsule goes from 2 to 1.2 at no more than 4 units per second,
// its centre following at 2 per second; in flight it grows to 2.4.
TEST_F(HeroTest, CapsuleShrinksWhenCrouchingAndGrowsInFlight) {
    Ground();
    AnimationController& c = Hero();
    Steps(1);
    auto* capsule = hero->GetComponent<engine::CapsuleCollider>();
    ASSERT_FLOAT_EQ(capsule->Height(), 2.f);
    c.animState = AnimState::Crouch;
    c.AnimOnGround = true;
    float previous = capsule->Height();
    glm::vec3 centre = capsule->Center();
    for (int i = 0; i < 30; ++i) {
        c.ScaleCapsule();
        EXPECT_LE(previous - capsule->Height(), 4.f * 0.02f + 1e-5f);
        EXPECT_LE(glm::distance(centre, capsule->Center()), 2.f * 0.02f + 1e-5f);
        previous = capsule->Height();
        centre = capsule->Center();
    }
    EXPECT_NEAR(capsule->Height(), 1.2f, 0.011f);
    EXPECT_NEAR(capsule->Center().y, 0.6f, 1e-4f);
    // Crouch in the air keeps the full height.
    c.AnimOnGround = false;
    for (int i = 0; i < 30; ++i) c.ScaleCapsule();
    EXPECT_NEAR(capsule->Height(), 2.f, 0.011f);
    c.animState = AnimState::FlyAim;
    for (int i = 0; i < 30; ++i) c.ScaleCapsule();
    EXPECT_NEAR(capsule->Height(), 2.4f, 0.011f);
    EXPECT_NEAR(capsule->Center().y, 1.2f, 1e-4f);
}

// A body whose collider is no capsule is reported once and then moves without a capsule.
TEST_F(HeroTest, ColliderThatIsNoCapsuleIsLoggedAndSkipped) {
    Ground();
    engine::SceneObject& crate = world->CreateObject("Crate");
    crate.AddComponent<engine::Body>();
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Animator>()->SetController("Hero");
    auto* c = crate.AddComponent<AnimationController>();
    engine::LogCapture log;
    c->Initialization();
    EXPECT_TRUE(log.Contains("Crate collider cannot be cast to CapsuleCollider"));
    EXPECT_EQ(c->capsule.Get(), nullptr);
    auto* driver = crate.AddComponent<hero_testing::MoveDriver>();
    driver->controller = c;
    driver->record.camMove = {0, 0, 1};
    driver->record.crouch = true;
    Steps(10);
    EXPECT_EQ(driver->steps, 10);
    EXPECT_EQ(c->animState, AnimState::Crouch);
}

// Swimming is the owner's: without a hero body the controller never swims.
TEST_F(HeroTest, OnlyAnOwnerThatSwimsMakesTheControllerSwim) {
    Ground();
    AnimationController& c = Hero();
    EXPECT_TRUE(c.isPlayer);
    EXPECT_FALSE(c.PlayerIsSwimming());
    hero->GetComponent<game::Human>()->IsSwiming = true;
    EXPECT_TRUE(c.PlayerIsSwimming());
    c.animState = AnimState::Jump;
    c.AnimOnGroundCheck();
    EXPECT_EQ(c.animState, AnimState::Move) << "swimming forces Move";
    EXPECT_FALSE(HeroBody().UseGravity());

    engine::SceneObject& other = world->CreateObject("Stranger");
    other.AddComponent<engine::Body>();
    other.AddComponent<engine::CapsuleCollider>();
    other.AddComponent<engine::Animator>()->SetController("Hero");
    auto* stranger = other.AddComponent<AnimationController>();
    stranger->Initialization();
    EXPECT_FALSE(stranger->isPlayer);
    EXPECT_FALSE(stranger->PlayerIsSwimming());
    stranger->Move(AnimationController::Input{});
    EXPECT_FALSE(stranger->PlayerIsSwimming());
}

}  // namespace

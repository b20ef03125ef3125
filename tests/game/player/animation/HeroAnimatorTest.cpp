// What the locomotion controller tells the animator: movement and ground parameters, the
// melee, smash and ranged parameters, the look IK, turning to aim by root motion, and Reset.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;

class HeroAnimatorTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Ground();
        Hero();
        Steps(10);
        animator = controller->MainAnimator.Get();
    }
    engine::Animator* animator = nullptr;
};

// "IsMoving" beyond +-0.1 forward or with any strafe.
TEST_F(HeroAnimatorTest, IsMovingFollowsTheAmounts) {
    struct Case {
        float forward, strafe;
        bool moving;
    };
    for (const Case& k : {Case{0.f, 0.f, false}, Case{0.1f, 0.f, false}, Case{-0.1f, 0.f, false},
                          Case{0.11f, 0.f, true}, Case{-0.11f, 0.f, true}, Case{0.f, 0.01f, true}}) {
        SCOPED_TRACE(k.forward);
        controller->forwardAmount = k.forward;
        controller->strafeAmount = k.strafe;
        controller->UpdateAnimator();
        EXPECT_EQ(animator->GetBool("IsMoving"), k.moving);
        EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), k.forward) << "no damping";
        EXPECT_FLOAT_EQ(animator->GetFloat("StrafeDir"), k.strafe);
    }
}

// "Turn" (with its sign) and "Crouch" are written only when not aiming; "Strafe" is the aim.
TEST_F(HeroAnimatorTest, TurnAndCrouchWaitWhileAiming) {
    controller->input.AttackState = game::AttackState{};
    controller->turnAmount = 1.f;
    controller->turnAnimMult = -1;
    controller->animState = AnimState::Crouch;
    for (int i = 0; i < 100; ++i) controller->UpdateAnimator();
    EXPECT_NEAR(animator->GetFloat("Turn"), -1.f, 0.01f) << "damped towards the signed turn";
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_FALSE(animator->GetBool("Strafe"));
    controller->input.AttackState->Aim = true;
    controller->turnAmount = 0.f;
    controller->animState = AnimState::MoveAim;
    controller->UpdateAnimator();
    EXPECT_TRUE(animator->GetBool("Strafe"));
    EXPECT_NEAR(animator->GetFloat("Turn"), -1.f, 0.01f);
    EXPECT_TRUE(animator->GetBool("Crouch"));
}

// "JumpLeg" is +forward in the first half of the leg cycle (time + 0.2, wrapped) and -forward
// in the second; "Jump" is the vertical speed only in the air.
TEST_F(HeroAnimatorTest, LegAndJumpParametersFollowTheGround) {
    controller->forwardAmount = 0.8f;
    controller->AnimOnGround = true;
    controller->UpdateAnimator();
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime + 0.2f;
    const float phase = t - std::floor(t);
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpLeg"), phase < 0.5f ? 0.8f : -0.8f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    controller->velocity = {0.f, -4.f, 0.f};
    controller->UpdateAnimator();
    EXPECT_FLOAT_EQ(animator->GetFloat("Jump"), 0.f);
    controller->AnimOnGround = false;
    controller->UpdateAnimator();
    EXPECT_FLOAT_EQ(animator->GetFloat("Jump"), -4.f);
    EXPECT_FALSE(animator->GetBool("OnGround"));
    EXPECT_FALSE(animator->ApplyRootMotion()) << "root motion only on the ground";
}

// A melee attack sets "DoMelee" with its kind and speed until the attack state goes back to
// None ("Melee done"); with a smash effect set it becomes a smash without look IK.
TEST_F(HeroAnimatorTest, MeleeAndSmashParameters) {
    controller->DebugLog = true;
    controller->meleeWeaponAttackSpeedMultipler = 1.5f;
    game::AttackState attack;
    attack.MeleeAttackState = game::MeleeAttackState::PunchRight2;
    attack.MeleeWeaponType = game::MeleeWeaponType::Hand;
    controller->input.AttackState = attack;
    controller->UpdateAnimator();
    EXPECT_TRUE(animator->GetBool("DoMelee"));
    EXPECT_EQ(animator->GetInteger("Melee"), int(game::MeleeAttackState::PunchRight2));
    EXPECT_FLOAT_EQ(animator->GetFloat("MeleeWeaponAttackSpeed"), 1.5f);
    EXPECT_TRUE(controller->meleePerformed);
    engine::LogCapture log;
    controller->input.AttackState = game::AttackState{};
    controller->UpdateAnimator();
    EXPECT_FALSE(animator->GetBool("DoMelee"));
    EXPECT_FALSE(controller->meleePerformed);
    EXPECT_TRUE(log.Contains("Melee done"));

    controller->SmashPrefab.Reset(&world->CreateObject("Smash effect"));
    controller->input.AttackState = attack;
    controller->UpdateAnimator();
    EXPECT_TRUE(animator->GetBool("DoSmash"));
    EXPECT_FALSE(animator->GetBool("DoMelee"));
    EXPECT_FALSE(controller->useIKLook);
    // A "Robot" in front turns the smash back into a melee attack.
    engine::SceneObject& robot = Box("Robot", {0.f, 1.f, 2.f}, {1.f, 2.f, 1.f}, "Default");
    robot.SetTag("Robot");
    physics->SyncTransforms();
    controller->UpdateAnimator();
    EXPECT_FALSE(animator->GetBool("DoSmash"));
    EXPECT_TRUE(animator->GetBool("DoMelee"));
    EXPECT_TRUE(controller->useIKLook);
}

TEST_F(HeroAnimatorTest, RangedParametersFollowTheAttackState) {
    game::AttackState attack;
    attack.RangedAttackState = game::RangedAttackState::Shoot;
    attack.RangedWeaponType = game::RangedWeaponType::Shotgun;
    controller->input.AttackState = attack;
    controller->UpdateAnimator();
    EXPECT_TRUE(animator->GetBool("RangedWeaponShoot"));
    EXPECT_FALSE(animator->GetBool("RangedWeaponRecharge"));
    EXPECT_EQ(animator->GetInteger("RangedWeaponType"), 2);
    controller->input.AttackState->RangedAttackState = game::RangedAttackState::Recharge;
    controller->UpdateAnimator();
    EXPECT_FALSE(animator->GetBool("RangedWeaponShoot"));
    EXPECT_TRUE(animator->GetBool("RangedWeaponRecharge"));
}

// The look IK takes the idle weights, or the aim weights while aiming or able to attack; a
// look target moves the look point.
TEST_F(HeroAnimatorTest, LookIkUsesTheWeightsOfTheState) {
    controller->advancedSettings.IdlelookAtWeights.weight = 0.3f;
    controller->advancedSettings.AimlookAtWeights.weight = 0.9f;
    controller->advancedSettings.AimlookAtWeights.headWeight = 0.7f;
    controller->input.AttackState = game::AttackState{};
    controller->lookPos = {0.f, 1.6f, 10.f};
    controller->OnIKPass(0);
    EXPECT_FLOAT_EQ(animator->IK().lookAt.weight, 0.3f);
    EXPECT_FLOAT_EQ(animator->IK().lookAt.bodyWeight, 0.2f);
    EXPECT_EQ(animator->IK().lookAt.position, glm::vec3(0.f, 1.6f, 10.f));
    controller->input.AttackState->CanAttack = true;
    controller->OnIKPass(0);
    EXPECT_FLOAT_EQ(animator->IK().lookAt.weight, 0.9f);
    EXPECT_FLOAT_EQ(animator->IK().lookAt.headWeight, 0.7f);
    engine::SceneObject& target = world->CreateObject("Target");
    target.GetTransform().SetPosition({5.f, 2.f, 5.f});
    controller->SetLookTarget(&target.GetTransform());
    controller->OnIKPass(0);
    EXPECT_EQ(controller->lookPos, glm::vec3(5.f, 2.f, 5.f));
    EXPECT_EQ(animator->IK().lookAt.position, glm::vec3(5.f, 2.f, 5.f)) << "no weapon: no offset";
    // Without an attack state, or with look IK off, nothing is set.
    controller->advancedSettings.AimlookAtWeights.weight = 0.1f;
    controller->useIKLook = false;
    controller->OnIKPass(0);
    EXPECT_FLOAT_EQ(animator->IK().lookAt.weight, 0.9f);
}

// Aiming turns the body by the full angle to the look point in one root-motion step; isAiming
// holds unless the gun is recharging.
TEST_F(HeroAnimatorTest, AimingTurnsToTheLookPointAtOnce) {
    driver->record.AttackState->Aim = true;
    driver->record.lookPos = {10.f, 1.f, 0.f};  // 90 degrees to the right
    Steps(1);
    EXPECT_EQ(controller->animState, AnimState::MoveAim);
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 90.f, 0.5f);
    EXPECT_TRUE(controller->IsAming());
    driver->record.AttackState->RangedAttackState = game::RangedAttackState::Recharge;
    Steps(1);
    EXPECT_FALSE(controller->IsAming());
    // With smoothing it turns a part of the way each step.
    driver->record.AttackState->RangedAttackState = game::RangedAttackState::None;
    driver->record.smoothAimRotation = true;
    driver->record.lookPos = hero->GetTransform().Position() + glm::vec3(0.f, 0.f, -10.f);  // behind
    Steps(1);
    const float yaw = hero->GetTransform().EulerAngles().y;
    EXPECT_GT(std::fabs(yaw - 90.f), 1.f);
    EXPECT_LT(std::fabs(yaw - 90.f), 45.f);
}

// Reset stands the character up again: default state, on the ground, nothing pending.
TEST_F(HeroAnimatorTest, ResetStandsTheCharacterUp) {
    driver->record.die = true;
    Steps(3);
    EXPECT_EQ(controller->animState, AnimState::Death);
    driver->record.die = false;
    controller->velocity = {1.f, 2.f, 3.f};
    controller->prevFallVelocity = {1.f, 2.f, 3.f};
    controller->forwardAmount = 0.5f;
    controller->IsSuperFlying = true;
    controller->input.die = true;
    controller->Reset();
    EXPECT_FALSE(controller->IsSuperFlying);
    EXPECT_FALSE(controller->input.die);
    EXPECT_EQ(controller->prevFallVelocity, glm::vec3(0.f));
    EXPECT_EQ(controller->animState, AnimState::Move) << "Death left without the reset input";
    EXPECT_TRUE(controller->SurfaceSensor->AboveGround());
    EXPECT_FALSE(animator->IsSuspended());
}

// The read-outs other systems ask.
TEST_F(HeroAnimatorTest, StateQuestionsOfOtherSystems) {
    AnimationController& c = *controller;
    c.AnimOnGround = true;
    c.isGetinOutState = true;
    EXPECT_TRUE(c.NeedSpeedCheckInCurrentState()) << "as written: only during a vehicle animation";
    c.useRope = true;
    EXPECT_FALSE(c.NeedSpeedCheckInCurrentState());
    c.useRope = false;
    c.isGetinOutState = false;
    EXPECT_FALSE(c.NeedSpeedCheckInCurrentState());

    EXPECT_TRUE(c.NeedCollisionCheckInCurrentState());
    c._gliding = true;
    EXPECT_FALSE(c.NeedCollisionCheckInCurrentState());
    c._gliding = false;
    c.IsSuperFlying = true;
    c.RDCollInvulOnFly = true;
    EXPECT_FALSE(c.NeedCollisionCheckInCurrentState());
    c.IsSuperFlying = false;

    c.input.jump = true;
    c.animState = AnimState::Move;
    EXPECT_TRUE(c.CanClimb());
    c.animState = AnimState::Jump;
    EXPECT_FALSE(c.CanClimb());
    EXPECT_FALSE(c.CanRotate());
    c.animState = AnimState::Fly;
    EXPECT_TRUE(c.CanRotate());
    c.animState = AnimState::WallClimb;
    EXPECT_FALSE(c.CanStartSuperFly());
    EXPECT_TRUE(c.IsWallClimbing());
    c.animState = AnimState::Move;

    c.isAiming = true;
    EXPECT_TRUE(c.CanShootInCurrentState());
    c.ropeIsActive = true;
    EXPECT_FALSE(c.CanShootInCurrentState());
    c.ropeIsActive = false;
}

// When the ground flag turns on, the owner's body keeps only its yaw; the step count feeds the
// fall sample.
TEST_F(HeroAnimatorTest, LandingKeepsOnlyTheYaw) {
    controller->AnimOnGround = true;
    controller->previousIsAnimOnGround = false;
    hero->GetTransform().SetRotation(engine::Quaternion::Euler(20.f, 45.f, 10.f));
    const float counts = controller->FUCounts;
    controller->OnPhysicsStep();
    EXPECT_FLOAT_EQ(controller->FUCounts, counts + 1.f);
    const glm::vec3 e = hero->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 0.f, 1e-3f);
    EXPECT_NEAR(e.y, 45.f, 1e-3f);
    EXPECT_NEAR(e.z, 0.f, 1e-3f);
    EXPECT_TRUE(controller->previousIsAnimOnGround);
}

// The drag found at set-up comes back, and the capsule stands up again.
TEST_F(HeroAnimatorTest, DragAndCapsuleReturnToTheirSetUp) {
    HeroBody().SetDrag(7.f);
    controller->ResetDrag();
    EXPECT_FLOAT_EQ(HeroBody().Drag(), controller->defaultDrag);
    auto* capsule = hero->GetComponent<engine::CapsuleCollider>();
    capsule->SetDirection(engine::CapsuleDirection::Z);
    capsule->SetCenter({0.f, 0.f, 0.f});
    controller->SetCapsuleToVertical();
    EXPECT_EQ(capsule->Direction(), engine::CapsuleDirection::Y);
    EXPECT_FLOAT_EQ(capsule->Center().y, capsule->Height() * 0.5f);
}

}  // namespace

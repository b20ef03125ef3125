// Jumping, landing and falling: when a jump is allowed, what it does, the landing callback's
// velocity sample, friction by state and the fall clamp.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;

// A jump needs the "Grounded" animator state, headroom (a ray from 0.2 below the collider's
// top reaching 0.5 above it) and a state that may jump.
TEST_F(HeroTest, JumpIsAllowedOnlyWithHeadroomFromGroundedStates) {
    Ground();
    struct Case {
        const char* what;
        std::function<void(float x)> setUp;
        bool jumps;
    };
    const Case cases[] = {
        {"standing in the open", [](float) {}, true},
        {"ceiling 0.6 above the head: beyond the ray",
         [this](float x) { Box("Ceiling", {x, 2.65f, 0}, {3, 0.1f, 3}); }, true},
        {"ceiling 0.4 above the head",
         [this](float x) { Box("Ceiling", {x, 2.45f, 0}, {3, 0.1f, 3}); }, false},
        {"animator outside \"Grounded\"",
         [this](float) { controller->MainAnimator->Play("Dead"); }, false},
        {"crouching", [this](float) { driver->record.crouch = true; }, false},
    };
    float x = -15.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        x += 5.f;
        AnimationController& c = Hero({x, 0.f, 0.f});
        c.jumpPower = 12.f;  // the component's own, above the demo hero's
        int jumps = 0;
        c.JumpEvent.Add([&] { ++jumps; });
        k.setUp(x);
        Steps(30);
        ASSERT_TRUE(c.AnimOnGround);
        driver->record.jump = true;
        driver->record.camMove = {0.f, 0.f, 1.f};
        Steps(1);
        EXPECT_EQ(jumps, k.jumps ? 1 : 0);
        EXPECT_EQ(c.animState == AnimState::Jump, k.jumps);
        if (!k.jumps) {
            world->DestroyImmediate(hero);
            continue;
        }
        // Without sprint the move is 0.8 of the stick: (0, 12, 0.8 x 6).
        EXPECT_NEAR(c.velocity.x, 0.f, 1e-5f);
        EXPECT_FLOAT_EQ(c.velocity.y, 12.f);
        EXPECT_NEAR(c.velocity.z, 4.8f, 1e-5f);
        EXPECT_FALSE(c.AnimOnGround);
        // Another jump request in the air starts nothing.
        Steps(5);
        EXPECT_EQ(jumps, 1);
        world->DestroyImmediate(hero);
    }
}

// Rising at half the jump power (6) or more the ground flag is left as it was, whatever the
// sensor says, so a fresh jump is not cut short; below that the sensor decides.
TEST_F(HeroTest, RisingFastLeavesTheGroundFlagAlone) {
    Ground();
    AnimationController& c = Hero();
    c.jumpPower = 12.f;  // the component's own, above the demo hero's
    Steps(5);
    struct Case {
        float vy;
        bool flagBefore, sensor, flagAfter;
    };
    const Case cases[] = {
        {12.f, false, true, false}, {6.f, false, true, false}, {6.f, true, false, true},
        {5.99f, false, true, true}, {5.99f, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vy);
        c.animState = AnimState::Jump;
        c.velocity = {0.f, k.vy, 0.f};
        c.AnimOnGround = k.flagBefore;
        c.SurfaceSensor->SetAboveGround(k.sensor);
        c.AnimOnGroundCheck();
        EXPECT_EQ(c.AnimOnGround, k.flagAfter);
    }
}

// Held from the landing on, a jump starts only once more than 0.25 s have passed since the
// last airborne step.
TEST_F(HeroTest, JumpWaitsAQuarterSecondAfterTheLastAirborneStep) {
    Ground();
    AnimationController& c = Hero({0.f, 1.f, 0.f});
    float jumpedAt = -1.f, lastAir = -1.f;
    c.JumpEvent.Add([&] {
        jumpedAt = Now();
        lastAir = c.lastAirTime;
    });
    driver->record.jump = true;
    for (int i = 0; i < 60 && jumpedAt < 0.f; ++i) Steps(1);
    ASSERT_GE(jumpedAt, 0.f);
    EXPECT_GT(jumpedAt - lastAir, 0.25f);
    EXPECT_LE(jumpedAt - lastAir, 0.25f + 0.02f + 1e-4f) << "refused 0.2 s after, allowed the first step past 0.25 s";
}

// The landing callback gets the local velocity sampled every fifth step, up to five steps
// before the touch-down, not the touch-down velocity; and it comes once per landing.
TEST_F(HeroTest, LandingReportsTheVelocitySampledBeforeTouchDown) {
    Ground();
    AnimationController& c = Hero({0.f, 6.f, 0.f});
    std::vector<glm::vec3> landings;
    float touchDownVy = 0.f;
    c.OnFallImpactCallback = [&](glm::vec3 v) {
        landings.push_back(v);
        touchDownVy = c.velocity.y;
    };
    Steps(100);
    ASSERT_EQ(landings.size(), 1u);
    const float gStep = 9.81f * 0.02f;
    EXPECT_LT(touchDownVy, -8.f);
    EXPECT_GT(landings[0].y, touchDownVy + 0.5f * gStep) << "an older sample";
    EXPECT_LE(landings[0].y, touchDownVy + 6.f * gStep) << "at most five steps old";
    EXPECT_LT(landings[0].y, -5.f);
    EXPECT_FLOAT_EQ(c.velocity.x, 0.f);
    EXPECT_FLOAT_EQ(c.velocity.z, 0.f);
}

// High friction only while standing still on the ground; otherwise zero friction with the
// tilt axes frozen (constraint value 80).
TEST_F(HeroTest, FrictionFollowsTheState) {
    Ground();
    AnimationController& c = Hero();
    Steps(5);
    auto* collider = hero->GetComponent<engine::Collider>();
    struct Case {
        const char* what;
        bool onGround, superFlying;
        glm::vec3 move;
        bool high;
    };
    const Case cases[] = {
        {"standing", true, false, {0, 0, 0}, true},
        {"walking", true, false, {0, 0, 0.5f}, false},
        {"a tiny move", true, false, {0, 0, 1e-6f}, false},
        {"in the air", false, false, {0, 0, 0}, false},
        {"super-flying", true, true, {0, 0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HeroBody().SetConstraints(engine::BodyConstraints::None);
        c.AnimOnGround = k.onGround;
        c.IsSuperFlying = k.superFlying;
        c.input.camMove = k.move;
        c.SetFriction();
        EXPECT_EQ(collider->Material(),
                  k.high ? c.advancedSettings.highFrictionMaterial : c.advancedSettings.zeroFrictionMaterial);
        EXPECT_EQ(int(HeroBody().Constraints()), k.high ? 0 : 80);
    }
    c.IsSuperFlying = false;
}

// In the air the player's downward speed stops at 110, a jump falling faster than 3 becomes
// Move, and the body gains a tenth along its forward axis; other characters are not clamped.
TEST_F(HeroTest, PlayerFallIsClampedAndAJumpTurnsIntoAFall) {
    AnimationController& c = Hero({0.f, 500.f, 0.f});
    // A roof 3 below leaves no room for a glide, which would set the horizontal speed.
    Box("Roof", {0.f, 496.5f, 0.f}, {4.f, 1.f, 4.f});
    Steps(1);
    c.animState = AnimState::Jump;
    HeroBody().SetVelocity({0.f, -200.f, 0.f});
    c.velocity = {0.f, -200.f, 0.f};
    c.input = {};
    c.HandleAirborneVelocities();
    EXPECT_FLOAT_EQ(c.velocity.y, -110.f);
    EXPECT_NEAR(c.velocity.z, 0.1f, 1e-5f);
    EXPECT_EQ(c.animState, AnimState::Move);
    EXPECT_TRUE(HeroBody().UseGravity());

    c.isPlayer = false;
    c.animState = AnimState::Jump;
    c.velocity = {0.f, -200.f, 0.f};
    c.HandleAirborneVelocities();
    EXPECT_FLOAT_EQ(c.velocity.y, -200.f);
    EXPECT_EQ(c.animState, AnimState::Jump);
}

// A long fall is clamped in the running game too.
TEST_F(HeroTest, LongFallNeverPassesTheMaximumSpeed) {
    AnimationController& c = Hero({0.f, 5000.f, 0.f});
    float fastest = 0.f;
    for (int i = 0; i < 700; ++i) {
        Steps(1);
        fastest = std::min(fastest, HeroBody().Velocity().y);
    }
    EXPECT_GE(fastest, -110.f - 9.81f * 0.02f - 1e-3f);
    EXPECT_LT(fastest, -100.f);
    EXPECT_FALSE(c.AnimOnGround);
}

}  // namespace

namespace {

// The landing callback and the jump event may destroy the hero there and then.
TEST_F(HeroTest, CallbacksMayDestroyTheHero) {
    Ground();
    AnimationController& landing = Hero({-5.f, 2.f, 0.f});
    engine::SceneObject* first = hero;
    landing.OnFallImpactCallback = [this, first](glm::vec3) { world->DestroyImmediate(first); };
    AnimationController& jumping = Hero({5.f, 0.f, 0.f});
    engine::SceneObject* second = hero;
    jumping.JumpEvent.Add([this, second] { world->DestroyImmediate(second); });
    Steps(20);
    driver->record.jump = true;
    Steps(20);
    EXPECT_EQ(world->FindWithTag("Player"), nullptr);
}

}  // namespace

namespace {

// While gravity is on, an extra force makes the fall accelerate at gravity x the multiplier;
// with the two gravity factors the multiplier follows the state and air control is off.
TEST_F(HeroTest, GravityMultiplierScalesTheFall) {
    struct Case {
        const char* what;
        bool useMults;
        AnimState state;
        float expectedMultiplier;
    };
    const Case cases[] = {
        {"plain", false, AnimState::Move, 2.f},
        {"falling in Move", true, AnimState::Move, 3.f},
        {"any other state", true, AnimState::Crouch, 0.5f},
    };
    float x = -20.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AnimationController& c = Hero({x += 10.f, 800.f, 0.f});
        c.gravityMultiplier = 2.f;
        c.useGravityMults = k.useMults;
        c.fallGravityMultiplier = 3.f;
        c.jumpGravityMultiplier = 0.5f;
        world->DestroyImmediate(driver);
        Steps(1);
        HeroBody().SetVelocity({3.f, 0.f, 0.f});
        c.velocity = {3.f, 0.f, 0.f};
        c.animState = k.state;
        c.input = {};
        c.HandleAirborneVelocities();
        EXPECT_FLOAT_EQ(c.gravityMultiplier, k.expectedMultiplier);
        // Air control pulls the sideways speed towards the (zero) move only without the factors.
        EXPECT_NEAR(c.velocity.x, k.useMults ? 3.f : 3.f * (1.f - 0.02f * 2.f), 1e-4f);
        HeroBody().SetVelocity({0.f, 0.f, 0.f});
        Steps(1);
        EXPECT_NEAR(HeroBody().Velocity().y, -9.81f * 0.02f * k.expectedMultiplier, 0.02f);
    }
}

// Every parameter the controller writes is in the hero's animator controller, of its kind,
// and the states and layers it looks up are there.
TEST_F(HeroTest, HeroAnimatorHasEveryParameterAndState) {
    AnimationController& c = Hero();
    const engine::AnimatorController& ctrl = *c.MainAnimator->Controller();
    using T = engine::AnimatorParameterType;
    const std::pair<const char*, T> parameters[] = {
        {"Forward", T::Float}, {"Turn", T::Float}, {"Crouch", T::Bool}, {"OnGround", T::Bool}, {"Jump", T::Float},
        {"JumpLeg", T::Float}, {"Strafe", T::Bool}, {"StrafeDir", T::Float}, {"Sprint", T::Bool}, {"Reset", T::Trigger},
        {"Die", T::Trigger}, {"ClimbLow", T::Trigger}, {"ClimbMedium", T::Trigger}, {"ClimbHigh", T::Trigger},
        {"DoMelee", T::Bool}, {"MeleeStartRandomInt", T::Int}, {"Melee", T::Int}, {"RangedWeaponType", T::Int},
        {"RangedWeaponShoot", T::Bool}, {"RangedWeaponRecharge", T::Bool}, {"GetIn", T::Trigger}, {"GetIn1", T::Trigger},
        {"GetOut", T::Trigger}, {"GetOut1", T::Trigger}, {"JumpOut", T::Bool}, {"ForceGet", T::Bool},
        {"MeleeWeaponType", T::Int}, {"IsMoving", T::Bool}, {"MeleeWeaponAttackSpeed", T::Float},
        {"StartInCar", T::Trigger}, {"DeadInCar", T::Bool}, {"VehicleType", T::Int},
        {"CharacterLeftFromVehicle", T::Bool}, {"NearWall", T::Bool}, {"IsOnWater", T::Bool},
        {"ShootRopeFly", T::Trigger}, {"ShootRopeDrag", T::Trigger}, {"UseSuperheroLandings", T::Bool},
        {"Flying", T::Bool}, {"RopeFail", T::Trigger}, {"Gliding", T::Bool}, {"IsFlying", T::Bool},
        {"GroundedSpeedMultiplier", T::Float}, {"DoSmash", T::Bool}, {"PhoneState", T::Int},
    };
    for (const auto& [name, type] : parameters) {
        SCOPED_TRACE(name);
        const int i = ctrl.FindParameter(engine::HashName(name));
        ASSERT_GE(i, 0);
        EXPECT_EQ(ctrl.Parameters()[size_t(i)].type, type);
    }
    for (const char* state : {"Grounded", "RopeDrag", "Fail"})
        EXPECT_GE(ctrl.FindState(0, engine::HashName(state)), 0) << state;
    ASSERT_GE(ctrl.Layers().size(), 3u);
    EXPECT_TRUE(ctrl.Layers()[0].ikPass);
    EXPECT_EQ(c.MainAnimator->UpdateMode(), engine::AnimatorUpdateMode::AnimatePhysics);
}

// While a vehicle animation runs the root motion leaves the body alone.
TEST_F(HeroTest, RootMotionWaitsDuringVehicleAnimations) {
    Ground();
    AnimationController& c = Hero();
    Steps(10);
    c.isGetinOutState = true;
    driver->record.camMove = {0.f, 0.f, 1.f};
    Steps(10);
    EXPECT_NEAR(HeroBody().Velocity().z, 0.f, 1e-3f);
    c.isGetinOutState = false;
    Steps(10);
    EXPECT_GT(HeroBody().Velocity().z, 3.f);
}

}  // namespace

namespace {

// Standing near the ground the body is pulled onto it: max(forward speed, 0.1), or the sticky
// effect when more than 0.2 off, times the step's duration and the sticky effect; only when
// not rising and with nothing 0.7 ahead. Gravity is off while sticking.
TEST_F(HeroTest, GroundSnapPullsTheBodyDown) {
    Ground();
    AnimationController& c = Hero({0.f, 0.f, 0.f});
    world->DestroyImmediate(driver);
    Steps(2);  // the step's duration is 0.02 s
    struct Case {
        const char* what;
        float height, vy, sticky;
        bool wallAhead;
        float expectedDrop;
    };
    const Case cases[] = {
        {"close: the least step", 0.15f, 0.f, 1.f, false, 0.1f * 0.02f},
        {"far: the sticky effect", 0.5f, 0.f, 1.f, false, 1.f * 0.02f},
        {"far, stronger effect", 0.5f, 0.f, 2.f, false, 2.f * 0.02f * 2.f},
        {"falling counts as not rising", 0.15f, -3.f, 1.f, false, 0.1f * 0.02f},
        {"rising", 0.15f, 1.f, 1.f, false, 0.f},
        {"wall ahead", 0.15f, 0.f, 1.f, true, 0.f},
    };
    engine::SceneObject* wall = nullptr;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.wallAhead && !wall) {
            wall = &Box("Wall", {0.f, 1.f, 0.6f}, {2.f, 2.f, 0.2f});
            physics->SyncTransforms();
        }
        hero->GetTransform().SetPosition({0.f, k.height, 0.f});
        c.advancedSettings.groundStickyEffect = k.sticky;
        c.animState = AnimState::Move;
        c.AnimOnGround = true;
        c.velocity = {0.f, k.vy, 0.f};
        c.SurfaceSensor->SetAboveGround(true);
        c.SurfaceSensor->groundHeight = 0.f;
        HeroBody().SetUseGravity(true);
        c.AnimOnGroundCheck();
        EXPECT_NEAR(k.height - hero->GetTransform().Position().y, k.expectedDrop, 1e-5f);
        EXPECT_TRUE(c.AnimOnGround);
        EXPECT_FALSE(HeroBody().UseGravity()) << "sticking switches gravity off";
    }
}

// The state machine of a step: death, crouch, aim and the default; the states that their own
// operations leave stay.
TEST_F(HeroTest, StateFollowsTheRecord) {
    Ground();
    AnimationController& c = Hero();
    struct Case {
        AnimState from;
        bool die, crouch, aim, reset, superFlying;
        AnimState to;
    };
    const Case cases[] = {
        {AnimState::Move, false, false, false, false, false, AnimState::Move},
        {AnimState::Move, true, true, true, false, false, AnimState::Death},
        {AnimState::Move, false, true, true, false, false, AnimState::Crouch},
        {AnimState::Crouch, false, false, true, false, false, AnimState::MoveAim},
        {AnimState::MoveAim, false, false, false, false, false, AnimState::Move},
        {AnimState::Fly, false, true, false, false, true, AnimState::Fly},
        {AnimState::Fly, false, false, true, false, true, AnimState::FlyAim},
        {AnimState::FlyAim, false, false, false, false, false, AnimState::Move},
        {AnimState::Jump, true, false, false, false, false, AnimState::Jump},
        {AnimState::Jump, false, false, false, false, true, AnimState::Fly},
        {AnimState::Death, false, false, false, false, false, AnimState::Death},
        {AnimState::Death, false, false, false, true, false, AnimState::Move},
        {AnimState::Obstacle, true, false, false, false, false, AnimState::Obstacle},
        {AnimState::WallClimb, false, true, false, false, false, AnimState::WallClimb},
        {AnimState::GetInOutVehicle, false, false, true, false, false, AnimState::GetInOutVehicle},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.from) * 100 + int(k.to));
        c.animState = k.from;
        c.IsSuperFlying = k.superFlying;
        c.defAnimState = AnimState::Move;
        c.input = {};
        c.input.die = k.die;
        c.input.crouch = k.crouch;
        c.input.reset = k.reset;
        c.input.AttackState = game::AttackState{};
        c.input.AttackState->Aim = k.aim;
        c.UpdateAnimState();
        EXPECT_EQ(c.animState, k.to);
        EXPECT_EQ(c.defAnimState, k.superFlying ? AnimState::Fly : AnimState::Move) << "the default follows flight";
    }
}

}  // namespace

// The locomotion controller's movement steps: the move conversion, turning, the capsule, the
// ground check, friction, and the velocities of standing, jumping and falling.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.f / float(M_PI);
// A move counts when its length is above the smallest positive float.
bool HasMove(const glm::vec3& move) { return glm::length(move) >= std::numeric_limits<float>::denorm_min(); }
float Now() { return float(engine::Time::GameTime()); }
}  // namespace

// The input is scaled in place, so a second call on the same input would scale it twice. It
// assigns turnAmount, so anything that adds to it has to run afterwards.
void AnimationController::ConvertMoveInput() {
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    const glm::vec3 local = GetTransform().InverseTransformDirection(input.camMove);
    const bool aim = input.AttackState && input.AttackState->Aim;
    // While aiming or flying without sprint he moves sideways without turning, so the raw stick is
    // used and the turn is zero.
    if (aim || (IsSuperFlying && !input.sprint)) {
        forwardAmount = input.inputMove.y;
        strafeAmount = input.inputMove.x;
        turnAmount = 0.f;
    } else {
        forwardAmount = local.z;
        strafeAmount = local.x;
        // The turn is an angle in radians: a local move of (1, 0, 1) gives 0.785. No move gives 0.
        turnAmount = std::atan2(local.x, local.z);
    }
}

void AnimationController::TurnTowardsLookPos() {
    // A walking hero is turned by his move, so the look position counts while he is nearly still.
    if (std::fabs(forwardAmount) >= 0.01f) return;
    const engine::Transform& t = GetTransform();
    const glm::vec3 local = t.InverseTransformDirection(lookPos - t.Position());
    const float angle = std::atan2(local.x, local.z) * kRadToDeg;
    // Small angles are left alone, so he does not keep correcting his stance. Beyond the threshold
    // the turn grows with the angle: 90 degrees at an autoTurnSpeed of 2 add 0.18.
    if (std::fabs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ScaleCapsule() {
    engine::CapsuleCollider* c = capsule.Get();
    if (!c) return;
    float factor = 1.f;
    if (animState == AnimState::Crouch && AnimOnGround) factor = advancedSettings.crouchHeightFactor;
    else if (animState == AnimState::Fly || animState == AnimState::FlyAim) factor = advancedSettings.FlyHeightFactor;
    const float dt = engine::Time::DeltaTime();
    const float height = factor * originalHeight;
    if (std::fabs(c->Height() - height) > 0.01f)
        c->SetHeight(engine::Scalar::MoveTowards(c->Height(), height, dt * 4.f));
    // The centre moves at half the speed of the height, so the capsule's foot stays at the hero's
    // feet. Shrinking from 1.8 to 0.9 takes 0.225 s at 4 per second, and the centre goes from 0.9
    // to 0.45 in the same time at 2.
    const glm::vec3 centre{0.f, height * 0.5f, 0.f};
    if (glm::distance(c->Center(), centre) > 1e-5f) c->SetCenter(engine::Vector::MoveTowards(c->Center(), centre, dt * 2.f));
}

void AnimationController::ApplyExtraTurnRotation() {
    if (animState != AnimState::Move && animState != AnimState::Crouch && animState != AnimState::Fly) return;
    const AdvancedSettings& s = advancedSettings;
    // Blends between the two turn speeds by forward movement: 180 standing and 360 moving give 270
    // at a forwardAmount of 0.5. The clamp makes walking backwards turn at the standing speed.
    const float turnSpeed =
        s.stationaryTurnSpeed + (s.movingTurnSpeed - s.stationaryTurnSpeed) * std::clamp(forwardAmount, 0.f, 1.f);
    GetTransform().Rotate({0.f, engine::Time::DeltaTime() * turnAmount * turnSpeed, 0.f});
}

// In these states height is governed by the jump, wall or flight, and a snap to the ground would
// undo it.
bool AnimationController::ShouldStickToTheGround() const {
    switch (animState) {
    case AnimState::Jump:
    case AnimState::WallClimb:
    case AnimState::Fly:
    case AnimState::FlyAim:
        return false;
    default:
        return !ropeIsActive && !PlayerIsSwimming();
    }
}

// Records the wish; the body changes when ApplyGravity is called.
void AnimationController::SetGravity(bool on) { gravityOn = on; }

void AnimationController::ApplyGravity() {
    if (engine::Body* body = rbody.Get()) body->SetUseGravity(gravityOn);
}

void AnimationController::AnimOnGroundCheck() {
    // A vault controls gravity itself through ClimbStart and ClimbEnd.
    if (animState == AnimState::Obstacle) return;
    // Gravity may be switched on and off again within the check: the body gets the outcome.
    if (engine::Body* body = rbody.Get()) gravityOn = body->UseGravity();
    const engine::Ref<AnimationController> self(this);
    GroundCheckSteps();
    // The landing callback may have ended the controller, so the reference is tested before any
    // member is used.
    if (self.Live()) ApplyGravity();
}

void AnimationController::GroundCheckSteps() {
    const bool swimming = PlayerIsSwimming();
    if (swimming && !ropeIsActive) {
        SetGravity(false);
        animState = AnimState::Move;
    }
    // Kept from before the check, so that a landing can be told from standing.
    const bool entryFlag = AnimOnGround;
    const float vy = velocity.y;
    bool sensed = false;
    // While he rises at half the jump speed or more the sensor is not asked, or it would report
    // the ground he is just leaving and cancel the jump. With a jumpPower of 12, sensing resumes
    // below 6.
    if (vy < jumpPower * 0.5f) {
        AnimOnGround = false;
        // Gravity is assumed on until the ground is confirmed; sticking to the ground switches it
        // off again.
        if (!IsSuperFlying && !swimming) SetGravity(true);
        game::SurfaceSensor* sensor = SurfaceSensor.Get();
        AnimOnGround = sensor && sensor->AboveGround();
        if (!AnimOnGround) {
            lastAirTime = Now();
            SampleFallVelocity();
            return;
        }
        sensed = true;
        if (ShouldStickToTheGround() && !IsSuperFlying) {
            engine::Transform& t = GetTransform();
            const glm::vec3 position = t.Position();
            const glm::vec3 forward = t.Forward();
            // Something close ahead prevents the snap, as does any upward speed.
            if (vy <= 0.f &&
                !engine::Physics::Raycast(position, forward, nullptr, 0.7f, advancedSettings.GroundLayerMask)) {
                const float groundHeight = sensor->CurrGroundSurfaceHeight();
                float step = std::max(t.InverseTransformDirection(velocity).z, 0.1f);
                // A larger gap is closed at least at the sticky rate. With a speed of 3, a
                // groundStickyEffect of 5 and a step of 0.02 s, a gap of 0.1 allows 3 * 0.02 * 5 =
                // 0.3, while a gap of 0.3 allows 0.5. MoveTowards stops at the ground in both
                // cases.
                if (std::fabs(position.y - groundHeight) > 0.2f) step = std::max(step, advancedSettings.groundStickyEffect);
                step *= engine::Time::DeltaTime() * advancedSettings.groundStickyEffect;
                const glm::vec3 snapped =
                    engine::Vector::MoveTowards(position, glm::vec3(position.x, groundHeight, position.z), step);
                // Only the yaw is kept; the body's pose is its object's.
                t.SetPositionAndRotation(snapped, engine::Quaternion::Euler(0.f, t.EulerAngles().y, 0.f));
            }
            SetGliding(false);
            // On the ground the snap holds his height, so gravity is not needed to press him down.
            SetGravity(false);
        }
        if (animState == AnimState::Jump) animState = defAnimState;
    } else if (IsSuperFlying) {
        AnimOnGround = false;
    }
    // A landing means that the sensor found ground in this check and he was airborne before it.
    if (sensed && !entryFlag && !IsSuperFlying) {
        // The callback may do anything, this controller's end included.
        if (OnFallImpactCallback) {
            const engine::Ref<AnimationController> self(this);
            const OnFallImpact callback = OnFallImpactCallback;
            callback(prevFallVelocity);
            if (!self.Live()) return;
        }
        // Speed carried through the air ends at the landing; the callback above gets the sampled
        // fall velocity, not this one.
        velocity.x = 0.f;
        velocity.z = 0.f;
    }
    if (!AnimOnGround) lastAirTime = Now();
    SampleFallVelocity();
}

void AnimationController::SampleFallVelocity() {
    // Sampling is spaced out, so at a landing prevFallVelocity still holds a value from the fall.
    // The sample is in the hero's own space.
    if (FUCounts < 5.f) return;
    prevFallVelocity = GetTransform().InverseTransformDirection(velocity);
    FUCounts = 0.f;
}

void AnimationController::SetFriction() {
    engine::Collider* c = coll.Get();
    if (AnimOnGround && !IsSuperFlying && !HasMove(input.camMove)) {
        // High friction keeps a standing hero from sliding down slopes. With any move, or in the
        // air, friction is removed so that it does not work against his velocity.
        if (c) c->SetMaterial(advancedSettings.highFrictionMaterial);
        return;
    }
    if (c) c->SetMaterial(advancedSettings.zeroFrictionMaterial);
    if (engine::Body* body = rbody.Get())
        body->SetConstraints(engine::BodyConstraints::FreezeRotationX | engine::BodyConstraints::FreezeRotationZ);
}

void AnimationController::HandleGroundedVelocities() {
    velocity.y = 0.f;
    if (!HasMove(input.camMove)) {
        velocity.x = 0.f;
        velocity.z = 0.f;
    }
    // The jump is applied after the listeners return, so they see the state from before it. The
    // new upward speed is jumpPower, which makes GroundCheckSteps skip its sensor at first.
    if (input.jump && CanJump()) {
        // A listener may destroy this controller, the event with it: a copy is called.
        const engine::Ref<AnimationController> self(this);
        Jumping listeners = JumpEvent;
        listeners();
        if (!self.Live()) return;
        AnimOnGround = false;
        animState = AnimState::Jump;
        velocity = {input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed};
    }
    if (engine::SceneObject* model = CharacterModel.Get()) model->GetTransform().SetLocalRotation(engine::Quaternion::Identity);
}

bool AnimationController::CanJump() {
    engine::Animator* animator = MainAnimator.Get();
    // The animator has to have returned to its ground state, so a jump cannot start during another
    // animation of layer 0.
    if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return false;
    // lastAirTime is renewed during the airborne checks, so the delay runs from the landing and
    // not from the last jump.
    if (!(Now() - lastAirTime > advancedSettings.jumpRepeatDelayTime)) return false;
    if (!HeadroomIsClear()) return false;
    switch (animState) {
    case AnimState::Move:
    case AnimState::Jump:
    case AnimState::WallClimb:
    case AnimState::GetInOutVehicle:
        return true;
    default:
        return false;
    }
}

bool AnimationController::HeadroomIsClear() const {
    const engine::Collider* c = coll.Get();
    if (!c) return true;
    const glm::vec3 up = Up();
    // The ray starts 0.2 below the top corner of the bounds and is 0.7 long, so it finds obstacles
    // up to 0.5 above him. Starting inside his own height catches a ceiling that he already
    // touches.
    const glm::vec3 origin = c->Bounds().max() - up * 0.2f;
    return !engine::Physics::Raycast(origin, up, nullptr, 0.7f, advancedSettings.GroundLayerMask);
}

// The human's main body is preferred, then the controller's own. Without either, a mass of 1 still
// gives a usable force.
float AnimationController::MainBodyMass() const {
    if (Human* owner = player.Get())
        if (engine::Body* main = owner->MainRigidbody()) return main->Mass();
    const engine::Body* body = rbody.Get();
    return body ? body->Mass() : 1.f;
}

void AnimationController::HandleAirborneVelocities() {
    SetGravity(!ropeIsActive && animState != AnimState::WallClimb);
    ApplyGravity();
    // With the multipliers in use there is no steering of the velocity in the air; without them it
    // approaches the stick's direction and gravityMultiplier keeps its value.
    if (useGravityMults) {
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        // The share covered per step: 0.02 s with an airControl of 5 gives a tenth of the
        // difference. The clamp prevents overshooting.
        const float t = std::clamp(engine::Time::DeltaTime() * airControl, 0.f, 1.f);
        const glm::vec3 towards = input.camMove * airSpeed;
        velocity.x += (towards.x - velocity.x) * t;
        velocity.z += (towards.z - velocity.z) * t;
    }
    engine::Body* body = rbody.Get();
    if (gravityOn && body) {
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(Owner().GetWorld());
        const glm::vec3 g = physics ? physics->Gravity() : glm::vec3(0.f, -9.81f, 0.f);
        // The engine already applies gravity once, so just the excess is added. A multiplier of 2
        // and a mass of 80 give 784.8 downwards at 9.81; a multiplier of 1 adds nothing.
        body->AddForce((g * gravityMultiplier - g) * MainBodyMass());
    }
    if (!isPlayer || !body) return;
    velocity += GetTransform().Forward() * 0.1f;
    const float bodyVy = body->Velocity().y;
    // Once in Move, the next step uses the fall multiplier instead of the jump one.
    if (bodyVy < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
    // The speed is tested first, so the rays for the height are cast just when he falls fast
    // enough.
    SetGliding(bodyVy < -fallToGlideSpeed && EnoughHeightForGlide());
    // Caps the fall: with a MaxFallSpeed of 20, -25 becomes -20. Upward speed is unaffected.
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

bool AnimationController::EnoughHeightForGlide() const {
    // The height matters for starting a glide, not for keeping one; otherwise it would end as he
    // neared the ground.
    if (_gliding) return true;
    // The start is raised a little so that the ray does not begin in or below the ground at his
    // feet.
    const glm::vec3 origin = GetTransform().Position() + glm::vec3(0.f, 0.1f, 0.f);
    std::array<engine::RaycastHit, 16> hits;
    const int count = engine::Physics::RaycastNonAlloc(engine::Ray(origin, {0.f, -1.f, 0.f}), hits, MinHeightForGlide,
                                                       advancedSettings.GroundLayerMask);
    // Any solid hit within the minimum height rules the glide out, while triggers are passed over.
    // The second bound keeps the index inside the buffer whatever count is returned.
    for (int i = 0; i < count && i < int(hits.size()); ++i)
        if (hits[size_t(i)].collider && !hits[size_t(i)].collider->IsTrigger()) return false;
    return true;
}

}  // namespace game

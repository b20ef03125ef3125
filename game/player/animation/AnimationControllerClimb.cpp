// The locomotion controller's climbing: vaulting onto low and medium obstacles, clinging to
// walls, climbing them, the lift over the top edge, and jumping off.

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/sensors/ObstacleHelper.h"
#include "game/player/animation/Tweener.h"

namespace game {

namespace {
// How far ahead and how high the jump looks for an obstacle.
constexpr float kObstacleSearchDistance = 3.f;
// Seconds of the turn to face an obstacle, and of the lift over a wall's top edge.
constexpr float kFaceObstacleTime = 0.3f;
constexpr float kLiftOverTopTime = 0.2f;
// The pull onto an obstacle ends this far above its top.
constexpr float kAboveObstacleTop = 0.1f;
// Contacts whose normals agree less than this with the sum so far make an inner corner.
constexpr float kInnerCornerDot = 0.8f;

// The selected configuration of the current camera mode.
void SetCameraConfiguration(const char* name) {
    CameraManager* cameras = CameraManager::Instance();
    // A missing camera manager and a missing current mode both end here without effect, so callers
    // need no check of their own.
    if (CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr) mode->SetCameraConfigMode(name);
}
}  // namespace

// --- obstacles ------------------------------------------------------------------------------

void AnimationController::ObstacleCheck() {
    // A vault starts from the ground with jump held and no rope in use. The state test below keeps
    // a running vault from being started again.
    if (!input.jump || ropeIsActive || !AnimOnGround) return;
    if (animState != AnimState::Move && animState != AnimState::MoveAim && animState != AnimState::GetInOutVehicle)
        return;
    engine::Transform& t = GetTransform();
    // The result stays in the member because ClimbRootMotion steers towards its WallPoint in later
    // frames.
    obstacle = ObstacleHelper::FindObstacle(t.Position(), t.Forward(), kObstacleSearchDistance, MaxmaxHeightObstacle,
                                            ObstaclesLayerMask);
    if (obstacle.Type != ObstacleType::ObstacleLow && obstacle.Type != ObstacleType::ObstacleMedium) return;
    animState = AnimState::Obstacle;
    climbTrigger = true;
    // ClimbRootMotion holds the hero still until ClimbStart sets this flag, which leaves the turn
    // below time to run first.
    startClimbEvent = false;
    if (obstacle.Type == ObstacleType::ObstacleMedium) {
        climbVelocity = advancedSettings.climbVelocityMedium;
        climbTriggerHash = ClimbMediumHash;
    } else {
        climbVelocity = advancedSettings.climbVelocityLow;
        climbTriggerHash = ClimbLowHash;
    }
    // Face the wall: the yaw of a look along the reversed face normal.
    const float yaw = engine::Quaternion::EulerAngles(engine::Quaternion::LookRotation(-obstacle.WallNormal)).y;
    // Just the yaw is used, so a sloping face does not tilt the hero. A WallNormal of (0, 0, -1)
    // gives a look along (0, 0, 1), which is yaw 0.
    Tweener::Instance().RotateTo(t, engine::Quaternion::Euler(0.f, yaw, 0.f), kFaceObstacleTime);
}

// Gravity and the capsule go off for the pull in ClimbRootMotion, which writes the position
// directly and passes through the obstacle's edge. ClimbEnd must follow, since it restores both.
void AnimationController::ClimbStart() {
    startClimbEvent = true;
    SetGravity(false);
    ApplyGravity();
    if (engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(false);
}

void AnimationController::ClimbEnd() {
    startClimbEvent = false;
    // Leaving the Obstacle state also lets AnimOnGroundCheck work again; it returns early during a
    // vault.
    animState = defAnimState;
    SetGravity(true);
    ApplyGravity();
    if (engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(true);
}

// --- walls ----------------------------------------------------------------------------------

bool AnimationController::IsClimbAngle(const glm::vec3& normal) const {
    // For a unit normal the dot product is the cosine of its angle to the vertical: 0 for an
    // upright wall, 1 for a floor. The absolute value treats overhangs like slopes of the same
    // steepness.
    return std::fabs(glm::dot(normal, engine::Vector::Up)) < climbDotParameter;
}

// The camera configuration is set on a change of value, not on each check that finds the same
// wall.
void AnimationController::SetHasWall(bool value) {
    if (value == _hasWall) return;
    _hasWall = value;
    SetCameraConfiguration(value ? "WallClimb" : "Default");
}

// The state changes before the push, so OnCollisionStay and ClimbRootMotion stop steering him.
// WallNormal points away from the wall, hence the positive force.
void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (ClimbingSensors* sensors = climbingSensors.Get()) sensors->DisableSensorsForJumpOffTheWall();
    AddStepImpulse(JumpOffTheWallForce * WallNormal);
}

// The sensors are read first because CheckClimbSensors may enter WallClimb itself, and the tests
// below then work on the new state.
void AnimationController::WallClimbCheck() {
    if (AnimOnGround) SetHasWall(false);
    else CheckClimbSensors();
    if (animState != AnimState::WallClimb) return;
    // WallNormal is zero until a climbable contact has been summed in OnCollisionStay. Without it
    // there is no direction to jump in, so the hero keeps clinging.
    if (input.jump && WallNormal != engine::Vector::Zero) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::CheckClimbSensors() {
    bool shouldClimbToTop = false;
    if (ClimbingSensors* sensors = climbingSensors.Get()) {
        bool wall = false;
        sensors->CheckWall(wall, shouldClimbToTop);
        SetHasWall(wall);
    }
    engine::Body* body = rbody.Get();
    const bool rising = body && body->Velocity().y > 0.f;
    // Jumping up along a wall does not catch it yet. Clinging starts in the last branch, once jump
    // is released.
    if (input.jump && _hasWall && rising) {
        if (WeaponController* weapons = weaponController.Get()) weapons->ActivateFists();
        return;
    }
    if (shouldClimbToTop && animState == AnimState::WallClimb && !tweening) {
        const ClimbingSensors* sensors = climbingSensors.Get();
        const engine::Transform* top = sensors ? sensors->TopPoint.Get() : nullptr;
        if (!top) return;
        // The flag stops later checks from starting a second lift and from entering the cling
        // branch while this one runs.
        tweening = true;
        engine::Transform& t = GetTransform();
        // The offset is in the hero's own space: a top point at (0, 2, 0) gives the local target
        // (0, 2, 0.667), a little past the edge. It is turned into a world position once, before
        // he moves.
        const glm::vec3 over = t.TransformPoint(top->LocalPosition() + glm::vec3(0.f, 0.f, 1.f / 1.5f));
        // The lift can outlast the controller, so the callback holds a reference it can test
        // instead of a bare pointer.
        const engine::Ref<AnimationController> self(this);
        Tweener::Instance().MoveTo(t, over, kLiftOverTopTime, [self] {
            if (AnimationController* c = self.Get()) c->tweening = false;
        });
        return;
    }
    if (_hasWall && !AnimOnGround && !tweening && !input.jump && ropeState != RopeShootState::FlyStarting) {
        ropeState = RopeShootState::Default;
        animState = AnimState::WallClimb;
        SetGravity(false);
        ApplyGravity();
        // On a wall the raw stick drives the amounts: up and down climb, left and right move along
        // the wall.
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        HideRope();
    }
}

// Sums the climbable normals into one facing direction. With contacts (1, 0, 0) and (0, 0, 1), the
// second has dot 0 with the sum, below 0.8, so reverseTurn is set; the sum (1, 0, 1) becomes
// (0.707, 0, 0.707).
void AnimationController::OnCollisionStay(const engine::Collision& collision) {
    if (animState != AnimState::WallClimb) return;
    WallNormal = glm::vec3(0.f);
    reverseTurn = false;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (!reverseTurn && WallNormal != engine::Vector::Zero &&
            glm::dot(WallNormal, contact.normal) < kInnerCornerDot)
            reverseTurn = true;
        if (IsClimbAngle(contact.normal)) WallNormal += contact.normal;
    }
    // This also keeps a zero vector out of normalize, which would yield invalid numbers.
    if (WallNormal == engine::Vector::Zero || !_hasWall) return;
    WallNormal = glm::normalize(WallNormal);
    GetTransform().SetRotation(engine::Quaternion::LookRotation(-WallNormal, engine::Vector::Up));
}

void AnimationController::ClimbRootMotion() {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    if (animState == AnimState::Obstacle) {
        if (!startClimbEvent) return;
        const float dt = engine::Time::DeltaTime();
        engine::Transform& t = GetTransform();
        const glm::vec3 target = obstacle.WallPoint + engine::Vector::Up * kAboveObstacleTop;
        // The smoothing time is dt * climbVelocity, so a larger climbVelocity makes the pull
        // slower: 10 at a step of 0.02 s gives 0.2 s.
        t.SetPosition(engine::Vector::SmoothDamp(t.Position(), target, obstacleVelocity, dt * climbVelocity,
                                                 engine::Scalar::Infinity, dt));
        return;
    }
    if (animState != AnimState::WallClimb) return;
    engine::Body* body = rbody.Get();
    if (!body) return;
    const engine::Transform& t = GetTransform();
    glm::vec3 local = t.InverseTransformDirection(animator->Velocity());
    // The animation supplies the sideways and vertical speed. The forward part is replaced by a
    // steady push that keeps contact with the wall, and dropped in an inner corner.
    local.z = reverseTurn ? 0.f : ClimbingForwardSpeed;
    body->SetVelocity(t.TransformDirection(local));
}

}  // namespace game

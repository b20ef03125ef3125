// The locomotion controller's gliding and super-flight: the glide of a fast fall, starting and
// stopping flight with its buttons and immunities, the flight movement of the root-motion hook
// and the wall contacts that make the hero hug walls in flight.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"

namespace game {

namespace {
constexpr float kFlightRadToDeg = 180.f / float(M_PI);
// A stick amount counts from this on.
constexpr float kStickDeadZone = 0.1f;
// The centre of the capsule lying along the flight path while sprinting.
constexpr glm::vec3 kLyingCapsuleCentre{0.f, 0.55f, 0.f};
// FlyMovement sets this centre together with the Y direction, and the lying one with Z; the two
// settings belong together.
constexpr glm::vec3 kUprightCapsuleCentre{0.f, 1.f, 0.f};
float FlightNow() { return float(engine::Time::GameTime()); }
}  // namespace

// --- the owner ------------------------------------------------------------------------------

void AnimationController::SwitchCameraMode(bool toFly, bool fastTranslation) {
    // Without a camera manager the call does nothing, so flight and gliding do not depend on one.
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    // A scene without a fly camera keeps its camera; the hero still moves.
    try {
        if (toFly) cameras->SetMode(Modes::Type::Fly, fastTranslation);
        else cameras->ResetCameraMode();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(e.what()));
    }
}

// --- gliding --------------------------------------------------------------------------------

void AnimationController::SetGliding(bool on) {
    // HandleAirborneVelocities calls this on every step for the player, so the camera is switched
    // on changes alone, while the glide velocity below is renewed on each call with true.
    if (!on) {
        if (!_gliding) return;
        SwitchCameraMode(false, false);
        flyCameraEnabled = false;
        _gliding = false;
        return;
    }
    if (!_gliding) {
        SwitchCameraMode(true, false);
        flyCameraEnabled = true;
        _gliding = true;
    }
    glm::vec3 flat = GetTransform().Forward();
    flat.y = 0.f;
    // Normalizing keeps the glide speed independent of pitch: a forward of (0, -0.6, 0.8) flattens
    // to (0, 0, 0.8) and becomes (0, 0, 1). Facing straight up or down leaves zero, and then the
    // stick alone moves him.
    if (glm::length(flat) > 0.f) flat = glm::normalize(flat);
    // The vertical part is left alone; HandleAirborneVelocities limits it after this call.
    velocity.x = flat.x * superheroAirSpeed + input.camMove.x * superheroFastAirSpeed;
    velocity.z = flat.z * superheroAirSpeed + input.camMove.z * superheroFastAirSpeed;
}

// --- starting and stopping flight -----------------------------------------------------------

float AnimationController::SwitchButtonsState(std::span<const engine::Ref<engine::SceneObject>> buttons, float start,
                                              float cooldown) {
    const float now = FlightNow();
    // Within the cooldown nothing toggles and the old start is returned, so repeated calls do not
    // extend the wait. With start 10 and cooldown 2, a call at 11 returns 10, while one at 12
    // toggles and returns 12.
    if (now < start + cooldown) return start;
    for (const engine::Ref<engine::SceneObject>& button : buttons)
        if (engine::SceneObject* b = button.Get()) b->SetActive(!b->ActiveSelf());
    return now;
}

// Flight that stops within the cooldown skips its toggle and can leave the buttons hidden; this
// shows them once the cooldown is over. The first button stands for the whole list.
void AnimationController::RestoreFlyButtons() {
    engine::SceneObject* first = FlyInputs.empty() ? nullptr : FlyInputs.front().Get();
    if (!first || first->ActiveSelf() || FlightNow() < FlyInputsCDstart + FlyInputsCD) return;
    for (const engine::Ref<engine::SceneObject>& button : FlyInputs)
        if (engine::SceneObject* b = button.Get()) b->SetActive(true);
}

void AnimationController::ManageSuperFlight() {
    const bool wanted = OwnerWantsFlight();
    // The glide ends first, so its camera reset is done before the flight listeners run.
    if (wanted && _gliding) SetGliding(false);
    if (wanted && !IsSuperFlying) StartSuperFly();
    else if (!wanted && IsSuperFlying) StopSuperFly();
}

void AnimationController::StartSuperFly() {
    AbortOwnerMoveToCar();
    // This drag slows the hero when the stick is released, as FlyMovement then writes no velocity.
    // StopSuperFly resets it.
    if (engine::Body* body = rbody.Get()) body->SetDrag(1.f);
    if (Human* human = player.Get()) {
        // Each immunity raised here is remembered, so that exactly it is released later.
        if (RDCollInvulOnFly && !flightRaisedCollInvul) {
            human->SetRDCollInvul(true);
            flightRaisedCollInvul = true;
        }
        if (RDExpInvulOnFly && !flightRaisedExpInvul) {
            human->SetRDExpInvul(true);
            flightRaisedExpInvul = true;
        }
    }
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    // Set before the listeners are called, so they already see the hero as flying.
    IsSuperFlying = true;
    // A listener may end this controller: a copy is called.
    SuperFlyDelegate listeners = StartSuperFlyEvent;
    listeners();
}

// Undoes what StartSuperFly raised. The state is fully changed before the listeners run; the pose
// is corrected afterwards, provided the controller still lives.
void AnimationController::StopSuperFly() {
    ResetDrag();
    collisionNormal = glm::vec3(0.f);
    // The first step of the next flight then counts as near a wall, so it keeps the rotation he
    // has instead of taking one from the input.
    resetNearWalls = true;
    ReleaseFlightImmunities();
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    IsSuperFlying = false;
    const engine::Ref<AnimationController> self(this);
    SuperFlyDelegate listeners = StopSuperFlyEvent;
    listeners();
    if (!self.Live()) return;
    engine::Transform& t = GetTransform();
    // Flight can leave him pitched; on foot the yaw alone is kept.
    t.SetRotation(engine::Quaternion::Euler(0.f, t.EulerAngles().y, 0.f));
    SetCapsuleToVertical();
}

// A flag tells that flight itself raised the immunity, so one that flight did not raise is not
// released here. The flags are cleared even when the human is gone.
void AnimationController::ReleaseFlightImmunities() {
    Human* human = player.Get();
    if (flightRaisedCollInvul) {
        if (human) human->SetRDCollInvul(false);
        flightRaisedCollInvul = false;
    }
    if (flightRaisedExpInvul) {
        if (human) human->SetRDExpInvul(false);
        flightRaisedExpInvul = false;
    }
}

// Switching the option off in mid-flight releases the immunity at once. Switching it on takes
// effect at the next StartSuperFly.
void AnimationController::SetCollisionInvulStatus(bool status) {
    RDCollInvulOnFly = status;
    if (status || !flightRaisedCollInvul) return;
    if (Human* human = player.Get()) human->SetRDCollInvul(false);
    flightRaisedCollInvul = false;
}

// Follows the same rule as the collision option, with its own flag, so the two can be changed
// independently.
void AnimationController::SetExplosionInvulStatus(bool status) {
    RDExpInvulOnFly = status;
    if (status || !flightRaisedExpInvul) return;
    if (Human* human = player.Get()) human->SetRDExpInvul(false);
    flightRaisedExpInvul = false;
}

// --- the flight movement --------------------------------------------------------------------

void AnimationController::FlyMovement(const glm::vec3& d) {
    // The direction d is in the hero's own space, since its angles are applied on the right of his
    // rotation. For example, (1, 0, 1) means 45 degrees of yaw.
    engine::Body* body = rbody.Get();
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    // Switched off again on each step, because HandleAirborneVelocities can switch it on.
    SetGravity(false);
    ApplyGravity();

    flyNearWalls = collisionNormal != engine::Vector::Zero;
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    const bool aim = input.AttackState && input.AttackState->Aim;
    const bool stick = std::fabs(input.inputMove.y) >= kStickDeadZone || std::fabs(input.inputMove.x) >= kStickDeadZone;
    float pitchDelta = 0.f, yawDelta = 0.f;
    // Sprinting steers the pitch; otherwise the yaw is steered, and that needs the stick or
    // aiming. The minus sign makes a positive d.y raise the nose: (0, 1, 1) gives -45 degrees.
    if (input.sprint) pitchDelta = -std::atan2(d.y, d.z) * kFlightRadToDeg;
    else if (stick || aim) yawDelta = std::atan2(d.x, d.z) * kFlightRadToDeg;
    // Smoothing takes a share of the turn per step: at 0.02 s it is 0.2, so 45 degrees become 9.
    if (input.smoothAimRotation) {
        pitchDelta *= dt * 10.f;
        yawDelta *= dt * 10.f;
    }
    const glm::quat turned =
        t.Rotation() * engine::Quaternion::Euler(0.f, yawDelta, 0.f) * engine::Quaternion::Euler(pitchDelta, 0.f, 0.f);
    glm::vec3 angles = engine::Quaternion::EulerAngles(turned);

    engine::Transform* view = cameraTransform.Get();
    glm::vec3 c = view ? view->Forward() : t.Forward();
    const glm::vec3 cameraRight = view ? view->Right() : t.Right();
    const game::SurfaceSensor* sensor = SurfaceSensor.Get();
    const SurfaceStatePack surface = sensor ? sensor->CurrSurfaceStatePack() : SurfaceStatePack{};
    const bool nearSurface = surface.AboveGround || surface.AboveWater || surface.InWater;
    const bool stickForward = input.inputMove.y > 0.f;
    if (nearSurface) {
        // Read from 0 to 360: a nose-up attitude is capped too, so he flies nearly level.
        angles.x = std::min(angles.x, MaxAngleNearTheGround);
        // Looking down must not drive him into the surface. The vector is not stretched again, so
        // (0, -0.6, 0.8) becomes (0, 0, 0.8) and moves him at 80 percent speed.
        if (c.y < 0.f && stickForward) c.y = 0.f;
    }
    if (surface.InWater && sensor) {
        glm::vec3 p = t.Position();
        // Closes a share of the gap to the water surface, 4 percent at a step of 0.02 s. The clamp
        // stops a long step from overshooting.
        p.y += (sensor->CurrWaterSurfaceHeight() - p.y) * std::clamp(2.f * dt, 0.f, 1.f);
        t.SetPosition(p);
    }

    glm::quat targetRotation;
    if (flyNearWalls) {
        turnAnimMult = -1;
        if (glm::dot(c, collisionNormal) < 0.f && stickForward &&
            glm::length(collisionNormal) >= std::numeric_limits<float>::denorm_min()) {
            // Removes the part of the direction that points into the wall, so he slides along it.
            // With c (0.6, 0, 0.8) and normal (0, 0, -1) the dot is -0.8, leaving (0.6, 0, 0),
            // then (1, 0, 0). Flying straight at the wall leaves zero and no forward motion.
            c -= collisionNormal * glm::dot(c, collisionNormal);
            if (glm::length(c) > 0.f) c = glm::normalize(c);
        }
        // Near a wall the steering angles are ignored and the present rotation is kept.
        targetRotation = t.Rotation();
    } else {
        turnAnimMult = 1;
        targetRotation = engine::Quaternion::Euler(angles.x, angles.y, 0.f);
    }

    engine::CapsuleCollider* capsuleCollider = capsule.Get();
    float speed = 0.f, strafeSpeed = 0.f;
    if (input.sprint) {
        speed = SuperFlySprintSpeed;
        // Sprinting takes the new attitude at once, while slower flight below eases towards an
        // upright one.
        t.SetRotation(targetRotation);
        if (capsuleCollider) {
            capsuleCollider->SetDirection(engine::CapsuleDirection::Z);
            capsuleCollider->SetCenter(kLyingCapsuleCentre);
        }
    } else {
        speed = input.inputMove.y < 0.f ? SuperFlyBackwardsSpeed : SuperFlySpeed;
        strafeSpeed = SuperFlyStrafeSpeed;
        // Pitch and roll are dropped, so after a sprint he rights himself gradually.
        const float yaw = engine::Quaternion::EulerAngles(targetRotation).y;
        t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), engine::Quaternion::Euler(0.f, yaw, 0.f),
                                                dt * FlyRotationLerpMult));
        // The capsule is stood up once, on the change from lying; later steps leave it as it is.
        if (capsuleCollider && capsuleCollider->Direction() != engine::CapsuleDirection::Y) {
            capsuleCollider->SetDirection(engine::CapsuleDirection::Y);
            capsuleCollider->SetCenter(kUprightCapsuleCentre);
        }
    }
    // The body turns with its object.
    if (!stick || !body) return;
    if (input.sprint) {
        // A sprint follows the hero's nose. Near ground or water it follows the camera direction
        // instead, which was flattened above.
        const glm::vec3 along = nearSurface ? c : t.Forward();
        body->SetVelocity(speed * forwardAmount * along);
    } else {
        // Moving back uses a negative forwardAmount along the same direction, with the slower or
        // faster backward speed chosen above.
        body->SetVelocity(speed * forwardAmount * c + strafeSpeed * strafeAmount * cameraRight);
    }
}

// --- wall contacts in flight ----------------------------------------------------------------

bool AnimationController::IsStaticCityLayer(int layer) const {
    // Contacts on other layers leave collisionNormal unchanged, so they do not alter the steering.
    return layer == SimpleObjectsLH || layer == ComplexObjectsLH;
}

void AnimationController::OnCollisionBegin(const engine::Collision& collision) {
    if (!IsSuperFlying || !collision.collider || !IsStaticCityLayer(collision.collider->Layer())) return;
    const float length = glm::length(collision.impulse);
    // The direction of the impulse serves as the wall normal: (0, 0, -50) gives (0, 0, -1). A
    // near-zero impulse has no usable direction and counts as no wall, which also avoids dividing
    // by zero.
    collisionNormal = length < 1e-5f ? glm::vec3(0.f) : collision.impulse / length;
}

void AnimationController::OnCollisionEnd(const engine::Collision& collision) {
    if (!IsSuperFlying || !collision.collider || !IsStaticCityLayer(collision.collider->Layer())) return;
    // A zero normal means no wall, so the next FlyMovement returns to free steering.
    collisionNormal = glm::vec3(0.f);
}

}  // namespace game

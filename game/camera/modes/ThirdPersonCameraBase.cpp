/*
 * Splits the camera's work between the fixed step and the frame. FixedStepUpdate feeds the
 * target's position to the filter, works out the distance that walls allow and draws the follow
 * point targetPos toward the filtered position. PostUpdate turns input into yaw and pitch, derives
 * the look point cameraTarget from the follow point, and has UpdateDir place the camera behind it.
 * UpdateAutoReset and UpdateAutoAim turn the view without writing rotX and rotY; RotateCamera
 * reads those angles back from the camera. Without a configuration both updates return early.
 */
#include "game/camera/modes/ThirdPersonCameraBase.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/tools/DeadZoneRing.h"
#include "game/camera/tools/DebugDraw.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/InputManager.h"
#include "game/player/targeting/TargetManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
namespace Scalar = engine::Scalar;
namespace Steps = ThirdPersonSteps;

engine::Camera* ThirdPersonCameraBase::Cam() const { return camera.Live(); }

engine::Transform* ThirdPersonCameraBase::TargetTransform() const { return Target.Live(); }

Vec3 ThirdPersonCameraBase::TargetPosition() const {
    const engine::Transform* t = TargetTransform();
    return t ? t->Position() : targetPos;
}

float ThirdPersonCameraBase::YawBehindTarget() const {
    const engine::Transform* t = TargetTransform();
    if (!t) return rotX;
    const Vec3 f = t->Forward();
    // Taking x first puts yaw 0 at +z: a target facing +x gives atan2(1, 0), a quarter turn.
    return std::atan2(f.x, f.z);
}

float ThirdPersonCameraBase::Key(const ConfigKey& key) const {
    const Config* c = Configuration();
    return c ? c->GetFloat(key) : 0.0f;
}

game::InputManager* ThirdPersonCameraBase::Inputs() const { return InputManager.Live(); }

void ThirdPersonCameraBase::Init() {
    CameraMode::Init();
    if (LerpFromLastPos) targetPos = TargetPosition();
    if (engine::Camera* cam = Cam()) cam->GetTransform().LookAt(cameraTarget);
    if (!FindConfiguration())
        engine::Log::Error(std::string(ModeName()) + " on '" + Owner().Name() +
                           "' has no configuration: the camera stays where it is");
    lastTargetPos = TargetPosition();
    targetVelocity = 0.0f;
    if (dbgRing) DeadZoneRing::Show(debugRing);
    targetFilter = PositionFilter(FilterSamples, FilterWeight);
    targetFilter.Reset(TargetPosition());
    DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void ThirdPersonCameraBase::OnActivate() {
    if (Config* c = Configuration()) c->SetCameraMode(DefaultConfiguration);
    targetVelocity = 0.0f;
    activateTimeout = ActivateHold;
}

void ThirdPersonCameraBase::Reset() { activateTimeout = ActivateHold; }

void ThirdPersonCameraBase::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* c = Configuration();
    if (!c) return;
    // With neither spring nor dead zone the follow point takes the filtered position here, in the
    // frame update, instead of waiting for the next fixed step.
    if (Key(keys.Spring) <= 0.0f && !Steps::NonZero(c->GetVector2(keys.DeadZone))) targetPos = targetFilter.GetValue();
}

void ThirdPersonCameraBase::FixedStepUpdate() {
    const Config* c = Configuration();
    if (!c) return;
    targetFilter.AddSample(TargetPosition());
    UpdateCollision();
    const float step = engine::Time::FixedDeltaTime();
    const float spring = Key(keys.Spring);
    const Vec2 deadZone = c->GetVector2(keys.DeadZone);
    const Vec3 followed = targetFilter.GetValue();
    if (Steps::NonZero(deadZone)) {
        const engine::Camera* cam = Cam();
        if (dbgRing) DeadZoneRing::Fit(debugRing, deadZone, targetPos, cam);
        const engine::Quat view = cam ? cam->GetTransform().Rotation() : engine::Quaternion::Identity;
        // No goal means that the follow point stays put; with a dead zone the spring runs only
        // when DeadZoneGoal returns one.
        if (auto goal = Steps::DeadZoneGoal(targetPos, followed, view, deadZone))
            targetPos = Math::SmoothDamp(targetPos, *goal, springVelocity, spring, Scalar::Infinity, step);
    } else {
        targetPos = Math::SmoothDamp(targetPos, followed, springVelocity, spring, Scalar::Infinity, step);
    }
}

void ThirdPersonCameraBase::UpdateCollision() {
    const Vec3 f = targetPos + GetOffsetPos();
    const float distance = Key(keys.Distance);
    const Vec3 head = GetTargetHeadPos();
    const engine::Camera* cam = Cam();
    const Vec3 forward = cam ? cam->GetTransform().Forward() : engine::Vector::Forward;
    CameraCollision* collision = this->collision.Live();
    if (!collision) {  // logged by the base at Init: the camera keeps its distance
        collisionTargetDist = currCollisionTargetDist = 1.0f;
        collisionDistance = targetDistance = distance;
        return;
    }
    // The ratio also takes in how much of the distance is left: a wanted distance of 4 cut to 1
    // lowers it to at most 0.25, which UpdateDistance turns into a shift toward the head.
    collision->ProcessCollision(f, head, forward, distance, collisionTargetDist, collisionDistance);
    // A distance of 0 gives no ratio (fmin passes over the NaN of 0 / 0).
    collisionTargetDist = std::fmin(collisionTargetDist, collisionDistance / distance);
    // Pulling in and moving back out have separate speeds. k is a share per fixed step, not per
    // second: from 4 toward 1 with k = 0.5 gives 2.5, then 1.75, so another step rate changes the
    // pace.
    const float k = targetDistance > collisionDistance ? collision->GetClipSpeed() : collision->GetReturnSpeed();
    targetDistance = targetDistance + (collisionDistance - targetDistance) * k;
    const float smoothing = currCollisionTargetDist > collisionTargetDist ? collision->GetTargetClipSpeed()
                                                                           : collision->GetReturnTargetSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                               smoothing, Scalar::Infinity, engine::Time::FixedDeltaTime());
}

void ThirdPersonCameraBase::PostUpdate() {
    game::InputManager* inputs = Inputs();
    if (disableInput || !inputs || !Configuration() || !Cam()) return;
    if (inputs->GetInput<bool>(InputType::Reset, false)) activateTimeout = ResetHold;
    UpdateFOV();
    if (const Input* rotate = inputs->GetInput(InputType::Rotate); rotate && rotate->Valid)
        RotateCamera(inputs->GetInput<Vec2>(InputType::Rotate, Vec2(0.0f)));
    // The order matters: UpdateFollow sets the speed that UpdateYRotation reads, and both change
    // the angles before UpdateDir uses them. UpdateAutoAim comes last because UpdateDir overwrites
    // the camera's forward.
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraBase::UpdateFOV() {
    if (engine::Camera* cam = Cam()) cam->FieldOfView = Key(keys.FOV);
}

void ThirdPersonCameraBase::RotateCamera(const Vec2& v) {
    rotationInput = engine::Vector::SqrMagnitude(v) > Scalar::Epsilon;
    rotationInputTimeout += engine::Time::DeltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    // The angles are read from the camera before the input is added, so turns made by the auto
    // reset or the aim assist carry over; without this the view would snap back to the old angles.
    if (const engine::Camera* cam = Cam()) Math::ToSpherical(cam->GetTransform().Forward(), rotX, rotY);
    rotY += v.y * Key(keys.RotationSpeedY);
    rotX += v.x * Key(keys.RotationSpeedX);
    rotY = Steps::ClampPitch(rotY, Key(keys.RotationYMin), Key(keys.RotationYMax));
}

void ThirdPersonCameraBase::UpdateFollow() {
    const float dt = engine::Time::DeltaTime();
    // Measured before the early return because UpdateYRotation needs the speed even without Move
    // input. lastTargetPos still holds the previous frame's value here, as UpdateDir renews it at
    // its end.
    targetVelocity = Steps::FollowVelocity(targetPos, lastTargetPos, dt);
    const game::InputManager* inputs = Inputs();
    const Input* move = inputs ? inputs->GetInput(InputType::Move) : nullptr;
    if (!move || !move->Valid) return;
    const float share = Steps::SidewaysShare(inputs->GetInput<Vec2>(InputType::Move, Vec2(0.0f)));
    rotX += Steps::SwingYaw(rotationInputTimeout, targetVelocity, Key(keys.FollowCoef), share, dt);
}

Vec3 ThirdPersonCameraBase::GetOffsetPos() const {
    Vec3 o(0.0f);
    // The mode's own offset comes first, then a configured one; with neither the offset is zero.
    if (auto own = OffsetOverride())
        o = *own;
    else if (const Config* c = Configuration(); c && c->IsVector3(keys.TargetOffset))
        o = c->GetVector3(keys.TargetOffset);
    const engine::Camera* cam = Cam();
    if (!cam) return engine::Vector::Up * o.y;
    const engine::Transform& t = cam->GetTransform();
    return Math::VectorXZ(t.Forward()) * o.z + Math::VectorXZ(t.Right()) * o.x + engine::Vector::Up * o.y;
}

void ThirdPersonCameraBase::UpdateDistance() {
    const Vec3 f = targetPos + GetOffsetPos();
    const Vec3 head = GetTargetHeadPos();
    // A ratio of 1 leaves the look point at f, and 0.25 puts it 0.75 of the way to the head. The
    // clamp keeps it between the two.
    cameraTarget = f + (head - f) * Scalar::Clamp01(1.0f - currCollisionTargetDist);
}

void ThirdPersonCameraBase::UpdateYRotation() {
    rotY = Steps::ReturnPitch(rotY, rotationInput, rotationInputTimeout, targetVelocity, Key(keys.DefaultYRotation),
                              Key(keys.AutoYRotation), engine::Time::DeltaTime());
}

void ThirdPersonCameraBase::UpdateDir() {
    activateTimeout -= engine::Time::DeltaTime();
    // While the hold lasts, the yaw and pitch worked out earlier in the frame are overridden. The
    // configured pitch is in degrees and counted downward: 20 becomes an elevation of about -0.349
    // radians, which puts the camera above the look point.
    if (activateTimeout > 0.0f) {
        rotY = -Key(keys.DefaultYRotation) * Scalar::Deg2Rad;
        rotX = YawBehindTarget();
    }
    Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // May turn dir, so it runs before the camera's rotation and position are set; both must use
    // the same direction to keep the look point centred.
    UpdateAutoReset(dir);
    if (engine::Camera* cam = Cam()) {
        engine::Transform& t = cam->GetTransform();
        t.SetForward(dir);
        t.SetPosition(cameraTarget - dir * targetDistance);
    }
    lastTargetPos = targetPos;
}

void ThirdPersonCameraBase::UpdateAutoReset(Vec3& dir) {
    if (!AutoReset) return;
    resetTimeout = Steps::CountDownReset(resetTimeout, rotationInputTimeout, AutoResetTimeout, AutoResetTimeStep());
    // Recentring needs both a countdown below zero and a view that the player has turned.
    if (!(resetTimeout < 0.0f) || !hasRotated) return;
    const float homeYaw = YawBehindTarget();
    const float homeElevation = -Key(keys.DefaultYRotation) * Scalar::Deg2Rad;
    Vec3 home;
    Math::ToCartesian(homeYaw, homeElevation, home);
    // Clearing the flag stops the recentring from the next call on; this call still takes its
    // step.
    if (Steps::IsHome(rotX, rotY, homeYaw, homeElevation)) hasRotated = false;
    dir = Steps::TurnToward(dir, home, engine::Time::DeltaTime() * AutoResetSpeed * Steps::AutoResetRate);
}

std::optional<ThirdPersonCameraBase::AutoAimView> ThirdPersonCameraBase::AutoAimSource() const {
    const TargetManager* aiming = TargetManager::Instance();
    if (!aiming) return std::nullopt;
    return AutoAimView{aiming->UseAutoAim, aiming->AutoAimTarget.Live(), aiming->TargetLocalOffset()};
}

void ThirdPersonCameraBase::UpdateAutoAim() {
    const std::optional<AutoAimView> aim = AutoAimSource();
    if (!aim || !aim->UseAutoAim) return;
    const engine::Transform* target = aim->AutoAimTarget;
    // An inactive target ends the call, while a null one goes on, so that AutoAimStep still
    // receives the aim input when there is no target.
    if (target && !target->Owner().ActiveInHierarchy()) return;
    engine::Camera* cam = Cam();
    if (!cam) return;
    engine::Transform& t = cam->GetTransform();
    const game::InputManager* inputs = Inputs();
    const bool aiming = inputs && inputs->GetInput<bool>(InputType::Aim, false);
    const Vec3 toTarget = target ? target->Position() + aim->TargetLocalOffset - t.Position() : Vec3(0.0f);
    // Only the rotation changes; the camera stays where UpdateDir put it.
    if (auto forward = Steps::AutoAimStep(currentAutoAimDuration, currentAutoAimPerformed, aiming, target != nullptr,
                                          t.Forward(), toTarget, AutoAimSensitivity, AutoAimDuration,
                                          engine::Time::DeltaTime()))
        t.SetForward(*forward);
}

}  // namespace game

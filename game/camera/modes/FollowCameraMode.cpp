/*
 * Orbits the camera around a smoothed follow point, with the yaw and pitch kept in radians in rotX
 * and rotY. Each PostUpdate reads the look input, works out the look point from targetPos, and
 * then hands over to the derived mode's UpdateDir. InitFollow, FollowDeadZone, UpdateCollision,
 * HoldBehindTarget, UpdateAutoReset and PlaceCamera are not called from here: a derived mode calls
 * them, and supplies targetVelocity and the filter samples they build on. PlaceCamera must come
 * after whatever changes rotX and rotY, because it is the step that writes them to the camera.
 */
#include "game/camera/modes/FollowCameraMode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/tools/DeadZoneRing.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"

namespace game {

namespace {
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
constexpr float KmhPerUnit = 3.6f;
constexpr float Infinity = std::numeric_limits<float>::infinity();
// The turn home counts as done once the rotation left is this close to none (the absolute
// dot product with no rotation above it).
constexpr float SameRotation = 0.999999f;
// A turn applied in a frame smaller than this (degrees) counts as none.
constexpr float NoTurn = 1e-4f;

// The rotation angle in degrees, 0 to 180. Taking the absolute value of w makes q and -q, which
// are the same rotation, give the same shorter angle. With w and the vector length both 0.7071,
// atan2 gives 45 degrees and the result is 90.
float AngleOf(const engine::Quat& q) {
    return 2.f * std::atan2(glm::length(engine::Vec3(q.x, q.y, q.z)), std::fabs(q.w)) * Rad2Deg;
}
}  // namespace

// A missing configuration reads as 0, so callers need no check of their own.
float FollowCameraMode::Value(const ConfigKey& key) const {
    const Config* c = Configuration();
    return c ? c->GetFloat(key) : 0.f;
}

engine::Vec3 FollowCameraMode::TargetPosition() const {
    const engine::Transform* t = Target.Live();
    return t ? t->Position() : cameraTarget;
}

void FollowCameraMode::InitFollow() {
    const engine::Vec3 at = TargetPosition();
    if (LerpFromLastPos) targetPos = at;
    // RotateCamera reads the orbit angles back from the camera's forward, so this turn also
    // decides the orbit the mode starts with.
    if (engine::Camera* c = camera.Live()) c->GetTransform().LookAt(cameraTarget);
    lastTargetPos = at;
    targetVelocity = engine::Vec3{0.f};
    if (dbgRing) DeadZoneRing::Show(debugRing);
    targetFilter = PositionFilter(FilterSamples, FilterCoef);
    targetFilter.Reset(at);
    velocityFilter = PositionFilter(FilterSamples, FilterCoef);
    velocityFilter.Reset(engine::Vec3{0.f});
    resetTimeout = 0.f;
}

void FollowCameraMode::OnActivate() {
    if (Config* c = Configuration()) c->SetCameraMode(DefaultConfiguration);
    activateTimeout = ActivateHold;
    // A velocity left from before would make UpdateAutoReset turn toward an old direction of
    // travel.
    targetVelocity = engine::Vec3{0.f};
}

void FollowCameraMode::PostUpdate() {
    if (!camera.Live() || !Configuration()) return;
    // Each frame that reports Reset sets the hold to 0.1 seconds again, so it outlasts the last
    // such frame by that much. It also replaces a longer activation hold still running.
    if (game::InputManager* input = InputManager.Live(); input && input->GetInput(InputType::Reset, false))
        activateTimeout = ResetHold;
    UpdateFOV();
    RotateCamera();
    // RotateCamera has changed only rotX and rotY, so the offset used here still follows the
    // rotation the camera was last given.
    UpdateDistance();
    UpdateDir();
}

void FollowCameraMode::UpdateFOV() { camera->FieldOfView = Value(keys.FOV); }

void FollowCameraMode::RotateCamera() {
    const engine::Vec2 v{Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R")};
    rotationInput = ThirdPersonSteps::NonZero(v);
    rotationInputTimeout += engine::Time::DeltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.f;
        // A later turn home then begins slowly instead of at the speed it had reached before the
        // player took over.
        autoRotSpeed = Value(keys.AutoTurnMinSpeed);
    }
    // Starting from the camera's real direction keeps a rotation set elsewhere since the last
    // frame; the input is added on top of it.
    Math::ToSpherical(camera->GetTransform().Forward(), rotX, rotY);
    rotY += v.y * Value(keys.RotationSpeedY);
    rotX += v.x * Value(keys.RotationSpeedX);
    rotY = ThirdPersonSteps::ClampPitch(rotY, Value(keys.RotationYMin), Value(keys.RotationYMax));
}

// The offset's x and z follow the camera's right and forward after VectorXZ, while y goes along
// the world's up. The result is zero if the configuration holds no vector under this key.
engine::Vec3 FollowCameraMode::GetOffsetPos() const {
    const Config* c = Configuration();
    const engine::Camera* cam = camera.Live();
    if (!c || !cam || !c->IsVector3(keys.TargetOffset)) return engine::Vec3{0.f};
    const engine::Vec3 o = c->GetVector3(keys.TargetOffset);
    const engine::Transform& t = cam->GetTransform();
    return Math::VectorXZ(t.Forward()) * o.z + Math::VectorXZ(t.Right()) * o.x + engine::Vector::Up * o.y;
}

void FollowCameraMode::UpdateDistance() {
    const engine::Vec3 f = targetPos + GetOffsetPos();
    const engine::Vec3 head = GetTargetHeadPos();
    // Slides the look point toward the head as obstacles close in. A currCollisionTargetDist of 1
    // keeps the offset point, 0.25 goes three quarters of the way to the head, and 0 lands on it.
    cameraTarget = f + (head - f) * std::clamp(1.f - currCollisionTargetDist, 0.f, 1.f);
}

void FollowCameraMode::UpdateCollision() {
    engine::Camera* cam = camera.Live();
    if (!cam) return;
    // The pull-back is the one from the last PlaceCamera call, and reaches the camera only through
    // the easing of targetDistance below.
    const float d = Value(keys.Distance) + rollbackDistance;
    CameraCollision* c = collision.Live();
    if (!c) {
        // Nothing to keep out of: the camera stands at its full distance.
        collisionDistance = targetDistance = d;
        collisionTargetDist = currCollisionTargetDist = 1.f;
        return;
    }
    const engine::Vec3 f = targetPos + GetOffsetPos();
    c->ProcessCollision(f, GetTargetHeadPos(), cam->GetTransform().Forward(), d, collisionTargetDist,
                        collisionDistance);
    // The look point keeps no larger share of its offset than the share of the distance that is
    // free: with 6 wanted and 1.5 free, at most 0.25. The test avoids dividing by a zero distance.
    if (d > 0.f) collisionTargetDist = std::min(collisionTargetDist, collisionDistance / d);
    // Moving in and moving back out have separate speeds. k is the share of the gap closed per
    // call, not per second: from 6 toward 2 with k at 0.5, the distance becomes 4.
    const float k = targetDistance > collisionDistance ? c->GetClipSpeed() : c->GetReturnSpeed();
    targetDistance += (collisionDistance - targetDistance) * k;
    const float smooth =
        currCollisionTargetDist > collisionTargetDist ? c->GetTargetClipSpeed() : c->GetReturnTargetSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                               smooth, Infinity, engine::Time::DeltaTime());
}

// True means the dead zone is in charge, even when DeadZoneGoal gives no goal and targetPos stays
// put. On false nothing has moved, and the caller has to follow in its own way.
bool FollowCameraMode::FollowDeadZone(const engine::Vec3& followed, float dt) {
    const Config* c = Configuration();
    const engine::Camera* cam = camera.Live();
    if (!c || !cam) return false;
    const engine::Vec2 deadZone = c->GetVector2(keys.DeadZone);
    if (!ThirdPersonSteps::NonZero(deadZone)) return false;
    if (dbgRing) DeadZoneRing::Fit(debugRing, deadZone, targetPos, cam);
    if (const auto goal = ThirdPersonSteps::DeadZoneGoal(targetPos, followed, cam->GetTransform().Rotation(), deadZone))
        targetPos = Math::SmoothDamp(targetPos, *goal, springVelocity, Value(keys.Spring), Infinity, dt);
    return true;
}

void FollowCameraMode::HoldBehindTarget() {
    activateTimeout -= engine::Time::DeltaTime();
    if (activateTimeout <= 0.f) return;
    // Assigned, not blended, so pitch input already added this frame has no effect during the
    // hold. Without a live target only the pitch goes home and the yaw stays.
    rotY = HomePitch();
    if (const engine::Transform* t = Target.Live()) {
        const engine::Vec3 fwd = t->Forward();
        // Yaw is measured from +z toward +x: a target facing (1, 0, 0) gives about 1.57.
        rotX = std::atan2(fwd.x, fwd.z);
    }
}

void FollowCameraMode::PlaceCamera() {
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& t = camera->GetTransform();
    t.SetForward(dir);
    // Adds at most one more Distance. With Distance 5, SpeedRollback 0.02 and a filtered speed of
    // 10, the share is 0.2 and the pull-back 1; from speed 50 on it stays at 5.
    rollbackDistance =
        Value(keys.Distance) * std::clamp(Value(keys.SpeedRollback) * glm::length(velocityFilter.GetValue()), 0.f, 1.f);
    t.SetPosition(cameraTarget - t.Forward() * targetDistance);
}

void FollowCameraMode::UpdateAutoReset() {
    const Config* c = Configuration();
    if (!c || !c->GetBool(keys.AutoReset)) return;
    const float dt = engine::Time::DeltaTime();
    resetTimeout = ThirdPersonSteps::CountDownReset(resetTimeout, rotationInputTimeout, Value(keys.AutoResetTimeout), dt);
    if (resetTimeout > 0.f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.f;
    float homeYaw = rotX;
    const float k = glm::length(targetVelocity) * KmhPerUnit;
    const float w = Value(keys.WhenRotateSpeed);
    // Two thresholds keep the turn from flickering on and off. With WhenRotateSpeed at 30, a speed
    // of 10 units per second counts as 36 and starts it, and it then lasts until the value falls
    // to 3. Otherwise homeYaw stays at rotX and only the pitch returns.
    if (k > w || (autoCameraVelocityTurn && k > 0.1f * w)) {
        homeYaw = std::atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = Value(keys.AutoTurnMinSpeed);
        if (k < 0.1f * w) autoCameraVelocityTurn = false;
    }
    engine::Vec3 home, current;
    Math::ToCartesian(homeYaw, HomePitch(), home);
    Math::ToCartesian(rotX, rotY, current);
    // One rotation covers yaw and pitch together, so both arrive at the same time.
    engine::Quat q = engine::Quaternion::FromToRotation(current, home);
    // Below about 0.16 degrees the angle counts as 0, which skips the division by a; the small
    // remaining q is then applied whole.
    const float a = std::fabs(q.w) > SameRotation ? 0.f : AngleOf(q);
    if (a >= autoRotSpeed)
        autoRotSpeed = std::min(a, std::min(autoRotSpeed * Value(keys.AutoTurnAcceleration), Value(keys.AutoTurnMaxSpeed)));
    // Takes this frame's share of the turn: 60 degrees a second over 0.02 seconds is 1.2, a tenth
    // of a remaining 12. The cap at 1 prevents overshooting.
    if (a > 0.f) q = engine::Quaternion::Slerp(engine::Quaternion::Identity, q, std::min(autoRotSpeed * dt / a, 1.f));
    // A speed of 0 cannot grow by multiplication. Its turn comes out as none, and this puts the
    // minimum back so the next call moves.
    if (AngleOf(q) < NoTurn) autoRotSpeed = Value(keys.AutoTurnMinSpeed);
    Math::ToSpherical(q * current, rotX, rotY);
}

}  // namespace game

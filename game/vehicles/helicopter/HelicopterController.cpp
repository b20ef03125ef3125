/*
 * Flies the bound helicopter from the player's input. Init binds it, and a short delayed call
 * opens the controls; each physics step then reads the axes, spins up the rotor, probes for ground
 * and, once the rotor is fast enough, applies climb, tilt and heading. The helicopter:: functions
 * compute the climb and tilt forces, while this class keeps their state between steps. Water
 * replaces the input with a descent. Leaving takes two stages, so the base class lets go of the
 * vehicle only after the exit time.
 */
#include "game/vehicles/helicopter/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/targeting/TargetManager.h"
#include "game/input/Controls.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/helicopter/HelicopterSpecific.h"

namespace game {

void HelicopterController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    // A delayed call left from an earlier binding would otherwise open the controls of the new one
    // too soon.
    CancelInvoke("Initialized");
    VehicleController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self)) return;
    IsInitialized = false;
    currentHelicopter.Reset(dynamic_cast<DrivableHelicopter*>(drivableVehicle));
    const engine::Camera* camera = TargetManager::SceneCamera();
    cameraTransform.Reset(camera ? &camera->GetTransform() : nullptr);
    verticalForce = xTiltAngle = zTiltAngle = zForce = xForce = 0.f;
    Invoke("Initialized", 0.1f, [this] {
        IsInitialized = true;
        if (engine::Body* body = MainRigidbody.Get()) body->SetAngularDrag(RigidbodyAngularDrag);
    });
}

void HelicopterController::SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) {
    const engine::Ref<game::DrivableVehicle> vehicle(drivableVehicle);
    // The vehicle is held by reference and looked up when the call runs, as it may be gone 0.2
    // seconds later.
    Invoke("CameraFollow", 0.2f, [this, vehicle] {
        if (game::DrivableVehicle* v = vehicle.Get()) VehicleController::SetCameraFollowTarget(v);
    });
}

void HelicopterController::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    DrivableHelicopter* heli = currentHelicopter.Get();
    const game::WaterSensor* sensor = heli ? heli->WaterSensor.Get() : nullptr;
    // This comes before the IsInitialized test because Drowning clears that flag; in the other
    // order the sinking would end after one step.
    if (sensor && sensor->InWater()) {
        Drowning();
        if (!engine::Object::Resolve(self)) return;
    }
    if (!IsInitialized) return;
    VehicleController::OnPhysicsStep();
    if (!engine::Object::Resolve(self) || !IsInitialized) return;
    // Fetched again because the base step may have changed either reference.
    heli = currentHelicopter.Get();
    engine::Body* body = MainRigidbody.Get();
    if (!heli || !body) return;
    xAccelerationInput = Controls::GetAxis(XAccelerationAxisName);
    zAccelerationInput = -Controls::GetAxis(ZAccelerationAxisName);
    verticalMovementInput = Controls::GetAxis(VerticalMovementAxisName);
    const float dt = engine::Time::FixedDeltaTime();
    // The rotor gains one unit a second, so from 2 to a take-off threshold of 6 takes 4 seconds.
    heli->bladesRotateSpeed = std::clamp(heli->bladesRotateSpeed + dt, 0.f, MaxBladesRotateSpeed);
    avaibleToFly = heli->bladesRotateSpeed >= AvaibleToFlyBladesRotateSpeed;
    const glm::vec3 up = body->Rotation() * glm::vec3(0.f, 1.f, 0.f);
    // The ray starts 0.2 above the body's position and follows the body's own down direction, so
    // it tilts with the helicopter. A ray distance of 1.2 reaches 1 unit below that position.
    isGrounded = engine::Physics::Raycast(body->Position() + up * 0.2f, -up, nullptr, GroundCheckRayDistance, GroundLayerMask);
    body->SetUseGravity(!avaibleToFly);
    if (!avaibleToFly) return;
    VerticalControl();
    if (isGrounded) {
        // Climb has already been applied, so the helicopter can still leave the ground. Clearing
        // the rest keeps an old tilt or side force out of the next take-off.
        xTiltAngle = zTiltAngle = zForce = xForce = 0.f;
        return;
    }
    TiltControl();
    HeadingControl();
}

void HelicopterController::VerticalControl() {
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    const helicopter::ClimbSettings settings{VerticalMovementVelocity, MaxVerticalVelocity, float(VerticalMovementBrakeForce),
                                             MaximumHelicopterY};
    verticalForce = helicopter::VerticalControl(verticalForce, verticalMovementInput, engine::Time::FixedDeltaTime(),
                                                body->Position().y, settings);
    // The force acts along the body's own up direction, so a tilted helicopter is also pushed
    // sideways: at 30 degrees, by half the force.
    body->AddForce(body->Rotation() * glm::vec3(0.f, verticalForce, 0.f), engine::ForceMode::Acceleration);
}

void HelicopterController::TiltControl() {
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    helicopter::Tilt tilt{xTiltAngle, zTiltAngle, zForce, xForce};
    helicopter::TiltControl(tilt, xAccelerationInput, zAccelerationInput, engine::Time::FixedDeltaTime(),
                            {TiltAngleSpeed, MaxTiltAngle, SideMovementForce, MaximumSideForce});
    xTiltAngle = tilt.xTiltAngle;
    zTiltAngle = tilt.zTiltAngle;
    zForce = tilt.zForce;
    xForce = tilt.xForce;
    engine::Transform& t = body->GetTransform();
    // Only the yaw is taken from the current rotation, which leaves turning to HeadingControl. The
    // stored angles overwrite the other two axes, so any rotation physics gave them is discarded.
    const float yaw = engine::Quaternion::EulerAngles(t.LocalRotation()).y;
    t.SetLocalRotation(engine::Quaternion::Euler(xTiltAngle, yaw, zTiltAngle));
    body->AddRelativeForce(glm::vec3(xForce, 0.f, zForce), engine::ForceMode::Acceleration);
}

void HelicopterController::HeadingControl() {
    engine::Body* body = MainRigidbody.Get();
    const engine::Transform* camera = cameraTransform.Get();
    if (!body || !camera) return;
    const glm::vec3 ahead = camera->Position() + camera->Forward() * 100.f;
    // The sideways share of the direction to a point 100 units ahead of the camera sets the
    // torque. A local point of (30, 0, 40) has length 50 and gives 0.6 of TorqueForce; one
    // straight ahead gives none.
    const glm::vec3 local = body->GetTransform().InverseTransformPoint(ahead);
    const float length = glm::length(local);
    if (length <= 0.00001f) return;
    body->AddRelativeTorque(glm::vec3(0.f, local.x / length * TorqueForce, 0.f), engine::ForceMode::Force);
}

// Removes the rotor speed above the take-off threshold, so that winding down drops below it at
// once. With a threshold of 10, a speed of 12 becomes 10 and 7 stays 7.
void HelicopterController::CapRotor() {
    if (DrivableHelicopter* heli = currentHelicopter.Get())
        heli->bladesRotateSpeed = std::min(heli->bladesRotateSpeed, AvaibleToFlyBladesRotateSpeed);
}

void HelicopterController::StopVehicle(bool inMoment) {
    (void)inMoment;
    // Only the delayed call made in Init sets this again, so flying on takes a new Init.
    IsInitialized = false;
    CapRotor();
}

void HelicopterController::Drowning() {
    DisableEngine();
    IsInitialized = false;
    CapRotor();
    // The helicopter winds its rotor down itself only while no controller is bound, so a bound one
    // has to do it here.
    if (DrivableHelicopter* heli = currentHelicopter.Get(); heli && heli->bladesRotateSpeed > 0.f)
        heli->bladesRotateSpeed = std::max(0.f, heli->bladesRotateSpeed - engine::Time::FixedDeltaTime());
    // Fixed values stand in for the player's axes: no sideways input, and full downward input for
    // the climb calculation.
    xAccelerationInput = zAccelerationInput = 0.f;
    TiltControl();
    verticalMovementInput = -1.f;
    VerticalControl();
}

void HelicopterController::DeInit(DeInitCallback callbackAfterDeInit) {
    // Either call would otherwise still fire after leaving, reopening the controls or moving the
    // camera target back to this vehicle.
    CancelInvoke("Initialized");
    CancelInvoke("CameraFollow");
    DrivableHelicopter* heli = currentHelicopter.Get();
    engine::Body* body = MainRigidbody.Get();
    // This is the result of the last ground probe. On the ground, gravity returns at once; in the
    // air, the helicopter's delayed call restores it.
    if (isGrounded) {
        if (body) {
            body->SetUseGravity(true);
            body->SetAngularDrag(0.05f);
        }
        CapRotor();
    } else if (heli) {
        // The helicopter's own delayed call: it tips over even once this controller is back
        // in the pool, unless someone takes the stick again first.
        heli->ScheduleEvacuation(EvacuationDelay, EvacuationForce);
    }
    IsInitialized = false;
    xTiltAngle = zTiltAngle = zForce = xForce = 0.f;
    verticalForce = 0.f;
    deInitAction = std::move(callbackAfterDeInit);
    const auto* specific = dynamic_cast<const HelicopterSpecific*>(VehicleSpecific.Get());
    // Set before either path below, because DeferredDeInit does nothing without it.
    deferredDeInitPending = true;
    // Without its model data's exit time it lets go at once, or it would never go back.
    if (specific && specific->GetOutAnimationTime > 0.f) Invoke(DeferredDeInitName, specific->GetOutAnimationTime);
    else DeferredDeInit();
}

void HelicopterController::DeferredDeInit() {
    // The delayed call, the direct call and OnDisable can all lead here; the flag lets only the
    // first one release the vehicle.
    if (!deferredDeInitPending) return;
    deferredDeInitPending = false;
    CancelInvoke(DeferredDeInitName);
    // The callback is moved out and the member emptied before the base call, so a callback that
    // starts another release does not meet the old one.
    DeInitCallback callback = std::move(deInitAction);
    deInitAction = nullptr;
    currentHelicopter.Reset();
    VehicleController::DeInit(std::move(callback));
}

void HelicopterController::OnDisable() {
    // A pending release is finished now, so switching the controller off cannot leave the vehicle
    // bound and the callback uncalled.
    if (deferredDeInitPending) DeferredDeInit();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::HelicopterController, "HelicopterController");

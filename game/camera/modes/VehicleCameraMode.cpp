/*
 * Follows a vehicle in physics steps and switches the driving flag, boat collider and water
 * sensors as the camera is shown or hidden. Each step samples the target, measures its speed
 * against the previous step, then moves the follow point through the dead zone or, failing that, a
 * spring. UpdateDir then sets the orbit direction and places the camera.
 */
#include "game/camera/modes/VehicleCameraMode.h"

#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/camera/config/CarConfig.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/boat/Boat.h"
#include "game/vehicles/damage/CarDamage.h"

namespace game {

namespace {
constexpr float Deg2Rad = 0.017453292f;

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Live()) o->SetActive(show);
}

void Show(const engine::Ref<BoatWaterSensor>& sensor, bool show) {
    // The sensor is a component, so the whole object that carries it is switched.
    if (BoatWaterSensor* s = sensor.Live()) s->Owner().SetActive(show);
}
}  // namespace

void VehicleCameraMode::Init() {
    CameraMode::Init();
    FindConfig<CarConfig>();
    InitFollow();
    // Seeds the speed measurement; otherwise the first step would count the distance from the
    // world origin as travel.
    lastRawTargetPos_ = TargetPosition();
}

// The configured pitch is in degrees with the opposite sign to the orbit elevation, so 20 becomes
// about -0.349 radians.
float VehicleCameraMode::HomePitch() const { return -Value(keys.DefaultYRotation) * Deg2Rad; }

engine::Vec3 VehicleCameraMode::GetOffsetPos() const {
    const Config* c = Configuration();
    const engine::Camera* cam = camera.Live();
    if (!c || !cam || !c->IsVector3(keys.TargetOffset)) return engine::Vec3{0.f};
    engine::Vec3 o = c->GetVector3(keys.TargetOffset);
    const engine::Transform* target = Target.Live();
    const CarDamage* damage = target ? target->Owner().GetComponent<CarDamage>() : nullptr;
    o += damage && damage->bus ? damage->camOffset : offset;
    const engine::Transform& t = cam->GetTransform();
    // Only the horizontal parts of the view axes are used, so looking down does not push the
    // offset into the ground; height is added along world up.
    return Math::VectorXZ(t.Forward()) * o.z + Math::VectorXZ(t.Right()) * o.x + engine::Vector::Up * o.y;
}

void VehicleCameraMode::FixedStepUpdate() {
    const engine::Vec3 at = TargetPosition();
    targetFilter.AddSample(at);
    UpdateCollision();
    // Must run before lastRawTargetPos_ is overwritten at the end of this step, or the measured
    // speed would be zero.
    UpdateTargetVelocity();
    // The dead zone works on the smoothed position. When it does not take over the step, the
    // spring chases the raw position instead, and its result becomes the start of the next step.
    if (!FollowDeadZone(targetFilter.GetValue(), engine::Time::DeltaTime())) {
        targetPos = Math::SmoothDamp(lastTargetPos, at, springVelocity, Value(keys.Spring),
                                     std::numeric_limits<float>::infinity(), engine::Time::DeltaTime());
        lastTargetPos = targetPos;
    }
    lastRawTargetPos_ = at;
}

void VehicleCameraMode::UpdateTargetVelocity() {
    const float dt = engine::Time::DeltaTime();
    // A step without elapsed time keeps the previous velocity and adds no sample, which also
    // avoids dividing by zero.
    if (!(dt > 0.f)) return;
    // The follow point lags the car (its spring, its dead zone): the speed is measured from
    // where the target itself was a step ago.
    targetVelocity = (TargetPosition() - lastRawTargetPos_) / dt;
    velocityFilter.AddSample(targetVelocity);
}

void VehicleCameraMode::UpdateDir() {
    HoldBehindTarget();
    UpdateAutoReset();
    PlaceCamera();
}

void VehicleCameraMode::OnEnable() {
    GameManager* hub = GameManager::Instance();
    if (hub) hub->playerIsDriving = true;
    const engine::Transform* target = Target.Live();
    Boat* boat = target ? target->Owner().GetComponent<Boat>() : nullptr;
    // Having a Boat component is not enough: with isBoat false the vehicle takes the branch below,
    // which also turns its water sensor off.
    if (boat && boat->isBoat) {
        if (hub && hub->playerIsDrivingBoat) {
            // The body is handed back to the physics simulation only if the hub says the player is
            // driving a boat.
            if (engine::Body* body = target->Owner().GetComponent<engine::Body>()) body->SetIsKinematic(false);
        }
        if (hub) {
            Show(hub->boatCollider, true);
            Show(hub->surfaceSensor, false);
        }
        Show(boat->waterSensor, true);
        return;
    }
    if (hub) {
        Show(hub->boatCollider, false);
        Show(hub->surfaceSensor, true);
    }
    if (boat) Show(boat->waterSensor, false);
}

void VehicleCameraMode::OnDisable() {
    const engine::Transform* target = Target.Live();
    if (Boat* boat = target ? target->Owner().GetComponent<Boat>() : nullptr) {
        if (boat->isBoat) {
            // Makes the body kinematic again, so forces stop moving the boat once this camera is
            // hidden.
            if (engine::Body* body = target->Owner().GetComponent<engine::Body>()) body->SetIsKinematic(true);
        }
        Show(boat->waterSensor, false);
    }
    if (GameManager* hub = GameManager::Instance()) {
        hub->playerIsDriving = false;
        hub->HandleBoatCollider(false);
        // The surface sensor ends up on whatever the vehicle was, matching what OnEnable sets for
        // anything that is not a boat.
        Show(hub->surfaceSensor, true);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::VehicleCameraMode, "VehicleCameraMode");

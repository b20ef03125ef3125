/*
 * Runs a car's ground check, anti-roll, overturn recovery and door animation.
 * CheckLocationOnGround sets the OnGround flag that ApplyStabilization depends on, so it has to
 * run first. Opening a door swaps SimpleModel for a pooled model, held in vehicleSpecific, and
 * sets whileDoorOpenLock; a routine frees the lock halfway and returns the model at the end.
 * Driving, de-initialising or enabling the car can return it sooner, and a callback registered
 * with the pool restores the car's state on that return.
 */
#include "game/vehicles/car/DrivableCar.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

void DrivableCar::OnCreate() {
    DrivableVehicle::OnCreate();
    steeringWheels.Reset(GetComponent<SteeringWheels>());
    if (!steeringWheels.Get()) engine::Log::Warning("Drivable car without steeringWheels");
    wheels.clear();
    for (engine::WheelCollider* wheel : engine::WheelCollider::FindUnder(Owner())) wheels.emplace_back(wheel);
}

void DrivableCar::CheckLocationOnGround() {
    OnGround = false;
    for (const auto& wheel : wheels) {
        if (const engine::WheelCollider* w = wheel.Get(); w && w->IsGrounded()) {
            OnGround = true;
            return;
        }
    }
}

void DrivableCar::ApplyStabilization(float force) {
    if (!OnGround) return;
    engine::Body* body = MainRigidbody();
    if (!body) return;
    const engine::Transform* centre = VehiclePoints.CenterOfMass.Get();
    const glm::vec3 c = centre ? centre->Position() : body->Position();
    const glm::vec3 right = body->Rotation() * glm::vec3(1.f, 0.f, 0.f);
    float sum = 0.f;
    for (const auto& wheel : wheels) {
        const engine::WheelCollider* w = wheel.Get();
        // A wheel without suspension travel is skipped, as the travel is the divisor below.
        if (!w || !(w->SuspensionDistance() > 0.f)) continue;
        glm::vec3 posed;
        glm::quat rotation;
        w->GetWorldPose(posed, rotation);
        const glm::vec3 at = w->GetTransform().Position();
        // Each wheel's displacement, as a share of its travel, is weighted by its signed sideways
        // distance from the centre. With wheels 0.8 to either side, the left displaced by 0.5 and
        // the right by 0.1, the sum is 0.4 - 0.08 = 0.32; equal displacements cancel out.
        sum += glm::distance(posed, at) / w->SuspensionDistance() * glm::dot(c - at, right);
    }
    body->AddRelativeTorque(glm::vec3(0.f, 0.f, 1.f) * sum * force);
}

void DrivableCar::OnFrame() {
    engine::Body* body = MainRigidbody();
    if (!body || body->IsKinematic() || Speed() >= ResetBelowSpeed) {
        resetTime = 0.f;
        return;
    }
    const glm::vec3 euler = GetTransform().EulerAngles();
    // The double fmod brings any angle into 0 to 360: -90 becomes 270 and counts as overturned,
    // while -30 becomes 330 and counts as upright.
    const float roll = std::fmod(std::fmod(euler.z, 360.f) + 360.f, 360.f);
    if (!(roll > 60.f && roll < 300.f)) {
        resetTime = 0.f;
        return;
    }
    resetTime += engine::Time::DeltaTime();
    if (resetTime <= ResetHoldTime) return;
    engine::Transform& t = GetTransform();
    // Only the heading survives, so pitch and roll are both cleared; the lift then gives the
    // turned body room above the ground.
    t.SetRotation(engine::Quaternion::Euler(0.f, euler.y, 0.f));
    t.SetPosition(t.Position() + glm::vec3(0.f, ResetLift, 0.f));
    resetTime = 0.f;
}

void DrivableCar::ReturnDoorModel() {
    game::VehicleSpecific* shown = vehicleSpecific.Get();
    if (!shown) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&shown->Owner());
    // The return callback may already have cleared this reference; the reset here also covers the
    // case without a pool, where that callback doesn't run.
    vehicleSpecific.Reset();
}

void DrivableCar::OnEnable() {
    DrivableVehicle::OnEnable();
    if (!vehicleSpecific.Get() || controller.Get()) return;
    ReturnDoorModel();
    whileDoorOpenLock = false;
}

void DrivableCar::Drive(HitEntity* driver) {
    // The model goes back before the base call, so the return callback sees the controller as it
    // was before driving began and decides on SimpleModel from that.
    ReturnDoorModel();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit() {
    ReturnDoorModel();
    DrivableVehicle::DeInit();
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    if (controller.Get() || vehicleSpecific.Get()) return;
    game::VehicleSpecific* prefab = VehicleSpecificPrefab.Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return;
    game::VehicleSpecific* shown = pool->GetFromPool<game::VehicleSpecific>(prefab);
    if (!shown) return;
    vehicleSpecific.Reset(shown);
    whileDoorOpenLock = true;
    // The callback can outlive the car, so it holds a Ref and checks it instead of keeping a raw
    // pointer.
    const engine::Ref<DrivableCar> self(this);
    pool->AddBeforeReturnEvent(&shown->Owner(), [self](engine::SceneObject&) {
        DrivableCar* car = self.Get();
        if (!car) return;
        car->whileDoorOpenLock = false;
        car->vehicleSpecific.Reset();
        if (engine::SceneObject* model = car->SimpleModel.Get(); model && !car->controller.Get()) model->SetActive(true);
    });
    if (engine::SceneObject* model = SimpleModel.Get()) model->SetActive(false);
    engine::Body* body = MainRigidbody();
    engine::Transform& st = shown->GetTransform();
    st.SetParent(body ? &body->GetTransform() : &GetTransform(), false);
    st.SetLocalPosition(glm::vec3(0.f));
    st.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // This duration stands when the model is not a CarSpecific and so brings no animation time of
    // its own.
    float duration = 1.f;
    if (auto* car = dynamic_cast<CarSpecific*>(shown)) {
        duration = car->GetOutAnimationTime;
        if (engine::Animator* animator = car->CarAnimator.Get()) {
            animator->SetBool("EnterInCar", isGettingIn);
            animator->SetTrigger(door == VehicleDoor::RightDoor ? "RightOpen" : "LeftOpen");
        }
    }
    StartRoutine(DoorAnimation(duration, engine::Ref<game::VehicleSpecific>(shown)));
}

engine::Routine DrivableCar::DoorAnimation(float duration, engine::Ref<game::VehicleSpecific> shown) {
    // With a duration of 1 s the lock clears at 0.5 s and the model goes back at 1 s. The car may
    // have dropped or replaced the model during either wait, so after each one the routine ends
    // unless its own model is still the one shown.
    co_await engine::WaitSeconds{duration / 2.f};
    if (!shown.Get() || vehicleSpecific.Get() != shown.Get()) co_return;
    whileDoorOpenLock = false;
    co_await engine::WaitSeconds{duration / 2.f};
    if (!shown.Get() || vehicleSpecific.Get() != shown.Get()) co_return;
    ReturnDoorModel();
    engine::Log::Info("Returing to pool");
}

}  // namespace game

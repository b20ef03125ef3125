/*
 * Adds a rotor, guns and extra obstacles to the common vehicle behaviour. The flight controller
 * raises bladesRotateSpeed, and the physics step here turns that one value into blade rotation,
 * sound pitch and drag. Entering mounts a pooled gun controller and leaving releases it. The base
 * calls may remove the object, so its id is resolved again before members are touched.
 */
#include "game/vehicles/helicopter/DrivableHelicopter.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/helicopter/HelicopterGunController.h"
#include "game/vehicles/helicopter/HelicopterSpecific.h"

namespace game {

bool DrivableHelicopter::IsGrounded() const {
    const auto* flight = dynamic_cast<const HelicopterController*>(controller.Get());
    return flight ? flight->isGrounded : true;
}

void DrivableHelicopter::OnCreate() {
    DrivableVehicle::OnCreate();
    if (auto* source = GetComponentInChildren<engine::AudioSource>(true)) {
        bladesAudioSource.Reset(source);
        // Silent at first; the physics step starts the sound once the rotor turns.
        source->Stop();
    }
    // The top speed comes from the controller template, so RotorShare also works while no
    // controller is bound.
    const engine::SceneObject* flightTemplate = VehicleControllerPrefab.Get();
    const auto* flight = flightTemplate ? flightTemplate->GetComponent<HelicopterController>() : nullptr;
    maxBladeRotateSpeed = flight ? flight->MaxBladesRotateSpeed : 0.f;
}

void DrivableHelicopter::Init() {
    DrivableVehicle::Init();
    bladesRotateSpeed = 0.f;
}

void DrivableHelicopter::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    CancelInvoke(EvacuationName);
    DrivableVehicle::Drive(driver);
    // A gun controller that is already mounted is kept, so entering again does not mount a second
    // one.
    if (!engine::Object::Resolve(self) || IsDestroyPending() || gunControllerLocal.Get()) return;
    if (!controller.Get()) return;
    auto* gun = MountPooledGun<HelicopterGunController>(GunController.Get(), GetTransform());
    if (!gun) return;
    gunControllerLocal.Reset(gun);
    gun->Init(this, driver);
}

void DrivableHelicopter::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (engine::Object::Resolve(self)) ReleasePooledGun(gunControllerLocal);
}

bool DrivableHelicopter::AddObstacle() {
    const bool added = DrivableVehicle::AddObstacle();
    if (added) {
        if (engine::SceneObject* extra = AdditionalObstacles.Get()) extra->SetActive(true);
    }
    return added;
}

void DrivableHelicopter::RemoveObstacle() {
    DrivableVehicle::RemoveObstacle();
    if (engine::SceneObject* extra = AdditionalObstacles.Get()) extra->SetActive(false);
}

float DrivableHelicopter::RotorShare() const {
    // A speed of 5 with a top speed of 20 gives 0.25. The test avoids a division by zero.
    return maxBladeRotateSpeed > 0.f ? bladesRotateSpeed / maxBladeRotateSpeed : 0.f;
}

void DrivableHelicopter::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    DrivableVehicle::OnPhysicsStep();
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    // The floor of 0 keeps the last step from going negative, which would turn the blades
    // backwards. A rotor left at 8 needs 8 seconds to stop.
    if (bladesRotateSpeed > 0.f && !controller.Get())
        bladesRotateSpeed = std::max(0.f, bladesRotateSpeed - engine::Time::FixedDeltaTime());
    // The speed is applied as an angle per physics step, not scaled by time, so the visible turn
    // rate depends on the step length.
    if (engine::Transform* big = BigBlade.Get())
        big->SetLocalRotation(big->LocalRotation() * engine::Quaternion::Euler(0.f, bladesRotateSpeed, 0.f));
    if (engine::Transform* small = SmallBlade.Get())
        small->SetLocalRotation(small->LocalRotation() * engine::Quaternion::Euler(bladesRotateSpeed, 0.f, 0.f));
    if (engine::AudioSource* sound = bladesAudioSource.Get()) {
        if (bladesRotateSpeed > 0.f) {
            sound->SetPitch(RotorShare());
            if (!sound->IsPlaying()) sound->Play();
        } else if (sound->IsPlaying()) {
            sound->Stop();
        }
    }
    if (engine::Body* body = MainRigidbody()) body->SetDrag(RigidbodyMaxDrag * RotorShare());
}

void DrivableHelicopter::ScheduleEvacuation(float delay, float force) {
    Invoke(EvacuationName, delay, [this, force] {
        engine::Body* body = MainRigidbody();
        // A bound controller means someone is flying again, so the tip-over is dropped.
        if (!body || controller.Get()) return;
        // The flight controller switches gravity off in flight, so it has to be restored for the
        // fall.
        body->SetUseGravity(true);
        body->SetAngularDrag(0.05f);
        const glm::quat r = body->Rotation();
        // A positive force pushes the body along its own x axis, and the torque about its negative
        // z axis rolls it towards the same side.
        body->AddForce(r * glm::vec3(1.f, 0.f, 0.f) * force, engine::ForceMode::VelocityChange);
        body->AddTorque(-(r * glm::vec3(0.f, 0.f, 1.f)) * force, engine::ForceMode::Acceleration);
    });
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DrivableHelicopter, "DrivableHelicopter");
ENGINE_REGISTER_COMPONENT(game::HelicopterSpecific, "HelicopterSpecific");

/*
 * Ties the mech's body constraints and its pooled guns to the ride: Drive limits rotation and
 * mounts the guns, GetOut undoes both, and DeInit also releases the guns. The base class runs
 * first in each step, and since entry and exit may destroy the mech, its id is resolved again
 * before its members are touched.
 */
#include "game/vehicles/mech/DrivableMech.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechGunController.h"

namespace game {

void DrivableMech::Init() {
    DrivableVehicle::Init();
    if (engine::Body* body = MainRigidbody()) body->ResetInertiaTensor();
    // An animation controller already assigned is kept.
    if (!AnimationController.Get()) AnimationController.Reset(GetComponent<MechAnimationController>());
}

void DrivableMech::DeInit() {
    DrivableVehicle::DeInit();
    ReleasePooledGun(gunControll);
    if (engine::Body* body = MainRigidbody()) body->ResetInertiaTensor();
}

void DrivableMech::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::Drive(driver);
    if (!engine::Object::Resolve(self) || IsDestroyPending() || !controller.Get()) return;
    // With X and Z frozen the body can turn but not topple.
    if (engine::Body* body = MainRigidbody())
        body->SetConstraints(engine::BodyConstraints(int32_t(engine::BodyConstraints::FreezeRotationX) |
                                                     int32_t(engine::BodyConstraints::FreezeRotationZ)));
    // A gun set already mounted is kept, so a repeated entry does not add a second one.
    if (gunControll.Get()) return;
    auto* guns = MountPooledGun<MechGunController>(GunControllerPrefab.Get(), GetTransform());
    if (!guns) return;
    gunControll.Reset(guns);
    guns->Init(this);
}

void DrivableMech::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (!engine::Object::Resolve(self)) return;
    // Clears just the rotation bits, so other constraints stay and the parked body may tilt again.
    if (engine::Body* body = MainRigidbody())
        body->SetConstraints(engine::BodyConstraints(int32_t(body->Constraints()) & ~int32_t(engine::BodyConstraints::FreezeRotation)));
    ReleasePooledGun(gunControll);
}

}  // namespace game

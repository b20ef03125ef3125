/*
 * Ties the pooled gun to the driver's stay: it is mounted after the base entry and given back
 * after the base exit or teardown. Collisions with NPCs become damage credited to the current
 * driver.
 */
#include "game/vehicles/tank/DrivableTank.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/tank/TankGunController.h"

namespace game {

void DrivableTank::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::Drive(driver);
    // The base entry may destroy this tank, so it is looked up by id before a member is read. A
    // gun already held is kept, so a repeated call mounts no second one.
    if (!engine::Object::Resolve(self) || IsDestroyPending() || gunControll.Get()) return;
    if (!controller.Get()) return;
    auto* gun = MountPooledGun<TankGunController>(GunController.Get(), GetTransform());
    if (!gun) return;
    gunControll.Reset(gun);
    gun->Init(this, driver);
}

void DrivableTank::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (engine::Object::Resolve(self)) ReleasePooledGun(gunControll);
}

void DrivableTank::DeInit() {
    DrivableVehicle::DeInit();
    ReleasePooledGun(gunControll);
}

void DrivableTank::OnCollisionSpecific(const engine::Collision& col) {
    if (!col.object || col.contacts.empty()) return;
    auto* npc = col.object->GetComponent<BaseStatusNPC>();
    if (!npc) return;
    const engine::ContactPoint& first = col.contacts.front();
    npc->OnHit(DamageType::Collision, CurrentDriver.Get(), CollisionDamage, first.point, first.normal, 0.f);
}

}  // namespace game

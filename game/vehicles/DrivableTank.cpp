/*
 * Adds a pooled gun to the ordinary vehicle cycle: Drive mounts it after the base class has bound
 * a controller, and GetOut and DeInit give it back through ReleaseGunController. Hard contacts
 * also deal CollisionDamage to an object carrying BaseStatusNPC.
 */
#include "game/vehicles/DrivableTank.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DriverStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/tank/TankGunController.h"

namespace game {

void DrivableTank::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::Drive(driver);
    // The base call can destroy the tank, and a gun already mounted must not be replaced.
    if (!engine::Object::Resolve(self) || IsDestroyPending() || gunControll.Get()) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // The base Drive can fail to get a controller; then no gun is issued either.
    if (!GunController.Get() || !pool || !controller.Get()) return;
    auto* gun = pool->GetFromPool<TankGunController>(GunController.Get());
    if (!gun) return;
    gunControll.Reset(gun);
    // Holds a Ref, not the raw pointer, since the gun may be gone when this runs.
    pool->AddBeforeReturnEvent(&gun->Owner(), [ref = engine::Ref<TankGunController>(gun)](engine::SceneObject&) {
        if (TankGunController* g = ref.Get()) g->DeInit();
    });
    engine::Transform& t = gun->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(engine::Quaternion::Identity);
    gun->Init(this, driver);
}

void DrivableTank::ReleaseGunController() {
    // The member is cleared first, so a second call finds nothing to release.
    TankGunController* gun = gunControll.Get();
    gunControll.Reset();
    if (!gun) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // A gun the pool does not take back is shut down directly.
    if (!pool || !pool->ReturnToPool(gun)) gun->DeInit();
}

void DrivableTank::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (engine::Object::Resolve(self)) ReleaseGunController();
}

void DrivableTank::DeInit() {
    DrivableVehicle::DeInit();
    ReleaseGunController();
}

void DrivableTank::OnCollisionSpecific(const engine::Collision& col) {
    if (!col.object || col.contacts.empty()) return;
    auto* npc = col.object->GetComponent<BaseStatusNPC>();
    if (!npc) return;
    const engine::ContactPoint& first = col.contacts.front();
    npc->OnHit(DamageType::Collision, CurrentDriver.Get(), CollisionDamage, first.point, first.normal, 0.f);
}

}  // namespace game

/*
 * Arms a helicopter for one ride and turns the pilot's fire buttons into shots. Init mounts both
 * weapons from the pool and hooks their events to this component; DeInit unhooks them and gives
 * them back. In between, each physics step picks the launcher's muzzle and calls Shoot, and the
 * weapons answer through their events, which deal the minigun's damage, play the sounds and move
 * on to the next pod. A shot can therefore run code that ends this component, so references are
 * looked up again after it.
 */
#include "game/vehicles/helicopter/HelicopterGunController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Quaternion.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/input/Controls.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "game/player/body/HitEntity.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/helicopter/HelicopterFlight.h"

namespace game {

void HelicopterGunController::OnCreate() { audioSource.Reset(GetComponent<engine::AudioSource>()); }

// Returns null when no copy could be had, and the caller then leaves that weapon's reference
// unset, so the helicopter flies without it. The muzzle is first set to the mount point; for the
// launcher it is changed before each shot.
template <class W>
W* HelicopterGunController::Mount(engine::SceneObject* prefab, engine::Transform* point, HitEntity* driver) {
    W* weapon = PooledCopyUnder<W>(prefab, point);
    if (!weapon) return nullptr;
    weapon->Muzzle.Reset(point);
    weapon->Init();
    weapon->SetWeaponOwner(driver);
    weapon->SetScatterCalculateFromMuzzle();
    return weapon;
}

void HelicopterGunController::Init(DrivableHelicopter* helicopter, HitEntity* driver) {
    if (!helicopter) return;
    launcherPoints = helicopter->RocketsPoints;
    currentLauncherPointIndex = 0;
    currentHelicopter.Reset(helicopter);
    // A controller of another kind gives null here, and then the physics step does nothing, so the
    // guns stay silent.
    helicopterController.Reset(dynamic_cast<HelicopterController*>(helicopter->controller.Get()));
    vehStatus.Reset(helicopter->GetVehicleStatus());
    // The event handlers hold this reference instead of a bare pointer and look it up at each
    // call, so a weapon that outlives the component calls nothing.
    const engine::Ref<HelicopterGunController> self(this);
    if (auto* minigun = Mount<RangedWeapon>(MinigunPrefab.Get(), helicopter->MinigunPoint.Get(), driver)) {
        minigunInstance.Reset(minigun);
        minigun->InflictDamageEvent = [self](Weapon* w, HitEntity* owner, HitEntity* victim, const glm::vec3& at,
                                             const glm::vec3& along, float reduction) {
            if (HelicopterGunController* gun = self.Get()) gun->InflictDamageEvent(w, owner, victim, at, along, reduction);
        };
        minigun->PerformAttackEvent = [self](Weapon* w) {
            if (HelicopterGunController* gun = self.Get()) gun->OverallWeaponAttackEvent(w);
        };
    }
    // The launcher stays mounted at the first pod for the whole ride; later only its Muzzle moves
    // from pod to pod.
    engine::Transform* pod = launcherPoints.empty() ? nullptr : launcherPoints.front().Get();
    if (auto* launcher = Mount<RangeWeaponProjectile>(LauncherPrefab.Get(), pod, driver)) {
        launcherInstance.Reset(launcher);
        launcher->PerformAttackEvent = [self](Weapon* w) {
            HelicopterGunController* gun = self.Get();
            if (!gun) return;
            gun->LauncherAttackEvent(w);
            // Looked up a second time in case the component went away during the first handler.
            if (self.Get()) gun->OverallWeaponAttackEvent(w);
        };
    }
}

void HelicopterGunController::OnPhysicsStep() {
    const HelicopterController* flight = helicopterController.Get();
    const DrivableHelicopter* heli = currentHelicopter.Get();
    // On the ground, or before the flight controller is initialized, neither the indicator nor the
    // triggers are served.
    if (!flight || !heli || !flight->IsInitialized || heli->IsGrounded()) return;
    RangeWeaponProjectile* launcher = launcherInstance.Get();
    // Fetched when first needed and kept, since the panel may not exist yet when the guns are set
    // up. Until it does, the search is repeated each step.
    if (!shootIndicator.Get()) {
        if (HelicopterControlPanel* panel = HelicopterControlPanel::InstanceOrNull()) shootIndicator = panel->ReloadIndicator;
    }
    // While recharging the fill is the recharge status held to 0..1, so 0.4 shows as 40 percent; a
    // launcher ready to fire shows full.
    if (engine::Image* indicator = shootIndicator.Get(); indicator && launcher)
        indicator->SetFillAmount(launcher->IsRecharging ? std::clamp(launcher->GetRechargeStatus(), 0.f, 1.f) : 1.f);
    const engine::Ref<HelicopterGunController> self(this);
    if (Controls::GetButton(MinigunShootStateName)) {
        if (RangedWeapon* minigun = minigunInstance.Get()) Shoot(*minigun);
        // The minigun's shot may have ended this component, so this has to be tested before any
        // member is read again.
        if (!self) return;
    }
    if (Controls::GetButton(LauncherShootStateName)) {
        // Read afresh, because the pointer taken above may be stale after the minigun's shot.
        launcher = launcherInstance.Get();
        if (!launcher || launcherPoints.empty()) return;
        // Keeps the index inside the list before it is used: with 4 pods it stays within 0..3. The
        // empty list has already returned, so the upper bound is at least 0.
        currentLauncherPointIndex = std::clamp(currentLauncherPointIndex, 0, int32_t(launcherPoints.size()) - 1);
        // Set before the shot because scatter is calculated from the muzzle. An unset pod leaves
        // the previous muzzle in place.
        if (engine::Transform* pod = launcherPoints[size_t(currentLauncherPointIndex)].Get()) launcher->Muzzle.Reset(pod);
        Shoot(*launcher);
    }
}

void HelicopterGunController::Shoot(RangedWeapon& weapon) {
    TargetManager* targets = TargetManager::Instance();
    const DrivableHelicopter* heli = currentHelicopter.Get();
    if (!targets || !heli) return;
    glm::vec3 direction(0.f);
    targets->ShootFromCamera(weapon.WeaponOwner(), weapon.GetScatterVector(), direction, weapon.AttackDistance, &weapon, false);
    const engine::Transform& t = heli->GetTransform();
    // The mirroring is done in the helicopter's own frame, where z is forward: a local aim of
    // (0.3, 0, -0.9) becomes (0.3, 0, 0.9), keeping its side and height.
    glm::vec3 local = t.InverseTransformDirection(direction);
    helicopter::NeverBackwards(local.z);
    direction = t.TransformDirection(local);
    VehicleStatus* status = vehStatus.Get();
    // The driver known to the vehicle's status is named as the attacker; without a status it is
    // the owner given at mounting.
    weapon.Attack(status ? status->GetVehicleDriver() : weapon.WeaponOwner(), direction);
}

// Hooked to the minigun only, which is why the damage type is fixed to Bullet. The amount is read
// from the weapon at the moment of the hit.
void HelicopterGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                                 const glm::vec3& hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void HelicopterGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon) weapon->PlayAttackSound(audioSource.Get());
}

// Driven by the launcher's own attack event, not by the button. With 3 pods the index runs 0, 1,
// 2, 0; the count test avoids a division by zero when there are none.
void HelicopterGunController::LauncherAttackEvent(Weapon*) {
    const int32_t count = int32_t(launcherPoints.size());
    currentLauncherPointIndex = count > 0 ? (currentLauncherPointIndex + 1) % count : 0;
}

void HelicopterGunController::DeInit() {
    // Both pointers are taken before the references are cleared, so the rest of the teardown works
    // on local copies while the component already counts as unarmed.
    RangedWeapon* minigun = minigunInstance.Get();
    RangeWeaponProjectile* launcher = launcherInstance.Get();
    minigunInstance.Reset();
    launcherInstance.Reset();
    for (RangedWeapon* weapon : {minigun, static_cast<RangedWeapon*>(launcher)}) {
        if (!weapon) continue;
        // The handlers go before the weapon returns to the pool, otherwise its next user would
        // inherit calls into this component.
        weapon->InflictDamageEvent = nullptr;
        weapon->PerformAttackEvent = nullptr;
        weapon->DeInit();
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    for (RangedWeapon* weapon : {minigun, static_cast<RangedWeapon*>(launcher)})
        if (weapon && pool) pool->ReturnToPool(weapon);
    currentHelicopter.Reset();
    helicopterController.Reset();
    vehStatus.Reset();
    shootIndicator.Reset();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::HelicopterGunController, "HelicopterGunController");

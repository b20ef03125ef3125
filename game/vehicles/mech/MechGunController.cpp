/*
 * Arms a mech with pooled guns for one ride and turns the held fire buttons into shots. Init takes
 * two lasers and a launcher, places them on the mech and hooks their events to this component.
 * OnFrame then aims through the TargetManager and attacks, and the guns call back for damage,
 * sound and reload. DeInit unhooks the guns and hands them to the pool, so it has to close a ride
 * that Init opened. A shot can run code elsewhere, so objects needed after one are held as Refs
 * and looked up again.
 */
#include "game/vehicles/mech/MechGunController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Quaternion.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/input/Controls.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "game/player/body/HitEntity.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

void MechGunController::OnCreate() { audioSource.Reset(GetComponent<engine::AudioSource>()); }

// Looked up through the status at each shot instead of being stored, so a shot carries whoever
// drives at that moment; null without a status.
HitEntity* MechGunController::Driver() const {
    VehicleStatus* status = vehStatus.Get();
    return status ? status->GetVehicleDriver() : nullptr;
}

void MechGunController::Init(DrivableMech* drivableMech) {
    if (!drivableMech) return;
    currentMech.Reset(drivableMech);
    vehStatus.Reset(drivableMech->GetComponentInChildren<VehicleStatus>(true));
    // A mech without its panel has no reload display.
    MechControlPanel* panel = MechControlPanel::Instance();
    RechargeIndicator.Reset(panel ? panel->ReloadIndicator.Get() : nullptr);
    HitEntity* driver = Driver();
    // The event handlers capture this Ref rather than a bare pointer, so a gun that fires its
    // event after the component is gone finds null and does nothing.
    const engine::Ref<MechGunController> self(this);
    engine::Transform* launchPoint = drivableMech->LauncherPoint1.Get();
    // The launcher goes under the parent of the launch point, beside it, and takes the point
    // itself as its muzzle; the lasers below go directly under their own points.
    if (auto* launcher = PooledCopyUnder<RangeWeaponProjectile>(LauncherPrefab.Get(), launchPoint ? launchPoint->Parent() : nullptr)) {
        rangeWeaponProjectile.Reset(launcher);
        launcher->Muzzle.Reset(launchPoint);
        launcher->Init();
        launcher->SetWeaponOwner(driver);
        launcher->PerformAttackEvent = [self](Weapon* w) {
            if (MechGunController* guns = self.Get()) guns->WeaponAttackEvent(w);
        };
    }
    engine::Ref<RangedWeapon>* lasers[2] = {&rangedWeapon1, &rangedWeapon2};
    engine::Transform* points[2] = {drivableMech->LasergunPoint1.Get(), drivableMech->LasergunPoint2.Get()};
    for (int i = 0; i < 2; ++i) {
        auto* laser = PooledCopyUnder<RangedWeapon>(RangedWeaponPrefab.Get(), points[i]);
        if (!laser) continue;
        lasers[i]->Reset(laser);
        laser->Init();
        laser->SetWeaponOwner(driver);
        laser->InflictDamageEvent = [self](Weapon* w, HitEntity* owner, HitEntity* victim, const glm::vec3& at,
                                           const glm::vec3& along, float reduction) {
            if (MechGunController* guns = self.Get()) guns->InflictDamageEvent(w, owner, victim, at, along, reduction);
        };
        // Only the first laser announces its attack. The pair fires in the same frame, so hooking
        // both would play the shot sound twice.
        if (i == 0) {
            laser->PerformAttackEvent = [self](Weapon* w) {
                if (MechGunController* guns = self.Get()) guns->OverallWeaponAttackEvent(w);
            };
        }
        laser->SetScatterCalculateFromMuzzle();
    }
}

void MechGunController::OnFrame() {
    // Either shot may destroy this component, so it is checked after each one before a member is
    // touched again.
    const engine::Ref<MechGunController> self(this);
    if (Controls::GetButton("Fire2")) ShootFromRangeWeaponProjectile();
    if (!self) return;
    if (Controls::GetButton("Fire")) ShootFromRangedWeapons();
    if (!self) return;
    engine::Image* indicator = RechargeIndicator.Get();
    const RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get();
    // The bar shows the reload share while recharging and stands full otherwise; the clamp keeps a
    // share outside 0 to 1 from reaching the image.
    if (indicator && launcher)
        indicator->SetFillAmount(launcher->IsRecharging ? std::clamp(launcher->GetRechargeStatus(), 0.f, 1.f) : 1.f);
}

void MechGunController::ShootFromRangedWeapons() {
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    HitEntity* driver = Driver();
    RangedWeapon* lasers[2] = {rangedWeapon1.Get(), rangedWeapon2.Get()};
    // Both directions are worked out before either laser fires, so the first shot's effects can't
    // shift the second one's aim. An absent laser keeps a zero direction and is skipped below.
    glm::vec3 directions[2] = {glm::vec3(0.f), glm::vec3(0.f)};
    for (int i = 0; i < 2; ++i) {
        if (RangedWeapon* laser = lasers[i])
            targets->ShootFromCamera(driver, laser->GetScatterVector(), directions[i], laser->AttackDistance, laser, false);
    }
    // Held as a Ref because the first laser's attack may destroy the second before its turn comes.
    const engine::Ref<RangedWeapon> second(lasers[1]);
    for (int i = 0; i < 2; ++i) {
        RangedWeapon* laser = i == 0 ? lasers[0] : second.Get();
        if (laser && DirectionPermittedForShooting(directions[i])) laser->Attack(Driver(), directions[i]);
        if (!engine::Object::Resolve(Id())) return;
    }
}

void MechGunController::ShootFromRangeWeaponProjectile() {
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get();
    TargetManager* targets = TargetManager::Instance();
    if (!launcher || !targets) return;
    glm::vec3 direction(0.f);
    const CastResult result =
        targets->ShootFromCamera(Driver(), launcher->GetScatterVector(), direction, launcher->AttackDistance, launcher, false);
    // The shell template decides the kind of shot: with a HomingProjectile on it the launcher gets
    // the target found by the camera cast, otherwise just the direction.
    const engine::SceneObject* shell = launcher->Projectile.Get();
    if (shell && shell->GetComponent<HomingProjectile>()) HomingMissileLaunch(result.HitEntity.Get(), result.HitPosition);
    else launcher->Attack(Driver(), direction);
}

// Homes on the entity the cast hit, or on the bare hit position when it hit none, so a homing
// rocket can also be sent at scenery.
void MechGunController::HomingMissileLaunch(HitEntity* hitEntity, const glm::vec3& targetPosition) {
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get();
    if (!launcher) return;
    if (hitEntity) launcher->HomingAttack(Driver(), hitEntity);
    else launcher->HomingAttack(Driver(), targetPosition);
}

// Measures how far the shot strays sideways from straight behind the body. With f = (0, 0, 1) and
// a limit of 25, d = (0.34, 0, -0.94) gives about -20 degrees and passes, while d = (0.5, 0,
// -0.87) gives -30 and is refused.
bool MechGunController::DirectionPermittedForShooting(const glm::vec3& shootingDirection) const {
    if (!LimitedShotDirections) return true;
    const DrivableMech* mech = currentMech.Get();
    if (!mech) return false;
    const glm::vec3 f = mech->GetTransform().Forward();
    const float length = glm::length(shootingDirection);
    // A direction too short to normalize becomes zero; its dot product of 0 then fails the test
    // below, so it is refused instead of dividing by zero.
    const glm::vec3 d = length <= 0.00001f ? glm::vec3(0.f) : shootingDirection / length;
    // The sine below is 0 both straight ahead and straight behind, so the front half has to be
    // ruled out first. The -0.2 also drops shots almost square to the body.
    if (glm::dot(f, d) > -0.2f) return false;
    const float a = glm::degrees(std::asin(std::clamp(d.z * f.x - d.x * f.z, -1.f, 1.f)));
    return -float(PermittedAngleForShooting) <= a && a <= float(PermittedAngleForShooting);
}

void MechGunController::WeaponAttackEvent(Weapon* weapon) {
    auto* launcher = dynamic_cast<RangeWeaponProjectile*>(weapon);
    if (!launcher) return;
    // The sound and the effect run before the reload starts, and the launcher is looked up again
    // in case either of them removed it.
    const engine::Ref<RangeWeaponProjectile> shooter(launcher);
    if (launcher->SoundAttack) engine::AudioSource::PlayClipAtPoint(launcher->SoundAttack, launcher->GetTransform().Position());
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->StartShootSFX(&launcher->GetTransform(), launcher->ShotSfx);
    if (RangeWeaponProjectile* live = shooter.Get()) live->RechargeCall();
}

void MechGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                           const glm::vec3& hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    // The damage is read from the gun when the hit lands, while the owner is the one the gun
    // passes along.
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void MechGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon) weapon->PlayAttackSound(audioSource.Get());
}

void MechGunController::DeInit() {
    // Copied out before the members are cleared, so the loops below still reach the guns while
    // this component no longer refers to them.
    RangedWeapon* weapons[3] = {rangedWeapon1.Get(), rangedWeapon2.Get(), rangeWeaponProjectile.Get()};
    rangedWeapon1.Reset();
    rangedWeapon2.Reset();
    rangeWeaponProjectile.Reset();
    for (RangedWeapon* weapon : weapons) {
        if (!weapon) continue;
        // Pooled guns outlive the ride. Handlers left on them would keep calling this component
        // from the gun's next use, so they go before the gun's own DeInit.
        weapon->InflictDamageEvent = nullptr;
        weapon->PerformAttackEvent = nullptr;
        weapon->DeInit();
    }
    // Returned only after all the guns are shut down, so none reaches the pool still hooked up.
    PoolManager* pool = PoolManager::InstanceOrNull();
    for (RangedWeapon* weapon : weapons)
        if (weapon && pool) pool->ReturnToPool(weapon);
    currentMech.Reset();
    vehStatus.Reset();
    RechargeIndicator.Reset();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MechGunController, "MechGunController");

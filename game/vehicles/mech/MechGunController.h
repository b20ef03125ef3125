#pragma once
// A mech's guns while someone drives it: a pooled set the mech hangs under itself, with two
// laser guns at its laser points and a rocket launcher beside its launcher point. Every frame
// "Fire" fires the lasers and "Fire2" a rocket (a homing one at what the camera aims at when
// the launcher's shells home), both along the camera's aim; the reload indicator shows the
// launcher's reload. A set with limited directions lets the lasers fire only into a cone
// behind the body's forward axis, the side the mech faces; the launcher fires anywhere.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

class DrivableMech;
class HitEntity;
class RangeWeaponProjectile;
class RangedWeapon;
class VehicleStatus;
class Weapon;

class MechGunController : public engine::Component {
public:
    // --- fields, in declaration order
    bool LimitedShotDirections = false;
    int32_t PermittedAngleForShooting = 25;
    // Templates of the laser gun (a RangedWeapon) and of the launcher (a RangeWeaponProjectile).
    engine::Ref<engine::SceneObject> RangedWeaponPrefab;
    engine::Ref<engine::SceneObject> LauncherPrefab;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<RangedWeapon> rangedWeapon1;
    engine::Ref<RangedWeapon> rangedWeapon2;
    engine::Ref<RangeWeaponProjectile> rangeWeaponProjectile;
    engine::Ref<engine::Image> RechargeIndicator;
    engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<DrivableMech> currentMech;

    void OnCreate() override;
    void Init(DrivableMech* drivableMech);
    void DeInit();
    void OnFrame() override;

    void ShootFromRangedWeapons();
    void ShootFromRangeWeaponProjectile();
    void HomingMissileLaunch(HitEntity* hitEntity, const glm::vec3& targetPosition);
    // Always without limits; with them, within PermittedAngleForShooting of the body's
    // backward axis.
    bool DirectionPermittedForShooting(const glm::vec3& shootingDirection) const;
    void WeaponAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                            const glm::vec3& hitVector, float defenceReduction);
    void OverallWeaponAttackEvent(Weapon* weapon);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("LimitedShotDirections", &MechGunController::LimitedShotDirections);
        v.Field("PermittedAngleForShooting", &MechGunController::PermittedAngleForShooting);
        v.Field("RangedWeaponPrefab", &MechGunController::RangedWeaponPrefab);
        v.Field("LauncherPrefab", &MechGunController::LauncherPrefab);
    }

private:
    HitEntity* Driver() const;
};

}  // namespace game

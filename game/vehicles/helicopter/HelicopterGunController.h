#pragma once
// The helicopter's guns while someone flies it: a pooled component the helicopter hangs under
// itself, with a minigun at its minigun point and a rocket launcher that fires from its pods
// in turn. Each physics step in the air it fills the panel's reload indicator and fires the
// minigun on "Fire" and a rocket on "Fire2" along the camera's aim, never backwards: an aim
// behind the helicopter is mirrored to its front.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace game {

class DrivableHelicopter;
class HelicopterController;
class HitEntity;
class RangeWeaponProjectile;
class RangedWeapon;
class VehicleStatus;
class Weapon;

class HelicopterGunController : public engine::Component {
public:
    static constexpr const char* MinigunShootStateName = "Fire";
    static constexpr const char* LauncherShootStateName = "Fire2";

    // --- fields, in declaration order
    // Templates of the minigun (a RangedWeapon) and of the launcher (a RangeWeaponProjectile).
    engine::Ref<engine::SceneObject> MinigunPrefab;
    engine::Ref<engine::SceneObject> LauncherPrefab;
    std::vector<engine::Ref<engine::Transform>> launcherPoints;
    int32_t currentLauncherPointIndex = 0;
    engine::Ref<RangedWeapon> minigunInstance;
    engine::Ref<RangeWeaponProjectile> launcherInstance;
    engine::Ref<DrivableHelicopter> currentHelicopter;
    engine::Ref<HelicopterController> helicopterController;
    engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<engine::Image> shootIndicator;
    engine::Ref<engine::AudioSource> audioSource;

    void OnCreate() override;
    void Init(DrivableHelicopter* helicopter, HitEntity* driver);
    void DeInit();
    void OnPhysicsStep() override;

    // The weapon's shot along the camera's aim, turned to the front.
    void Shoot(RangedWeapon& weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                            const glm::vec3& hitVector, float defenceReduction);
    void OverallWeaponAttackEvent(Weapon* weapon);
    // The next rocket pod, round again after the last.
    void LauncherAttackEvent(Weapon* weapon);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MinigunPrefab", &HelicopterGunController::MinigunPrefab);
        v.Field("LauncherPrefab", &HelicopterGunController::LauncherPrefab);
    }

private:
    // A pooled copy of the template at the point, its muzzle there.
    template <class W>
    W* Mount(engine::SceneObject* prefab, engine::Transform* point, HitEntity* driver);
};

}  // namespace game

#pragma once
// The tank's gun while someone drives it: a pooled component the tank hangs under itself.
// Each physics step it turns the turret (a body on a hinge over the hull) toward the point
// the camera aims at with a yaw torque and eases the barrel onto it within its elevation
// limits; every frame it fills the panel's reload indicator and, while "Fire" is held, fires
// the launcher along the barrel (the launcher keeps its own reload). Each shot kicks the
// turret back and starts the reload.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/Image.h"

namespace engine {
class Body;
}

namespace game {

class DrivableTank;
class HitEntity;
class RangeWeaponProjectile;
class TankController;
class Weapon;

class TankGunController : public engine::Component {
public:
    static constexpr const char* ShootStateName = "Fire";

    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> Tower;
    engine::Ref<engine::Transform> MainGun;
    engine::Ref<engine::Transform> MainGunOut;
    // Template of the launcher (a RangeWeaponProjectile).
    engine::Ref<engine::SceneObject> LauncherPrefab;
    // Velocity change of the turret's recoil.
    int32_t FirekickForce = 500;
    int32_t RotationTorque = 100;
    int32_t MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.f;
    // Degrees either way of the hull's front.
    int32_t MaximumRotaitonLimit = 160;
    float MinElevationLimit = 10.f;
    float MaxElevationLimit = 25.f;
    bool UseLimitsForRotation = true;
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<RangeWeaponProjectile> tankWeapon;
    engine::Ref<engine::HingeJoint> joint;
    engine::JointLimits jointRotationLimit;
    float inputSteer = 0.f;
    engine::Ref<engine::Image> shootIndicator;
    engine::Ref<TankController> currTankController;

    void Init(DrivableTank* drivableTank, HitEntity* driver);
    void DeInit();

    void OnFrame() override;
    void OnPhysicsStep() override;

    // Turns the turret and the barrel toward the point.
    void MoveBarrel(const glm::vec3& aimPoint);
    // After each shot: sound, shot effect, recoil, reload.
    void WeaponAttackEvent(Weapon* weapon);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("LauncherPrefab", &TankGunController::LauncherPrefab);
        v.Field("FirekickForce", &TankGunController::FirekickForce);
        v.Field("RotationTorque", &TankGunController::RotationTorque);
        v.Field("MainGunSlerpSpeed", &TankGunController::MainGunSlerpSpeed);
        v.Field("MaximumAngularVelocity", &TankGunController::MaximumAngularVelocity);
        v.Field("MaximumRotaitonLimit", &TankGunController::MaximumRotaitonLimit);
        v.Field("MinElevationLimit", &TankGunController::MinElevationLimit);
        v.Field("MaxElevationLimit", &TankGunController::MaxElevationLimit);
        v.Field("UseLimitsForRotation", &TankGunController::UseLimitsForRotation);
    }

private:
    // The tank's engine runs (its controller is bound and on).
    bool EngineOn() const;
};

}  // namespace game

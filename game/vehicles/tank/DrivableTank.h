#pragma once
// A tank: reports the `Tank` kind; the driver climbs in without an animation (his model is
// hidden while he drives). Explosions push it with the heavy-vehicle force. Its tracks run on
// two rows of wheel colliders, its turret is a body of its own on a hinge over the hull, and
// while someone drives it a pooled gun controller turns the turret and fires the main gun.
// Whatever it runs into that carries an NPC's status takes a hard hit.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/tank/TankRunningGear.h"

namespace game {

class TankGunController;

class DrivableTank : public DrivableVehicle, public TankRunningGear {
public:
    // What a run-over NPC takes.
    static constexpr float CollisionDamage = 100.f;

    // --- fields, in declaration order (the running gear's after GunController)
    // Template of the turret's gun controller.
    engine::Ref<engine::SceneObject> GunController;
    // The turret (a body on a hinge), the barrel under it and the muzzle at its end.
    engine::Ref<engine::SceneObject> Tower;
    engine::Ref<engine::Transform> MainGun;
    engine::Ref<engine::Transform> MainGunOut;
    // The gun controller in use; none while nobody drives.
    engine::Ref<TankGunController> gunControll;

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return false; }
    // The base entry, then the gun controller from the pool.
    void Drive(HitEntity* driver) override;
    void GetOut() override;
    void DeInit() override;
    void OnCollisionSpecific(const engine::Collision& col) override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("GunController", &DrivableTank::GunController);
        TankRunningGear::DescribeFields(v);
        v.Field("Tower", &DrivableTank::Tower);
        v.Field("MainGun", &DrivableTank::MainGun);
        v.Field("MainGunOut", &DrivableTank::MainGunOut);
    }

};

}  // namespace game

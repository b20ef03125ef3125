#pragma once
// A walking mech: reports the `Mech` kind; the pilot climbs in without an animation. Its
// animator walks and turns it (the mech animation controller feeds it); while it is driven
// its body may only turn about its up axis and it carries a pooled gun set of two laser guns
// and a rocket launcher. The mech faces its body's backward axis (-Z): its upper part turns
// toward a point behind the camera and its guns fire into the half-space behind it.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechGunController.h"

namespace game {

class DrivableMech : public DrivableVehicle {
public:
    // --- fields, in declaration order
    // The gun set; none gives an unarmed mech.
    engine::Ref<engine::SceneObject> GunControllerPrefab;
    // The one on the mech's own object when not set.
    engine::Ref<MechAnimationController> AnimationController;
    // The spider's upper part, turned after the camera.
    engine::Ref<engine::Transform> rotatedPart;
    engine::Ref<engine::Transform> LasergunPoint1;
    engine::Ref<engine::Transform> LasergunPoint2;
    // The rocket launcher's muzzle; the launcher is mounted on its parent.
    engine::Ref<engine::Transform> LauncherPoint1;
    engine::Ref<MechGunController> gunControll;

    MechGunController* GunController() const { return gunControll.Get(); }

    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    void Init() override;
    void DeInit() override;
    // The base entry, tilt frozen, then the gun set.
    void Drive(HitEntity* driver) override;
    void GetOut() override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("GunControllerPrefab", &DrivableMech::GunControllerPrefab);
        v.Field("AnimationController", &DrivableMech::AnimationController);
        v.Field("rotatedPart", &DrivableMech::rotatedPart);
        v.Field("LasergunPoint1", &DrivableMech::LasergunPoint1);
        v.Field("LasergunPoint2", &DrivableMech::LasergunPoint2);
        v.Field("LauncherPoint1", &DrivableMech::LauncherPoint1);
    }
};

}  // namespace game

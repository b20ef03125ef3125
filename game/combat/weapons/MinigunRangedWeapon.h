#pragma once
// A minigun: its barrels must spin up before it fires. While its holder asks to fire, the
// spin grows by CrankingCounter a second (holding the cooldown) until it passes
// RotateToShooting; the barrels turn by the spin every step, and it winds down once the gun
// has not fired for its AttackDelay and a second.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace game {

class MinigunRangedWeapon : public RangedWeapon {
public:
    // --- fields, in declaration order
    // The barrels.
    engine::Ref<engine::SceneObject> RotatedObject;
    // When set, the barrels turn about its up axis; otherwise about their own first axis.
    engine::Ref<engine::Transform> RotationAxisY;
    // The spin at which the gun may fire.
    float RotateToShooting = 10.0f;
    // Spin gained or lost per second.
    float CrankingCounter = 1.0f;
    float currentRotateSpeed = 0.f;

    // Put away, the barrels stop at once.
    void DeInit() override;
    // Idle while spinning up, then the gun's own state.
    RangedAttackState GetRangedAttackState() override;
    // The barrels turn, and wind down after a pause in the firing.
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        RangedWeapon::DescribeFields(v);
        v.Field("RotatedObject", &MinigunRangedWeapon::RotatedObject);
        v.Field("RotationAxisY", &MinigunRangedWeapon::RotationAxisY);
        v.Field("RotateToShooting", &MinigunRangedWeapon::RotateToShooting);
        v.Field("CrankingCounter", &MinigunRangedWeapon::CrankingCounter);
    }
};

}  // namespace game

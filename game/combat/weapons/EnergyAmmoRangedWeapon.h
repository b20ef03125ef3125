#pragma once
// A hero gun fed by his stamina: each shot costs EnergyPerShot, the magazine is what the
// stamina pays for, and it never reloads, never asks for help and keeps nothing when put away.
// In other hands it spends from its own magazine.

#include "game/combat/weapons/RangedWeapon.h"

namespace game {

class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    float EnergyPerShot = 1.0f;

    // Nothing is given back when the gun is put away.
    void DeInit() override {}
    // The hero's stamina / EnergyPerShot, truncated; the magazine for others.
    int32_t AmmoInCartridgeCount() const override;
    int32_t AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override;
    // A human friend on the line of fire, the cooldown, a reload, an empty magazine (Idle).
    RangedAttackState GetRangedAttackState() override;
    // A shot costs the hero EnergyPerShot stamina and others nothing; anything else goes into
    // the magazine.
    void ChangeAmmo(int32_t amount) override;

    template <class V>
    static void DescribeFields(V& v) {
        RangedWeapon::DescribeFields(v);
        v.Field("EnergyPerShot", &EnergyAmmoRangedWeapon::EnergyPerShot);
    }
};

}  // namespace game

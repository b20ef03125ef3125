/*
 * Derives a gun's ammunition from the hero's stamina. When the hero owns the gun the count is
 * worked out anew at each query, otherwise it is the stored counter; the attack state and the text
 * both read that count, so they follow the stamina without a reload.
 */
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"

#include "engine/core/ComponentType.h"
#include "engine/math/Scalar.h"
#include "game/progress/stats/CharacterStat.h"

ENGINE_REGISTER_COMPONENT(game::EnergyAmmoRangedWeapon, "EnergyAmmoRangedWeapon");

namespace game {

int32_t EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    if (HeroOwned()) {
        // With 7 stamina and an EnergyPerShot of 2 the count is 3. A missing stat or a zero cost
        // gives 0, which also avoids dividing by zero.
        const CharacterStat* stamina = HeroStamina();
        return stamina && EnergyPerShot != 0.f ? engine::Scalar::ToIntSaturated(stamina->Current / EnergyPerShot) : 0;
    }
    return ammoInCartridgeCount;
}

std::string EnergyAmmoRangedWeapon::AmmoCountText() const { return std::to_string(AmmoInCartridgeCount()); }

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    if (FriendInLineOfFire(true)) return RangedAttackState::ShootInFriendly;
    if (Now() - lastAttackTime < AttackDelay) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() <= 0) return RangedAttackState::Idle;
    return RangedAttackState::Shoot;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int32_t amount) {
    if (amount < 0 && HeroOwned()) {
        if (CharacterStat* stamina = HeroStamina()) stamina->Change(-EnergyPerShot);
    } else if (amount < 0 && WeaponOwner()) {
        // Other holders shoot for free.
    } else {
        ammoInCartridgeCount += amount;
    }
    Raise(AmmoChangedEvent);
}

}  // namespace game

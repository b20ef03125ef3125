#pragma once
// A weapon of the catalogue, and the rideable animal, whose attack is a weapon too. Built into
// the catalogue, each raises its kind's best damage (never above DamageLimit) and shortest
// attack delay, which the store's comparison bars scale against; weapons and animals keep
// their own pair.

#include "engine/core/Object.h"
#include "game/combat/weapons/Weapon.h"
#include <algorithm>

#include "game/progress/catalogue/GameItem.h"

namespace game {

// The first parameter is the very weapon component `weapon`.
bool SameWeaponParametr(std::span<const std::any> parametrs, const Weapon* weapon);

// What weapons and animals share; Self gives each kind its own bests.
template <class Self>
class ArmedGameItem : public GameItem {
public:
    static constexpr float DamageLimit = 300.f;
    // The kind's bests; they only grow during a run, across scene reloads.
    static inline float maxDamage = 0.f;
    static inline float minAttackDelay = 0.f;

    engine::Ref<game::Weapon> Weapon;

    // maxDamage grows to the weapon's damage, capped at DamageLimit; minAttackDelay takes the
    // weapon's delay while still 0, else the smaller of the two.
    void Init() override {
        const game::Weapon* weapon = Weapon.Get();
        if (!weapon) return;
        maxDamage = std::min(std::max(maxDamage, weapon->Damage), DamageLimit);
        minAttackDelay = minAttackDelay == 0.f ? weapon->AttackDelay : std::min(minAttackDelay, weapon->AttackDelay);
    }
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override {
        return SameWeaponParametr(parametrs, Weapon.Get());
    }

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("Weapon", &ArmedGameItem::Weapon);
    }
};

class GameItemWeapon : public ArmedGameItem<GameItemWeapon> {};

class GameItemAnimal : public ArmedGameItem<GameItemAnimal> {};

}  // namespace game

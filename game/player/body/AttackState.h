#pragma once
// A character's attack state for one step, rebuilt by its body every step.

#include "game/combat/weapons/MeleeWeaponType.h"
#include "game/combat/weapons/RangedWeaponType.h"
#include "game/player/body/MeleeAttackState.h"
#include "game/player/body/RangedAttackState.h"

namespace game {

struct AttackState {
    game::MeleeAttackState MeleeAttackState = game::MeleeAttackState::None;
    game::RangedAttackState RangedAttackState = game::RangedAttackState::None;
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::None;
    game::MeleeWeaponType MeleeWeaponType = game::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

}  // namespace game

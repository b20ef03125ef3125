#pragma once
// A character's attack state for one step, rebuilt by its body every step.

#include "game/combat/MeleeWeaponType.h"
#include "game/combat/RangedWeaponType.h"
#include "game/player/MeleeAttackState.h"
#include "game/player/RangedAttackState.h"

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

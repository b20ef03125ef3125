/*
 * Gives melee attacks fixed integer codes and pairs each code with its text name, so that code
 * written against engine::EnumEntry can list them. The enum and the name table are kept in step by
 * hand: an enumerator added to one needs a row in the other.
 */
#pragma once
// The melee attack a character performs this step; each attack names its animation.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// The two negative values stand apart from the attacks, which start at 0. The numbering has gaps
// between groups, for instance from 6 to 20, so a value can't serve as a dense array index.
enum class MeleeAttackState : int32_t {
    None = -2,
    Idle = -1,
    PunchLeft1 = 0,
    PunchLeft2 = 1,
    PunchLeft3 = 2,
    PunchRight1 = 3,
    PunchRight2 = 4,
    PunchRight3 = 5,
    PunchRight4 = 6,
    StabRight1 = 20,
    StabRight2 = 21,
    StabRight3 = 22,
    DoubleArmHit1 = 30,
    DoubleArmHit2 = 31,
    DoubleArmHit3 = 32,
    BattleAxeHit1 = 40,
    BattleAxeHit2 = 41,
    LowKickLeft1 = 100,
    LowKickRight1 = 101,
    HighKickLeft1 = 102,
    HighKickRight1 = 103,
    HighKickRight2 = 104,
    HighKick360Right1 = 105,
    GroundSmash = 125,
};

// Rows are found by value, not by position: StabRight1 is 20 but sits at index 9.
inline constexpr engine::EnumEntry<MeleeAttackState> kMeleeAttackStateNames[] = {
    {MeleeAttackState::None, "None"},
    {MeleeAttackState::Idle, "Idle"},
    {MeleeAttackState::PunchLeft1, "PunchLeft1"},
    {MeleeAttackState::PunchLeft2, "PunchLeft2"},
    {MeleeAttackState::PunchLeft3, "PunchLeft3"},
    {MeleeAttackState::PunchRight1, "PunchRight1"},
    {MeleeAttackState::PunchRight2, "PunchRight2"},
    {MeleeAttackState::PunchRight3, "PunchRight3"},
    {MeleeAttackState::PunchRight4, "PunchRight4"},
    {MeleeAttackState::StabRight1, "StabRight1"},
    {MeleeAttackState::StabRight2, "StabRight2"},
    {MeleeAttackState::StabRight3, "StabRight3"},
    {MeleeAttackState::DoubleArmHit1, "DoubleArmHit1"},
    {MeleeAttackState::DoubleArmHit2, "DoubleArmHit2"},
    {MeleeAttackState::DoubleArmHit3, "DoubleArmHit3"},
    {MeleeAttackState::BattleAxeHit1, "BattleAxeHit1"},
    {MeleeAttackState::BattleAxeHit2, "BattleAxeHit2"},
    {MeleeAttackState::LowKickLeft1, "LowKickLeft1"},
    {MeleeAttackState::LowKickRight1, "LowKickRight1"},
    {MeleeAttackState::HighKickLeft1, "HighKickLeft1"},
    {MeleeAttackState::HighKickRight1, "HighKickRight1"},
    {MeleeAttackState::HighKickRight2, "HighKickRight2"},
    {MeleeAttackState::HighKick360Right1, "HighKick360Right1"},
    {MeleeAttackState::GroundSmash, "GroundSmash"},
};
// The argument's value is ignored; its type alone picks this overload. The span stays valid
// because the table has static storage.
constexpr std::span<const engine::EnumEntry<MeleeAttackState>> EnumMembers(MeleeAttackState) { return kMeleeAttackStateNames; }

}  // namespace game

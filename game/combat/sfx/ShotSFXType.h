#pragma once
// The muzzle effect a gun shows when it fires.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class ShotSFXType : int32_t {
    None = -1,
    Gun = 0,
    Laser = 1,
    AlternativeLaser = 2,
};

inline constexpr engine::EnumEntry<ShotSFXType> kShotSFXTypeNames[] = {
    {ShotSFXType::None, "None"},
    {ShotSFXType::Gun, "Gun"},
    {ShotSFXType::Laser, "Laser"},
    {ShotSFXType::AlternativeLaser, "AlternativeLaser"},
};
constexpr std::span<const engine::EnumEntry<ShotSFXType>> EnumMembers(ShotSFXType) { return kShotSFXTypeNames; }

}  // namespace game

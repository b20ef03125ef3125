#pragma once
// The four graphics quality choices of the settings screen.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class QualityLvls : int32_t {
    Low = 0,
    Mid = 1,
    High = 2,
    Ultra = 3,
};

inline constexpr engine::EnumEntry<QualityLvls> kQualityLvlsNames[] = {
    {QualityLvls::Low, "Low"},
    {QualityLvls::Mid, "Mid"},
    {QualityLvls::High, "High"},
    {QualityLvls::Ultra, "Ultra"},
};
constexpr std::span<const engine::EnumEntry<QualityLvls>> EnumMembers(QualityLvls) { return kQualityLvlsNames; }

}  // namespace game

#pragma once
// The device settings that survive a new game; the member names are their save-store keys.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class SystemSettingsList : int32_t {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

inline constexpr engine::EnumEntry<SystemSettingsList> kSystemSettingsListNames[] = {
    {SystemSettingsList::QualityLevel, "QualityLevel"},
    {SystemSettingsList::FarClipPlane, "FarClipPlane"},
    {SystemSettingsList::SoundVolume, "SoundVolume"},
    {SystemSettingsList::MusicVolume, "MusicVolume"},
    {SystemSettingsList::PerformanceDetected, "PerformanceDetected"},
};
constexpr std::span<const engine::EnumEntry<SystemSettingsList>> EnumMembers(SystemSettingsList) {
    return kSystemSettingsListNames;
}

}  // namespace game

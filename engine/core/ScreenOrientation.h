/*
 * Gives each screen orientation a fixed number and a name, and hands the pairs out as a constant
 * table.
 */
#pragma once
// Which way up the device's screen is held.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace engine {

enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
// A new enumerator needs its own row here, or it has no name.
inline constexpr EnumEntry<ScreenOrientation> kScreenOrientationNames[] = {
    {ScreenOrientation::Unknown, "Unknown"},
    {ScreenOrientation::Portrait, "Portrait"},
    {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
    {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
    {ScreenOrientation::LandscapeRight, "LandscapeRight"},
    {ScreenOrientation::AutoRotation, "AutoRotation"}};
// The argument only selects the overload by its type; its value is ignored.
constexpr std::span<const EnumEntry<ScreenOrientation>> EnumMembers(ScreenOrientation) { return kScreenOrientationNames; }

}  // namespace engine

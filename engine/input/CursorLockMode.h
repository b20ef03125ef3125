#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace engine {

// Whether the desktop cursor is free, held at the window's centre, or kept inside the window.
enum class CursorLockMode : int32_t { None = 0, Locked = 1, Confined = 2 };
inline constexpr EnumEntry<CursorLockMode> kCursorLockModeNames[] = {
    {CursorLockMode::None, "None"}, {CursorLockMode::Locked, "Locked"}, {CursorLockMode::Confined, "Confined"}};
constexpr std::span<const EnumEntry<CursorLockMode>> EnumMembers(CursorLockMode) { return kCursorLockModeNames; }

}  // namespace engine

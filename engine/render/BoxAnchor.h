#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace engine {

// Where content sits in a box: text in its rectangle, cells in a grid.
enum class BoxAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
inline constexpr EnumEntry<BoxAnchor> kBoxAnchorNames[] = {
    {BoxAnchor::UpperLeft, "UpperLeft"},       {BoxAnchor::UpperCenter, "UpperCenter"},
    {BoxAnchor::UpperRight, "UpperRight"},     {BoxAnchor::MiddleLeft, "MiddleLeft"},
    {BoxAnchor::MiddleCenter, "MiddleCenter"}, {BoxAnchor::MiddleRight, "MiddleRight"},
    {BoxAnchor::LowerLeft, "LowerLeft"},       {BoxAnchor::LowerCenter, "LowerCenter"},
    {BoxAnchor::LowerRight, "LowerRight"}};
constexpr std::span<const EnumEntry<BoxAnchor>> EnumMembers(BoxAnchor) { return kBoxAnchorNames; }

// Horizontal (0 left .. 1 right) and vertical (0 top .. 1 bottom) fractions of an anchor.
constexpr float AnchorFractionX(BoxAnchor a) { return float(int(a) % 3) * 0.5f; }
constexpr float AnchorFractionFromTop(BoxAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine

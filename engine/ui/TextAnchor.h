#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace engine {

// Where content sits in a box: text in its rectangle, cells in a grid.
enum class TextAnchor : int32_t {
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
inline constexpr EnumEntry<TextAnchor> kTextAnchorNames[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"}};
constexpr std::span<const EnumEntry<TextAnchor>> EnumMembers(TextAnchor) { return kTextAnchorNames; }

// Horizontal (0 left .. 1 right) and vertical (0 top .. 1 bottom) fractions of an anchor.
constexpr float AnchorFractionX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
constexpr float AnchorFractionFromTop(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine

#pragma once
// The seven parts of the hero's outfit and the preference key under which each stores the
// index of the item worn within its list (an integer, 0 by default).

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class OutfitType : int32_t {
    None = 0,
    Shirt = 1,
    Cap = 2,
    Short = 3,
    Glasses = 4,
    Mask = 5,
    Hair = 6,
    Bags = 7,
};

inline constexpr engine::EnumEntry<OutfitType> kOutfitTypeNames[] = {
    {OutfitType::None, "None"},   {OutfitType::Shirt, "Shirt"}, {OutfitType::Cap, "Cap"},   {OutfitType::Short, "Short"},
    {OutfitType::Glasses, "Glasses"}, {OutfitType::Mask, "Mask"}, {OutfitType::Hair, "Hair"}, {OutfitType::Bags, "Bags"},
};
constexpr std::span<const engine::EnumEntry<OutfitType>> EnumMembers(OutfitType) { return kOutfitTypeNames; }

namespace outfit {

inline constexpr const char* ShirtsKey = "Shirts";
inline constexpr const char* CapKey = "Cap";
inline constexpr const char* ShortsKey = "Shorts";
inline constexpr const char* GlassesKey = "Glasses";
inline constexpr const char* MaskKey = "Mask";
inline constexpr const char* HairKey = "Hair";
inline constexpr const char* BagKey = "Bag";

// The key of each part, in the order of the part buttons (shirt first, bag last).
inline constexpr std::array<const char*, 7> Keys = {ShirtsKey, CapKey, ShortsKey, GlassesKey, MaskKey, HairKey, BagKey};

}  // namespace outfit
}  // namespace game

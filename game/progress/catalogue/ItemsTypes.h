/*
 * Numbers the item kinds and pairs each number with its text name for the engine's enum support.
 * StuffManager::EquipItem switches on these values and then casts the item to the matching class,
 * so a new kind needs an enumerator, a name entry and a case there.
 */
#pragma once
// The kinds of catalogue items. An item's kind must match its class: equipping dispatches on it.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class ItemsTypes : int32_t {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,
    Animal = 10,
};

inline constexpr engine::EnumEntry<ItemsTypes> kItemsTypesNames[] = {
    {ItemsTypes::None, "None"},         {ItemsTypes::Weapon, "Weapon"},   {ItemsTypes::PatronContainer, "PatronContainer"},
    {ItemsTypes::Clothes, "Clothes"},   {ItemsTypes::Accessory, "Accessory"}, {ItemsTypes::Ability, "Ability"},
    {ItemsTypes::Pack, "Pack"},         {ItemsTypes::Bonus, "Bonus"},     {ItemsTypes::PowerUp, "PowerUp"},
    {ItemsTypes::Vehicle, "Vehicle"},   {ItemsTypes::Money, "Money"},     {ItemsTypes::Animal, "Animal"},
};
// The argument only selects this overload by its type; its value is not used.
constexpr std::span<const engine::EnumEntry<ItemsTypes>> EnumMembers(ItemsTypes) { return kItemsTypesNames; }

}  // namespace game

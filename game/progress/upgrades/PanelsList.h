/*
 * Numbers the upgrade screen's tabs and pairs each number with a text. A row passes its value to
 * UpgradeManager::SwitchBackground, which compares it with the type of every UpgradePanel.
 */
#pragma once
// The tabs of the stat upgrade screen.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class PanelsList : int32_t {
    none = -1,
    MeleeWeapon = 0,
    RangeWeapon = 1,
    Fly = 2,
    Personage = 3,
    Car = 4,
    Defence = 5,
    Special = 6,
};

// Kept in step with the enum by hand.
inline constexpr engine::EnumEntry<PanelsList> kPanelsListNames[] = {
    {PanelsList::none, "none"},   {PanelsList::MeleeWeapon, "MeleeWeapon"}, {PanelsList::RangeWeapon, "RangeWeapon"},
    {PanelsList::Fly, "Fly"},     {PanelsList::Personage, "Personage"},     {PanelsList::Car, "Car"},
    {PanelsList::Defence, "Defence"}, {PanelsList::Special, "Special"},
};
constexpr std::span<const engine::EnumEntry<PanelsList>> EnumMembers(PanelsList) { return kPanelsListNames; }

}  // namespace game

/*
 * Gives each outfit place a fixed number and a text name. SlotRenderer::GetRenderer serves 0 to 10
 * and StuffHelper::GetPlaceholder serves 100 to 110, so a place leads either to a mesh renderer or
 * to an attachment point. Outfit items list these values in OccupiedSlots, and StuffManager
 * translates them to loadout keys.
 */
#pragma once
// The body places an outfit item occupies. Below 100 are body surfaces drawn by the body's
// skinned meshes; from 100 on are attachment points for accessory models.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class SkinSlot : int32_t {
    Head = 0,
    Face = 1,
    Body = 2,
    Arms = 3,
    Forearms = 4,
    Hands = 5,
    Thighs = 6,
    Shins = 7,
    Foots = 8,
    ExternalBody = 9,
    ExternalFoots = 10,
    // Has neither a renderer nor a placeholder: an item can occupy it in the loadout, but nothing
    // is drawn or hidden for it.
    ExternalForearms = 11,
    Hat = 100,
    Glass = 101,
    Mask = 102,
    LeftBracelet = 103,
    RightBracelet = 104,
    LeftHuckle = 105,
    RightHuckle = 106,
    LeftPalm = 107,
    RightPalm = 108,
    LeftToe = 109,
    RightToe = 110,
};

// A new enumerator needs an entry here as well, and a case in GetRenderer or GetPlaceholder, or it
// resolves to null there.
inline constexpr engine::EnumEntry<SkinSlot> kSkinSlotNames[] = {
    {SkinSlot::Head, "Head"},
    {SkinSlot::Face, "Face"},
    {SkinSlot::Body, "Body"},
    {SkinSlot::Arms, "Arms"},
    {SkinSlot::Forearms, "Forearms"},
    {SkinSlot::Hands, "Hands"},
    {SkinSlot::Thighs, "Thighs"},
    {SkinSlot::Shins, "Shins"},
    {SkinSlot::Foots, "Foots"},
    {SkinSlot::ExternalBody, "ExternalBody"},
    {SkinSlot::ExternalFoots, "ExternalFoots"},
    {SkinSlot::ExternalForearms, "ExternalForearms"},
    {SkinSlot::Hat, "Hat"},
    {SkinSlot::Glass, "Glass"},
    {SkinSlot::Mask, "Mask"},
    {SkinSlot::LeftBracelet, "LeftBracelet"},
    {SkinSlot::RightBracelet, "RightBracelet"},
    {SkinSlot::LeftHuckle, "LeftHuckle"},
    {SkinSlot::RightHuckle, "RightHuckle"},
    {SkinSlot::LeftPalm, "LeftPalm"},
    {SkinSlot::RightPalm, "RightPalm"},
    {SkinSlot::LeftToe, "LeftToe"},
    {SkinSlot::RightToe, "RightToe"},
};
constexpr std::span<const engine::EnumEntry<SkinSlot>> EnumMembers(SkinSlot) { return kSkinSlotNames; }

}  // namespace game

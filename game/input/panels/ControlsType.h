/*
 * Numbers the control panel kinds explicitly and pairs each value with its name for code that
 * lists an enum's members. A new kind needs an entry in the table as well as in the enum, because
 * the span covers only what the table holds.
 */
#pragma once
// The kinds of on-screen control panel.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class ControlsType : int32_t {
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Plane = 11,
    Mech = 12,
};

inline constexpr engine::EnumEntry<ControlsType> kControlsTypeNames[] = {
    {ControlsType::None, "None"},     {ControlsType::Any, "Any"},     {ControlsType::Character, "Character"},
    {ControlsType::OnFoot, "OnFoot"}, {ControlsType::OnFly, "OnFly"}, {ControlsType::Car, "Car"},
    {ControlsType::Tank, "Tank"},     {ControlsType::Moto, "Moto"},   {ControlsType::Bike, "Bike"},
    {ControlsType::Boat, "Boat"},     {ControlsType::Copter, "Copter"}, {ControlsType::Plane, "Plane"},
    {ControlsType::Mech, "Mech"}};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const engine::EnumEntry<ControlsType>> EnumMembers(ControlsType) { return kControlsTypeNames; }

}  // namespace game

/*
 * Gives each kind of vehicle a fixed number and lists the kinds with their names for code that
 * needs them as text.
 */
#pragma once
// The kinds of vehicle a character drives or rides.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class VehicleType : int32_t {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
};

// A new kind needs an entry here too, since EnumMembers hands out just this table.
inline constexpr engine::EnumEntry<VehicleType> kVehicleTypeNames[] = {
    {VehicleType::None, "None"},         {VehicleType::Car, "Car"},         {VehicleType::Any, "Any"},
    {VehicleType::Motorbike, "Motorbike"}, {VehicleType::Bicycle, "Bicycle"}, {VehicleType::Tank, "Tank"},
    {VehicleType::Copter, "Copter"},     {VehicleType::Boat, "Boat"},       {VehicleType::Plane, "Plane"},
    {VehicleType::Mech, "Mech"}};
// The argument selects the overload by its type; its value is not read.
constexpr std::span<const engine::EnumEntry<VehicleType>> EnumMembers(VehicleType) { return kVehicleTypeNames; }

}  // namespace game

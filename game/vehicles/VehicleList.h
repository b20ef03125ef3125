/*
 * Numbers the vehicle models and pairs each number with its name as text, which generic enum code
 * can read through EnumMembers.
 */
#pragma once
// The vehicle models; a vehicle's model data names its model by one of these.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// The values are written out and run from 0 to 31 without a gap, so moving a line does not
// renumber a model. The next free value is 32.
enum class VehicleList : int32_t {
    None = 0,
    F80Guard = 1,
    Pregunta = 2,
    Alpine = 3,
    SteelSnake = 4,
    ZBird = 5,
    Arancione = 6,
    SkyRay = 7,
    Cervo = 8,
    Bike = 9,
    MamasCar = 10,
    Jeep = 11,
    Van = 12,
    Universal = 13,
    Ambulance = 14,
    Police = 15,
    Helicopter = 16,
    MotoCrosser = 17,
    ShadowFighter = 18,
    RateSpacer = 19,
    Avalanche = 20,
    Longcarr = 21,
    Hammster = 22,
    Taxi = 23,
    Bigfoot = 24,
    Spider = 25,
    Steam = 26,
    Skull = 27,
    NimbusOver9K = 28,
    HoneyBadger = 29,
    Tesla = 30,
    MisterSmall = 31,
};

// One row per enumerator in value order, so a row's index equals its value: Taxi is row 23. The
// compiler does not check the table against the enum, so a new enumerator needs its row added by
// hand.
inline constexpr engine::EnumEntry<VehicleList> kVehicleListNames[] = {
    {VehicleList::None, "None"},
    {VehicleList::F80Guard, "F80Guard"},
    {VehicleList::Pregunta, "Pregunta"},
    {VehicleList::Alpine, "Alpine"},
    {VehicleList::SteelSnake, "SteelSnake"},
    {VehicleList::ZBird, "ZBird"},
    {VehicleList::Arancione, "Arancione"},
    {VehicleList::SkyRay, "SkyRay"},
    {VehicleList::Cervo, "Cervo"},
    {VehicleList::Bike, "Bike"},
    {VehicleList::MamasCar, "MamasCar"},
    {VehicleList::Jeep, "Jeep"},
    {VehicleList::Van, "Van"},
    {VehicleList::Universal, "Universal"},
    {VehicleList::Ambulance, "Ambulance"},
    {VehicleList::Police, "Police"},
    {VehicleList::Helicopter, "Helicopter"},
    {VehicleList::MotoCrosser, "MotoCrosser"},
    {VehicleList::ShadowFighter, "ShadowFighter"},
    {VehicleList::RateSpacer, "RateSpacer"},
    {VehicleList::Avalanche, "Avalanche"},
    {VehicleList::Longcarr, "Longcarr"},
    {VehicleList::Hammster, "Hammster"},
    {VehicleList::Taxi, "Taxi"},
    {VehicleList::Bigfoot, "Bigfoot"},
    {VehicleList::Spider, "Spider"},
    {VehicleList::Steam, "Steam"},
    {VehicleList::Skull, "Skull"},
    {VehicleList::NimbusOver9K, "NimbusOver9K"},
    {VehicleList::HoneyBadger, "HoneyBadger"},
    {VehicleList::Tesla, "Tesla"},
    {VehicleList::MisterSmall, "MisterSmall"},
};
// The argument's value is ignored; its type alone picks this overload. The span views the constant
// array above, which lives as long as the program.
constexpr std::span<const engine::EnumEntry<VehicleList>> EnumMembers(VehicleList) { return kVehicleListNames; }

}  // namespace game

/*
 * Numbers the cheat records and pairs each number with its name as text. The enum gives the
 * places, the table lists the same members in the same order, and EnumMembers hands that table out
 * for the type. A member added or renamed therefore has to be changed in both the enum and the
 * table.
 */
#pragma once
// The cheat records of the hub, by their place in its list: the phone keeps the index of the
// record a dialled code matched, and two places get spawn points of their own (the tank's and
// the shark's). `none` is no match.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// The values run without a gap from 0 to 41 and serve as places in the hub's list, so a member
// inserted here without the same change in that list shifts the later ones. For example 29, the
// tank, is the thirtieth record.
enum class SpawnVehicleType : int32_t {
    PoliceCar = 0,
    PoliceJeep = 1,
    AstinMartin = 2,
    BMWi7 = 3,
    Bugatti = 4,
    BYDU7EV = 5,
    BYDU9 = 6,
    Ferrari12Cilindri = 7,
    FerrariAmalfi = 8,
    G63AMG = 9,
    GMCCiera = 10,
    HondaCivicTypeR = 11,
    LamborghiniAventador = 12,
    LamborghiniCantouch = 13,
    LamborghiniVeneno = 14,
    // The trucks count down while their values go up: MonsterTruck3 is 15, MonsterTruck1 is 17.
    MonsterTruck3 = 15,
    MonsterTruck2 = 16,
    MonsterTruck1 = 17,
    Vintage = 18,
    TouringBike = 19,
    Suzuki = 20,
    KTM = 21,
    Ducati = 22,
    MCleranP1 = 23,
    PlaymouthFuryCoupe = 24,
    PorcheCarerra = 25,
    RAV4 = 26,
    RollsRoyceCulinan = 27,
    ShelbyGT350 = 28,
    Tank = 29,
    Helicopter = 30,
    Bicycle = 31,
    Jetski = 32,
    Boat = 33,
    Dog = 34,
    Horse = 35,
    Velociraptor = 36,
    TRex = 37,
    Spinosaurus = 38,
    Brachiosaurus = 39,
    Shark = 40,
    // One past the last record, 40; a record added at the end needs this value to move up with it.
    none = 41,
};

// Entries stand in value order: the one at position 22 is Ducati, whose value is 22.
inline constexpr engine::EnumEntry<SpawnVehicleType> kSpawnVehicleTypeNames[] = {
    {SpawnVehicleType::PoliceCar, "PoliceCar"},
    {SpawnVehicleType::PoliceJeep, "PoliceJeep"},
    {SpawnVehicleType::AstinMartin, "AstinMartin"},
    {SpawnVehicleType::BMWi7, "BMWi7"},
    {SpawnVehicleType::Bugatti, "Bugatti"},
    {SpawnVehicleType::BYDU7EV, "BYDU7EV"},
    {SpawnVehicleType::BYDU9, "BYDU9"},
    {SpawnVehicleType::Ferrari12Cilindri, "Ferrari12Cilindri"},
    {SpawnVehicleType::FerrariAmalfi, "FerrariAmalfi"},
    {SpawnVehicleType::G63AMG, "G63AMG"},
    {SpawnVehicleType::GMCCiera, "GMCCiera"},
    {SpawnVehicleType::HondaCivicTypeR, "HondaCivicTypeR"},
    {SpawnVehicleType::LamborghiniAventador, "LamborghiniAventador"},
    {SpawnVehicleType::LamborghiniCantouch, "LamborghiniCantouch"},
    {SpawnVehicleType::LamborghiniVeneno, "LamborghiniVeneno"},
    {SpawnVehicleType::MonsterTruck3, "MonsterTruck3"},
    {SpawnVehicleType::MonsterTruck2, "MonsterTruck2"},
    {SpawnVehicleType::MonsterTruck1, "MonsterTruck1"},
    {SpawnVehicleType::Vintage, "Vintage"},
    {SpawnVehicleType::TouringBike, "TouringBike"},
    {SpawnVehicleType::Suzuki, "Suzuki"},
    {SpawnVehicleType::KTM, "KTM"},
    {SpawnVehicleType::Ducati, "Ducati"},
    {SpawnVehicleType::MCleranP1, "MCleranP1"},
    {SpawnVehicleType::PlaymouthFuryCoupe, "PlaymouthFuryCoupe"},
    {SpawnVehicleType::PorcheCarerra, "PorcheCarerra"},
    {SpawnVehicleType::RAV4, "RAV4"},
    {SpawnVehicleType::RollsRoyceCulinan, "RollsRoyceCulinan"},
    {SpawnVehicleType::ShelbyGT350, "ShelbyGT350"},
    {SpawnVehicleType::Tank, "Tank"},
    {SpawnVehicleType::Helicopter, "Helicopter"},
    {SpawnVehicleType::Bicycle, "Bicycle"},
    {SpawnVehicleType::Jetski, "Jetski"},
    {SpawnVehicleType::Boat, "Boat"},
    {SpawnVehicleType::Dog, "Dog"},
    {SpawnVehicleType::Horse, "Horse"},
    {SpawnVehicleType::Velociraptor, "Velociraptor"},
    {SpawnVehicleType::TRex, "TRex"},
    {SpawnVehicleType::Spinosaurus, "Spinosaurus"},
    {SpawnVehicleType::Brachiosaurus, "Brachiosaurus"},
    {SpawnVehicleType::Shark, "Shark"},
    {SpawnVehicleType::none, "none"},
};
// The argument's value is not used; its type alone picks this overload. The span points at the
// constant table, which lives as long as the program.
constexpr std::span<const engine::EnumEntry<SpawnVehicleType>> EnumMembers(SpawnVehicleType) { return kSpawnVehicleTypeNames; }

}  // namespace game

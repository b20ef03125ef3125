/*
 * Names the places and poses the store preview can ask for, as four int32_t enums, each paired
 * with a table of values and their names. The EnumMembers overloads hand out these tables as
 * spans. Their argument is unnamed because only its type matters: it picks the overload, and its
 * value is not read. A new enumerator needs its own row in the table below it, or the span will
 * not list it.
 */
#pragma once
// Where the store's preview shows an item: the camera's viewpoint, the dummy's station and
// the item's display spot, and the dummy's pose.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class PreviewCameraPositions : int32_t {
    // The first letter here is a Cyrillic Es, in the enumerator and in its name string alike,
    // while CounterHigh starts with a Latin C. A search or a name typed with the Latin letter does
    // not match this one.
    Сounter = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
    WardrobeHead = 4,
    WardrobeLegs = 5,
    GarageRobot = 6,
    CounterHigh = 7,
};
inline constexpr engine::EnumEntry<PreviewCameraPositions> kPreviewCameraPositionsNames[] = {
    {PreviewCameraPositions::Сounter, "Сounter"},           {PreviewCameraPositions::Wardrobe, "Wardrobe"},
    {PreviewCameraPositions::Weaponry, "Weaponry"},         {PreviewCameraPositions::Garage, "Garage"},
    {PreviewCameraPositions::WardrobeHead, "WardrobeHead"}, {PreviewCameraPositions::WardrobeLegs, "WardrobeLegs"},
    {PreviewCameraPositions::GarageRobot, "GarageRobot"},   {PreviewCameraPositions::CounterHigh, "CounterHigh"},
};
// The table has static storage, so the span stays valid for as long as the program runs.
constexpr std::span<const engine::EnumEntry<PreviewCameraPositions>> EnumMembers(PreviewCameraPositions) {
    return kPreviewCameraPositionsNames;
}

enum class PreviewDummyPositions : int32_t { None = 0, Wardrobe = 1, Weaponry = 2, Garage = 3 };
inline constexpr engine::EnumEntry<PreviewDummyPositions> kPreviewDummyPositionsNames[] = {
    {PreviewDummyPositions::None, "None"},
    {PreviewDummyPositions::Wardrobe, "Wardrobe"},
    {PreviewDummyPositions::Weaponry, "Weaponry"},
    {PreviewDummyPositions::Garage, "Garage"},
};
constexpr std::span<const engine::EnumEntry<PreviewDummyPositions>> EnumMembers(PreviewDummyPositions) {
    return kPreviewDummyPositionsNames;
}

// The numbers are not shared between the enums: Garage is 2 here but 3 for the camera and the
// dummy, and 0 is None here but a real viewpoint for the camera. Convert by case, not by a cast.
enum class PreviewItemPositions : int32_t { None = 0, Сounter = 1, Garage = 2 };
inline constexpr engine::EnumEntry<PreviewItemPositions> kPreviewItemPositionsNames[] = {
    {PreviewItemPositions::None, "None"},
    {PreviewItemPositions::Сounter, "Сounter"},
    {PreviewItemPositions::Garage, "Garage"},
};
constexpr std::span<const engine::EnumEntry<PreviewItemPositions>> EnumMembers(PreviewItemPositions) {
    return kPreviewItemPositionsNames;
}

// The preview dummy's poses.
enum class PreviewAnimType : int32_t {
    // None is -1, so a zero-initialised pose is Idle, while zero means None for the dummy and item
    // positions.
    None = -1, Idle = 0, Rifle = 1, Pistol = 2, Melee = 3, Shotgun = 4, Minigun = 5, RPG = 6, Braslet = 7,
    Body = 8, Hands = 9, Legs = 10, Knife = 11, BaseBoll = 12, ShowMeThatShit = 13, AXE = 14, IronFly = 15,
    ShootRope = 16, SuperLanding = 17, ClimbWalls = 18, SuperKick = 19,
};
// Rows start at None, so a row's index is its value plus one: Rifle has value 1 and sits at index
// 2. Look a pose up by its value field, not by indexing with it.
inline constexpr engine::EnumEntry<PreviewAnimType> kPreviewAnimTypeNames[] = {
    {PreviewAnimType::None, "None"},           {PreviewAnimType::Idle, "Idle"},
    {PreviewAnimType::Rifle, "Rifle"},         {PreviewAnimType::Pistol, "Pistol"},
    {PreviewAnimType::Melee, "Melee"},         {PreviewAnimType::Shotgun, "Shotgun"},
    {PreviewAnimType::Minigun, "Minigun"},     {PreviewAnimType::RPG, "RPG"},
    {PreviewAnimType::Braslet, "Braslet"},     {PreviewAnimType::Body, "Body"},
    {PreviewAnimType::Hands, "Hands"},         {PreviewAnimType::Legs, "Legs"},
    {PreviewAnimType::Knife, "Knife"},         {PreviewAnimType::BaseBoll, "BaseBoll"},
    {PreviewAnimType::ShowMeThatShit, "ShowMeThatShit"}, {PreviewAnimType::AXE, "AXE"},
    {PreviewAnimType::IronFly, "IronFly"},     {PreviewAnimType::ShootRope, "ShootRope"},
    {PreviewAnimType::SuperLanding, "SuperLanding"}, {PreviewAnimType::ClimbWalls, "ClimbWalls"},
    {PreviewAnimType::SuperKick, "SuperKick"},
};
constexpr std::span<const engine::EnumEntry<PreviewAnimType>> EnumMembers(PreviewAnimType) { return kPreviewAnimTypeNames; }

}  // namespace game

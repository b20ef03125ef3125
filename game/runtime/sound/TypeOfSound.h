/*
 * Defines the kinds that sound records and callers are matched on, together with a table pairing
 * each value with its name. A new kind needs an entry in both, since nothing here checks that they
 * agree.
 */
#pragma once
// Kinds of positional one-shot sounds. Callers ask the point-sound player for a kind and it
// picks one of the clips authored for it.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// Values are written out, so inserting a kind does not renumber the others.
enum class TypeOfSound : int32_t {
    // Lies outside the 0 to 17 range of real kinds and is the default of records and behaviours;
    // the player compares it like any other kind.
    None = -1,
    Explosion = 0,
    hit = 1,
    CarHit = 2,
    CarHitHuman = 3,
    CarHitCar = 4,
    Klaxon = 5,
    StrongCarHit = 6,
    KickHumen = 7,
    KickCar = 8,
    KickObj = 9,
    NormalLanding = 10,
    HardLanding = 11,
    RopeShoot = 12,
    Mech = 13,
    TransformationMain = 14,
    GetAchievment = 15,
    GetCollectionItem = 16,
    Fail = 17,
};

inline constexpr engine::EnumEntry<TypeOfSound> kTypeOfSoundNames[] = {
    {TypeOfSound::None, "None"},
    {TypeOfSound::Explosion, "Explosion"},
    {TypeOfSound::hit, "hit"},
    {TypeOfSound::CarHit, "CarHit"},
    {TypeOfSound::CarHitHuman, "CarHitHuman"},
    {TypeOfSound::CarHitCar, "CarHitCar"},
    {TypeOfSound::Klaxon, "Klaxon"},
    {TypeOfSound::StrongCarHit, "StrongCarHit"},
    {TypeOfSound::KickHumen, "KickHumen"},
    {TypeOfSound::KickCar, "KickCar"},
    {TypeOfSound::KickObj, "KickObj"},
    {TypeOfSound::NormalLanding, "NormalLanding"},
    {TypeOfSound::HardLanding, "HardLanding"},
    {TypeOfSound::RopeShoot, "RopeShoot"},
    {TypeOfSound::Mech, "Mech"},
    {TypeOfSound::TransformationMain, "TransformationMain"},
    {TypeOfSound::GetAchievment, "GetAchievment"},
    {TypeOfSound::GetCollectionItem, "GetCollectionItem"},
    {TypeOfSound::Fail, "Fail"},
};
// The unnamed parameter only selects this overload by its type; its value is not used.
constexpr std::span<const engine::EnumEntry<TypeOfSound>> EnumMembers(TypeOfSound) { return kTypeOfSoundNames; }

}  // namespace game

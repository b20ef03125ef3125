#pragma once
// What an explosion found on a collider it reached, first match wins: a city prop, a body
// part standing for someone, a damageable thing, a part of an ended ragdoll.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class ExplodableTypes : int32_t {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5,
};

inline constexpr engine::EnumEntry<ExplodableTypes> kExplodableTypesNames[] = {
    {ExplodableTypes::None, "None"},
    {ExplodableTypes::Rigidbody, "Rigidbody"},
    {ExplodableTypes::HitEntity, "HitEntity"},
    {ExplodableTypes::BodyPartDMGReceiver, "BodyPartDMGReceiver"},
    {ExplodableTypes::PDO, "PDO"},
    {ExplodableTypes::Ragdoll, "Ragdoll"},
};

constexpr std::span<const engine::EnumEntry<ExplodableTypes>> EnumMembers(ExplodableTypes) {
    return kExplodableTypesNames;
}

}  // namespace game

#pragma once
// What a respawner keeps at its spot: an entity (an NPC, a parked vehicle), a pick-up or a
// collectible of a set.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RespawnedObjectType : int32_t { None = -1, Entity = 0, Pickup = 1, CollectionItem = 2 };

inline constexpr engine::EnumEntry<RespawnedObjectType> kRespawnedObjectTypeNames[] = {
    {RespawnedObjectType::None, "None"},
    {RespawnedObjectType::Entity, "Entity"},
    {RespawnedObjectType::Pickup, "Pickup"},
    {RespawnedObjectType::CollectionItem, "CollectionItem"}};
constexpr std::span<const engine::EnumEntry<RespawnedObjectType>> EnumMembers(RespawnedObjectType) {
    return kRespawnedObjectTypeNames;
}

}  // namespace game

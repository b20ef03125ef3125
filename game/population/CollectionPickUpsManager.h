#pragma once
// Keeps which collection spot put out which collectible, both ways, so that collecting one
// marks its spot taken. The sets' counts, their log lines and their saving arrive with the
// city's collections.

#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class ObjectRespawner;

class CollectionPickUpsManager : public engine::Component {
public:
    enum class CollectionTypes : int32_t { Biceps = 0, Rope = 1, Hook = 2 };

    // The registered manager, else the first one in the loaded scenes; null without.
    static CollectionPickUpsManager* Instance();

    // Pairs the spot with its spawned collectible, dropping any earlier pairing of either.
    void OnPickupCreate(ObjectRespawner* respawner, engine::SceneObject* pickup);
    // The collectible a spot put out, and the spot of a collectible; null when unpaired or gone.
    engine::SceneObject* PickupOf(const ObjectRespawner* respawner) const;
    ObjectRespawner* RespawnerOf(const engine::SceneObject* pickup) const;
    // A collectible (or a weapon) was taken: the spot that placed it is marked taken; an object
    // no collection spot placed is ignored.
    void ElementWasTaken(engine::SceneObject* elem);
    // Stores which collectibles of each set were taken (under "Collections"); the sets arrive
    // with the city's collections, until then there is nothing to store.
    void SaveCollections() {}

    void OnCreate() override;

private:
    static inline engine::Ref<CollectionPickUpsManager> instance;
    // Keyed by instance id.
    std::unordered_map<int64_t, engine::ObjectId> pickupOfRespawner;
    std::unordered_map<int64_t, engine::ObjectId> respawnerOfPickup;
};

inline constexpr engine::EnumEntry<CollectionPickUpsManager::CollectionTypes> kCollectionTypesNames[] = {
    {CollectionPickUpsManager::CollectionTypes::Biceps, "Biceps"},
    {CollectionPickUpsManager::CollectionTypes::Rope, "Rope"},
    {CollectionPickUpsManager::CollectionTypes::Hook, "Hook"},
};
constexpr std::span<const engine::EnumEntry<CollectionPickUpsManager::CollectionTypes>> EnumMembers(
    CollectionPickUpsManager::CollectionTypes) {
    return kCollectionTypesNames;
}

}  // namespace game

#pragma once
// Keeps which collection spot put out which collectible, both ways, so that collecting one
// can mark its spot taken. The sets themselves and their saving arrive with the city
// population.

#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class ObjectRespawner;

class CollectionPickUpsManager : public engine::Component {
public:
    // The registered manager, else the first one in the loaded scenes; null without.
    static CollectionPickUpsManager* Instance();

    // Pairs the spot with its spawned collectible, dropping any earlier pairing of either.
    void OnPickupCreate(ObjectRespawner* respawner, engine::SceneObject* pickup);
    // The collectible a spot put out, and the spot of a collectible; null when unpaired or gone.
    engine::SceneObject* PickupOf(const ObjectRespawner* respawner) const;
    ObjectRespawner* RespawnerOf(const engine::SceneObject* pickup) const;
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

}  // namespace game

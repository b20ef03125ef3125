#include "game/population/CollectionPickUpsManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"
#include "game/runtime/respawn/ObjectRespawner.h"

ENGINE_REGISTER_COMPONENT(game::CollectionPickUpsManager, "CollectionPickUpsManager");

namespace game {

namespace {
int64_t Key(engine::ObjectId id) { return (int64_t(id.generation) << 32) | id.index; }
}  // namespace

CollectionPickUpsManager* CollectionPickUpsManager::Instance() { return FindSceneInstance(instance); }

void CollectionPickUpsManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner, engine::SceneObject* pickup) {
    if (!respawner || !pickup) return;
    const int64_t spot = respawner->InstanceId();
    const int64_t item = pickup->InstanceId();
    if (auto old = pickupOfRespawner.find(spot); old != pickupOfRespawner.end())
        respawnerOfPickup.erase(Key(old->second));
    if (auto old = respawnerOfPickup.find(item); old != respawnerOfPickup.end())
        pickupOfRespawner.erase(Key(old->second));
    pickupOfRespawner[spot] = pickup->Id();
    respawnerOfPickup[item] = respawner->Id();
}

engine::SceneObject* CollectionPickUpsManager::PickupOf(const ObjectRespawner* respawner) const {
    if (!respawner) return nullptr;
    auto it = pickupOfRespawner.find(respawner->InstanceId());
    return it == pickupOfRespawner.end() ? nullptr : dynamic_cast<engine::SceneObject*>(engine::Object::Resolve(it->second));
}

ObjectRespawner* CollectionPickUpsManager::RespawnerOf(const engine::SceneObject* pickup) const {
    if (!pickup) return nullptr;
    auto it = respawnerOfPickup.find(pickup->InstanceId());
    return it == respawnerOfPickup.end() ? nullptr : dynamic_cast<ObjectRespawner*>(engine::Object::Resolve(it->second));
}

void CollectionPickUpsManager::ElementWasTaken(engine::SceneObject* elem) {
    if (ObjectRespawner* respawner = RespawnerOf(elem)) respawner->SetIsTaken(true);
}

}  // namespace game

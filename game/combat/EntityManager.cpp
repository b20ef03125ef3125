#include "game/combat/EntityManager.h"

#include "game/player/HitEntity.h"

namespace game {

EntityManager& EntityManager::Instance() {
    static EntityManager instance;
    return instance;
}

void EntityManager::Add(EntitySet& set, HitEntity& entity) { set[entity.InstanceId()] = engine::Ref<HitEntity>(&entity); }

void EntityManager::Remove(EntitySet& set, const HitEntity& entity) { set.erase(entity.InstanceId()); }

bool EntityManager::Contains(const EntitySet& set, const HitEntity& entity) {
    auto it = set.find(entity.InstanceId());
    return it != set.end() && it->second.Get() == &entity;
}

void EntityManager::Register(HitEntity& entity) {
    Add(enemies, entity);
    Remove(killedEntities, entity);
}

void EntityManager::RegisterPlayer(HitEntity& player) { Add(players, player); }

HitEntity* EntityManager::Player() const {
    for (const auto& [id, ref] : players)
        if (HitEntity* p = ref.Get()) return p;
    return nullptr;
}

void EntityManager::OnDeath(HitEntity& entity) {
    HitEntity* player = Player();
    if (player && entity.LastHitOwner.Get() == player && !PlayerKillEvent.Empty()) PlayerKillEvent(&entity);
    Add(killedEntities, entity);
    Remove(enemies, entity);
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const { return Contains(killedEntities, entity); }

bool EntityManager::IsRegistered(const HitEntity& entity) const { return Contains(enemies, entity); }

}  // namespace game

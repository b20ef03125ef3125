#pragma once
// The process-wide registry of everything that fights: damageable characters and vehicles,
// the hero, and the entities that were killed. Every death passes through OnDeath, which
// tells the kill combos when the hero dealt the last hit.

#include <cstdint>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class HitEntity;

class EntityManager {
public:
    // Raised with the killed entity when the hero dealt its last hit.
    using PlayerKill = engine::Event<HitEntity*>;
    PlayerKill PlayerKillEvent;

    // The one registry, made on first use and kept for the life of the process.
    static EntityManager& Instance();

    // Adds a damageable entity to the live set and forgets that it was killed.
    void Register(HitEntity& entity);
    // Adds the hero.
    void RegisterPlayer(HitEntity& player);
    // The first registered hero that still exists; null when none.
    HitEntity* Player() const;

    // Called first thing when an entity dies.
    void OnDeath(HitEntity& entity);
    bool EntityWasKilled(const HitEntity& entity) const;
    bool IsRegistered(const HitEntity& entity) const;

private:
    // Sets of entities, keyed by object identity so that an entry never mistakes a new object
    // for a destroyed one that had the same address.
    using EntitySet = std::unordered_map<int64_t, engine::Ref<HitEntity>>;
    static void Add(EntitySet& set, HitEntity& entity);
    static void Remove(EntitySet& set, const HitEntity& entity);
    static bool Contains(const EntitySet& set, const HitEntity& entity);

    // Every registered damageable entity, friends and foes alike.
    EntitySet enemies;
    EntitySet players;
    EntitySet killedEntities;
};

}  // namespace game

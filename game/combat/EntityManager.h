#pragma once
// The process-wide registry of everything that fights: damageable characters and vehicles,
// the hero, the entities that were killed and the ragdolls lying about. It spreads alarms
// from a disturber (a shooter, a swinger, someone who was hit) to the NPCs around him,
// answers nearest-entity and NPCs-in-range questions, tells the kill combos when the hero
// dealt a killing blow, and clears enemies, police and ragdolls around a point through the
// pool. Entries leave when their entity is destroyed.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/BufferPool.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/combat/EntitySet.h"

namespace game {

class HitEntity;
class BaseStatusNPC;
class RagdollStatus;

class EntityManager {
public:
    // Least time between two area alarms of one disturber, in seconds of game time.
    static constexpr float CallOverallReloadTime = 2.0f;

    // Raised with the killed entity when the hero dealt its last hit.
    using PlayerKill = engine::Event<HitEntity*>;
    PlayerKill PlayerKillEvent;

    // The one registry, made on first use and kept for the life of the process.
    static EntityManager& Instance();

    // Adds a damageable entity to the live set and forgets that it was killed.
    void Register(HitEntity& entity);
    // Adds the hero.
    void RegisterPlayer(HitEntity& player);
    // The hero's model was switched off or replaced: it is the hero no more.
    void UnregisterPlayer(HitEntity& player);
    // The first registered hero that is a human body driven here (not remote) and still
    // exists; null when none.
    HitEntity* Player() const;

    void RegisterLivingRagdoll(RagdollStatus& ragdoll);
    void UnregisterRagdoll(RagdollStatus& ragdoll);

    // Called first thing when an entity dies: the player-kill event when the hero dealt the
    // last hit, then the entity moves to the killed set.
    void OnDeath(HitEntity& entity);
    bool EntityWasKilled(const HitEntity& entity) const;
    bool IsRegistered(const HitEntity& entity) const;
    bool IsLivingRagdoll(const RagdollStatus& ragdoll) const;

    // Alarms the victim about the disturber when both exist and the victim is an NPC status.
    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // The area alarm: at most once per CallOverallReloadTime per disturber, the NPCs within
    // `range` of the position and in the hero's sight hear of the disturber when they are
    // cowards or police, and again when they are friends of the victim.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const glm::vec3& position, float range);

    // The registered NPC statuses on active objects, not of the hero's faction, at most
    // `radius` away, in order of registration; with `onPlayerSignlineOnly` only those the
    // hero can see. The second form appends to `out`.
    std::vector<BaseStatusNPC*> FindAllClosestNPCs(const glm::vec3& position, float radius, bool onPlayerSignlineOnly);
    void FindAllClosestNPCs(const glm::vec3& position, float radius, bool onPlayerSignlineOnly,
                            std::vector<engine::Ref<BaseStatusNPC>>& out);
    // The nearest registered entity strictly inside the radius whose object's tag is not
    // `ignoreTag`; of two at the same distance the one registered first. Null when none.
    HitEntity* Find(const glm::vec3& position, float radius, std::string_view ignoreTag);

    // Gives back to the pool every NPC and every vehicle (the whole vehicle of a vehicle's
    // health) within the radius (active objects only), then the ragdolls around the point.
    // Called when the hero dies.
    void ReturnToPoolAllEnemiesAroundPoint(const glm::vec3& point, float radius);
    // The same for police NPCs only.
    void ReturnToPoolAllPoliceEnemiesAroundPoint(const glm::vec3& point, float radius);
    // Ends, 0.2 s of game time later, every living ragdoll on an active object within the
    // radius: the owner dies and the ragdoll goes back to the pool.
    void ReturnAllLivingRagdollsAroundPoint(const glm::vec3& point, float radius);

    // Drops every trace of an entity that is being destroyed.
    void Forget(HitEntity& entity);
    // Entries held over all sets and the alarm times (for checks that nothing piles up).
    size_t EntryCount() const;

private:
    EntityManager() = default;
    void ReturnAroundPoint(const glm::vec3& point, float radius, bool policeOnly);
    static engine::Routine DeInitRagdoll(engine::Ref<RagdollStatus> ragdoll);

    // Every registered damageable entity, friends and foes alike.
    EntitySet<HitEntity> enemies;
    EntitySet<HitEntity> players;
    EntitySet<HitEntity> killedEntities;
    EntitySet<RagdollStatus> livingRagdolls;
    // Per disturber (by instance), the game time of its last area alarm.
    std::unordered_map<int64_t, float> overallCallers;

    engine::BufferPool<engine::Ref<HitEntity>> entityScratch;
    engine::BufferPool<engine::Ref<BaseStatusNPC>> npcScratch;
    engine::BufferPool<engine::Ref<RagdollStatus>> ragdollScratch;
};

}  // namespace game

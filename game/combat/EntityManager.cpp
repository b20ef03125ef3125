/*
 * Keeps the registries of entities, players, killed entities and living ragdolls, and uses them
 * for searches, alarms and clean-ups. Register and OnDeath move an entity between the living and
 * the killed, and Forget drops it everywhere. Searches walk the living entities directly. Alarms
 * and clean-ups can change the registries while they run, so they work on a separate list of
 * references and check each one again before use.
 */
#include "game/combat/EntityManager.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/ActionType.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {
float Distance(const engine::Component& c, const glm::vec3& point) {
    return glm::distance(c.GetTransform().Position(), point);
}
}  // namespace

EntityManager& EntityManager::Instance() {
    static EntityManager instance;
    return instance;
}

void EntityManager::Register(HitEntity& entity) {
    enemies.Add(entity);
    // An entity that comes back into play no longer counts as killed.
    killedEntities.Remove(entity);
}

void EntityManager::RegisterPlayer(HitEntity& player) { players.Add(player); }

void EntityManager::UnregisterPlayer(HitEntity& player) { players.Remove(player); }

HitEntity* EntityManager::Player() const {
    HitEntity* found = nullptr;
    players.ForEach([&](HitEntity& p) {
        // ForEach has no early exit here, so once a player is found the remaining entries are
        // skipped; the first match wins.
        if (found || p.IsDestroyPending()) return;
        if (auto* human = dynamic_cast<Human*>(&p); human && !human->Remote) found = human;
    });
    return found;
}

void EntityManager::RegisterLivingRagdoll(RagdollStatus& ragdoll) { livingRagdolls.Add(ragdoll); }

void EntityManager::UnregisterRagdoll(RagdollStatus& ragdoll) { livingRagdolls.Remove(ragdoll); }

void EntityManager::OnDeath(HitEntity& entity) {
    // The current hero, until the vehicle-entry manager takes over that question.
    HitEntity* player = Player();
    // The check for a player comes first, because without it a missing player would equal a
    // missing hit owner. The event fires before the lists change, so its listeners still find the
    // victim registered and not yet among the killed.
    if (player && entity.LastHitOwner.Get() == player && !PlayerKillEvent.Empty()) PlayerKillEvent(&entity);
    killedEntities.Add(entity);
    enemies.Remove(entity);
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const { return killedEntities.Contains(entity); }

bool EntityManager::IsRegistered(const HitEntity& entity) const { return enemies.Contains(entity); }

bool EntityManager::IsLivingRagdoll(const RagdollStatus& ragdoll) const { return livingRagdolls.Contains(ragdoll); }

// Also drops the entity's last alarm time, which is kept by instance id and not by reference.
void EntityManager::Forget(HitEntity& entity) {
    enemies.Remove(entity);
    players.Remove(entity);
    killedEntities.Remove(entity);
    livingRagdolls.Remove(entity);
    overallCallers.erase(entity.InstanceId());
}

// Counts entries, not entities: one that is registered both as enemy and as player counts twice.
size_t EntityManager::EntryCount() const {
    return enemies.Entries() + players.Entries() + killedEntities.Entries() + livingRagdolls.Entries() +
           overallCallers.size();
}

// --- alarms ------------------------------------------------------------------------------

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (!disturber || !victim) return;
    // Only a victim that is an NPC reacts; for others the call does nothing.
    if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim)) npc->OnStatusAlarm(disturber);
}

// Spreads word of a disturber to the NPCs around a place, at most once per CallOverallReloadTime
// for each disturber. The victim may be null; then only cowards and police are told.
void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const glm::vec3& position, float range) {
    if (!disturber) return;
    const int64_t key = disturber->InstanceId();
    const float now = float(engine::Time::GameTime());
    auto caller = overallCallers.find(key);
    if (caller == overallCallers.end()) {
        // Dated one full reload back, so that the first alarm passes the check below. If the
        // reload time were 5, a first call at 100 would store 95, and 100 is not before 100.
        caller = overallCallers.emplace(key, now - CallOverallReloadTime).first;
        // Hooked up only when a new record is made. It clears the record when the disturber goes
        // back to the pool, so a reused object starts without a waiting time. The hook holds the
        // key and no pointer to the disturber.
        if (PoolManager* pool = PoolManager::InstanceOrNull())
            pool->AddBeforeReturnEvent(&disturber->Owner(), [key](engine::SceneObject&) {
                EntityManager::Instance().overallCallers.erase(key);
            });
    }
    if (now < caller->second + CallOverallReloadTime) return;

    const engine::Ref<HitEntity> disturberRef(disturber);
    const engine::Ref<HitEntity> victimRef(victim);
    // Noted before any alarm goes out, because the victim may vanish during the loop; its friends
    // are still alarmed then.
    const bool victimGiven = victim != nullptr;
    const Faction victimFaction = victim ? victim->Faction : Faction::NoneFaction;
    auto npcs = npcScratch.Take();
    FindAllClosestNPCs(position, range, true, *npcs);
    for (const auto& ref : *npcs) {
        // An alarm may send anyone back to the pool, the disturber included.
        HitEntity* d = disturberRef.Get();
        if (!d) break;
        BaseStatusNPC* npc = ref.Get();
        if (!npc || npc == d) continue;
        // Cowards and police react whoever the victim is.
        if (npc->SmartActionType() == ActionType::Coward || npc->Faction == Faction::Police) npc->OnStatusAlarm(d);
        // The alarm just sent may have removed either of them, so both are looked up again.
        d = disturberRef.Get();
        npc = ref.Get();
        if (!d || !npc) continue;
        // The victim itself is left out here. This test is separate from the one above, so an NPC
        // that meets both is alarmed twice.
        if (victimGiven && npc != victimRef.Get()) {
            FactionsManager* factions = FactionsManager::InstanceOrNull();
            if (factions && factions->GetRelations(npc->Faction, victimFaction) == Relations::Friendly)
                npc->OnStatusAlarm(d);
        }
    }
    // Looked up again by key, because the pool hook may have erased the record during the loop and
    // left the iterator invalid. A disturber that is gone gets no new record.
    if (disturberRef.Get()) overallCallers[key] = now;
}

// --- questions ---------------------------------------------------------------------------

void EntityManager::FindAllClosestNPCs(const glm::vec3& position, float radius, bool onPlayerSignlineOnly,
                                       std::vector<engine::Ref<BaseStatusNPC>>& out) {
    // A null manager switches the sight test off, which is also how the parameter takes effect.
    PlayerManager* playerManager = onPlayerSignlineOnly ? PlayerManager::Instance() : nullptr;
    // Results are added to out, which is not emptied first. An NPC exactly at the radius is
    // included.
    enemies.ForEach([&](HitEntity& entity) {
        auto* npc = dynamic_cast<BaseStatusNPC*>(&entity);
        if (!npc || !npc->Owner().ActiveSelf() || npc->Faction == Faction::Player) return;
        if (Distance(*npc, position) > radius) return;
        if (playerManager && !playerManager->OnPlayerSignline(npc, radius)) return;
        out.emplace_back(npc);
    });
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const glm::vec3& position, float radius,
                                                              bool onPlayerSignlineOnly) {
    auto found = npcScratch.Take();
    FindAllClosestNPCs(position, radius, onPlayerSignlineOnly, *found);
    std::vector<BaseStatusNPC*> out;
    out.reserve(found->size());
    // Plain pointers carry no check of their own, so callers should use them at once and not keep
    // them.
    for (const auto& ref : *found)
        if (BaseStatusNPC* npc = ref.Get()) out.push_back(npc);
    return out;
}

HitEntity* EntityManager::Find(const glm::vec3& position, float radius, std::string_view ignoreTag) {
    HitEntity* best = nullptr;
    // Compares squared distances and narrows the limit with each hit: radius 10 starts at 100, and
    // an entity 6 away lowers it to 36. The comparison is strict, so one exactly at the radius is
    // not found, and of two equally near the first is kept.
    float bestSqr = radius * radius;
    enemies.ForEach([&](HitEntity& entity) {
        if (entity.IsDestroyPending() || entity.Owner().CompareTag(ignoreTag)) return;
        const glm::vec3 d = entity.GetTransform().Position() - position;
        const float sqr = glm::dot(d, d);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = &entity;
        }
    });
    return best;
}

// --- clean-ups ---------------------------------------------------------------------------

void EntityManager::ReturnAroundPoint(const glm::vec3& point, float radius, bool policeOnly) {
    if (PoolManager* pool = PoolManager::InstanceOrNull()) {
        auto entities = entityScratch.Take();
        // Works on a copy, since a return to the pool may change the registry during the walk.
        enemies.CopyTo(*entities);
        for (const auto& ref : *entities) {
            // A return may send others back with it: every entry is checked afresh.
            HitEntity* entity = ref.Live();
            if (!entity || !entity->Owner().ActiveSelf() || Distance(*entity, point) > radius) continue;
            if (auto* vehicle = dynamic_cast<VehicleStatus*>(entity)) {
                DrivableVehicle* root = vehicle->RootDrivableVehicle();
                // The police clearing takes police vehicles only, those with a siren, and
                // never one the player drives.
                if (policeOnly) {
                    const PoliceSiren* siren = root ? root->GetComponent<PoliceSiren>() : nullptr;
                    if (!siren || siren->playerIsdDriving) continue;
                }
                engine::Transform* parent = vehicle->GetTransform().Parent();
                // The whole vehicle has to go back, not just the part that carries the status: the
                // drivable root if known, else the parent, else the object itself.
                pool->ReturnToPool(root ? &root->Owner() : parent ? &parent->Owner() : &vehicle->Owner());
                continue;
            }
            auto* npc = dynamic_cast<BaseStatusNPC*>(entity);
            // Entities that are neither vehicle nor NPC stay where they are.
            if (!npc || (policeOnly && npc->Faction != Faction::Police)) continue;
            pool->ReturnToPool(&npc->Owner());
        }
    }
    // Ragdolls are cleared even without a pool at hand, and policeOnly does not narrow them.
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const glm::vec3& point, float radius) {
    ReturnAroundPoint(point, radius, false);
}

void EntityManager::ReturnToPoolAllPoliceEnemiesAroundPoint(const glm::vec3& point, float radius) {
    ReturnAroundPoint(point, radius, true);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const glm::vec3& point, float radius) {
    auto ragdolls = ragdollScratch.Take();
    livingRagdolls.CopyTo(*ragdolls);
    for (const auto& ref : *ragdolls) {
        RagdollStatus* ragdoll = ref.Live();
        if (!ragdoll || !ragdoll->Owner().ActiveSelf() || Distance(*ragdoll, point) > radius) continue;
        // The routine runs on the ragdoll itself, so each ragdoll waits out its own delay.
        ragdoll->StartRoutine(DeInitRagdoll(engine::Ref<RagdollStatus>(ragdoll)));
    }
}

// The reference is taken by value, because the routine outlives the call that starts it and an
// argument passed by reference could dangle after the wait.
engine::Routine EntityManager::DeInitRagdoll(engine::Ref<RagdollStatus> ragdoll) {
    co_await engine::WaitSeconds{0.2f};
    // The ragdoll may have gone during the wait, and then nothing is left to do.
    RagdollStatus* status = ragdoll.Get();
    if (!status) co_return;
    // Ending the ragdoll sends this routine's own object back to the pool, which ends the
    // routine: the call waits for the end of the frame.
    status->Owner().GetWorld().AddEndOfFrameTask([ragdoll] {
        // Resolved once more, because the task runs later than the check above; the wake-up
        // component may be missing too.
        RagdollStatus* status = ragdoll.Get();
        if (RagdollWakeUper* wakeUper = status ? status->wakeUper.Get() : nullptr)
            wakeUper->DeInitRagdoll(true, true, false, 0);
    });
}

}  // namespace game

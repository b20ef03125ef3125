/*
 * Stands in for a vehicle's driver as a target for damage. Init resets the pooled status and
 * copies the driver's values; OnHit then filters by armour and either forwards to the hero or lets
 * the base class apply the damage here. OnDie passes the death on to the right kind of driver and
 * gives the status back to the pool.
 */
#include "game/population/DriverStatus.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseStatusNPC.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DummyDriver.h"

namespace game {

namespace {

void CopyFrom(DriverStatus& status, const HitEntity& source) {
    status.Health.Setup(source.Health.Current, source.Health.Max);
    status.Defence = source.Defence;
    status.Faction = source.Faction;
}

}  // namespace

void DriverStatus::Init(engine::SceneObject* originalDriverGO, bool Vulnerable) {
    // Must precede CopyFrom, which overwrites the values set here. The resets below clear what an
    // earlier driver left.
    Initialization(true);
    inArmoredVehicle = !Vulnerable;
    Dead = false;
    isPlayer = false;
    dummyDriver.Reset();
    playerScript.Reset();
    if (!originalDriverGO) return;
    if (auto* npcDriver = originalDriverGO->GetComponent<DummyDriver>()) {
        dummyDriver.Reset(npcDriver);
        engine::SceneObject* npc = npcDriver->DriverNPC.Get();
        if (const auto* npcStatus = npc ? npc->GetComponent<BaseStatusNPC>() : nullptr) CopyFrom(*this, *npcStatus);
        return;
    }
    if (auto* hero = originalDriverGO->GetComponent<Player>()) {
        playerScript.Reset(hero);
        CopyFrom(*this, *hero);
        isPlayer = true;
    }
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                         const glm::vec3& hitVector, float defenceReduction) {
    Player* hero = playerScript.Get();
    const bool transformedHero = isPlayer && hero && hero->IsTransformer;
    // Stands before the crime report, so a hit stopped by the armour is not reported as an attack.
    if (inArmoredVehicle && damageType != DamageType::Instant && !transformedHero) return;
    if (owner && owner->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(this);
    }
    if (isPlayer) {
        // The hero's own health takes the damage; the copy made in Init is not lowered here.
        if (hero) hero->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
    // Ending the drive can destroy this status, so it is checked before Owner() is used.
    const engine::Ref<DriverStatus> self(this);
    HitEntity::OnDie();
    if (isPlayer) {
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->DieInCar();
    } else if (DummyDriver* npcDriver = dummyDriver.Get()) {
        npcDriver->DriverDie();
    }
    if (!self.Live()) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DriverStatus, "DriverStatus");

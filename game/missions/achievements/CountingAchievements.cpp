/*
 * Turns reported game events into progress on five achievements, each checking isDone before it
 * acts. Four set their goal in Init and compare the counter with it, some before counting and some
 * after, which decides which event completes them. The tank achievement keeps no count and
 * completes on the first matching event.
 */
#include "game/missions/achievements/CountingAchievements.h"

#include "engine/core/ComponentType.h"
#include "game/combat/EntityManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"

ENGINE_REGISTER_COMPONENT(game::KillAchievement, "KillAchievement");
ENGINE_REGISTER_COMPONENT(game::DieAchievment, "DieAchievment");
ENGINE_REGISTER_COMPONENT(game::GetLevellAchievement, "GetLevellAchievement");
ENGINE_REGISTER_COMPONENT(game::GetStoreAchievement, "GetStoreAchievement");
ENGINE_REGISTER_COMPONENT(game::DrownTankAchievement, "DrownTankAchievement");

namespace game {

void KillAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 50); }

void KillAchievement::NpcKilledEvent(const glm::vec3&, Faction, HitEntity* victim, HitEntity* killer) {
    if (achiveParams.isDone || dynamic_cast<VehicleStatus*>(victim)) return;
    // The null test comes first so that a kill without a killer is not credited when Player() is
    // null too.
    if (!killer || killer != EntityManager::Instance().Player()) return;
    ++achiveParams.achiveCounter;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
}

void DieAchievment::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 20); }

void DieAchievment::PlayerDeadEvent(int32_t) {
    if (achiveParams.isDone) return;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
    else ++achiveParams.achiveCounter;
}

void GetLevellAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 20); }

// The level replaces the counter rather than adding to it, so a jump from 5 to 8 leaves 8.
void GetLevellAchievement::GetLevelEvent(int32_t level) {
    if (achiveParams.isDone) return;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
    else achiveParams.achiveCounter = level;
}

void GetStoreAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 10); }

void GetStoreAchievement::GetShopEvent() {
    if (achiveParams.isDone) return;
    // Counting comes before the check, so with a goal of 10 the tenth purchase completes it.
    ++achiveParams.achiveCounter;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
}

void DrownTankAchievement::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    if (!achiveParams.isDone && dynamic_cast<DrivableTank*>(vehicle)) AchievComplite();
}

}  // namespace game

#include "game/missions/tasks/MassacreTask.h"

#include "game/combat/EntityManager.h"
#include "game/missions/GameEventManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/player/factions/FactionsManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

MassacreTask::~MassacreTask() { Stop(); }

void MassacreTask::TaskStart() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerIsDefault()) return;
    StartDialog(DialogData);
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->MassacreTaskActive = true;
    Stop();
    kills = EntityManager::Instance().PlayerKillEvent.Add([this](HitEntity* enemy) { CheckForComplite(enemy); });
    listening = true;
}

void MassacreTask::CheckForComplite(HitEntity* enemy) {
    if (dynamic_cast<VehicleStatus*>(enemy)) return;
    if (++currVictimsCount < RequiredVictimsCount) return;
    GoForward();
    if (FactionsManager* factions = FactionsManager::InstanceOrNull())
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
    if (PlayerManager* players = PlayerManager::Instance())
        if (Human* hero = players->Hero())
            EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint(hero->GetTransform().Position(), ClearRadius);
}

void MassacreTask::Stop() {
    if (!listening) return;
    listening = false;
    EntityManager::Instance().PlayerKillEvent.Remove(kills);
}

void MassacreTask::Finished() {
    StartDialog(EndDialogData);
    Target.Reset();
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->MassacreTaskActive = false;
    currVictimsCount = 0;
    Stop();
}

void MassacreTask::Cancel() {
    Finished();
}

std::string MassacreTask::TaskStatus() const {
    return TaskText + "\nKilled  " + std::to_string(currVictimsCount) + "/" + std::to_string(RequiredVictimsCount);
}

}  // namespace game

#include "game/population/BaseNPC.h"

#include "engine/core/ComponentType.h"
#include "game/player/FactionsManager.h"
#include "game/player/HitEntity.h"
#include "game/population/BaseStatusNPC.h"

ENGINE_REGISTER_COMPONENT(game::BaseNPC, "BaseNPC");

namespace game {

void BaseNPC::OnAlarm(HitEntity* disturber) {
    BaseStatusNPC* status = StatusNpc.Get();
    if (!disturber || !status) return;
    // Without a relation table in the scene the alarm stands.
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions && factions->GetRelations(disturber->Faction, status->Faction) == Relations::Friendly) return;
    // Switching to the combat controller belongs to the NPC's behaviour controllers.
}

}  // namespace game

// The hub's kill counters: one rule for the four kinds of kill the analytics hear of.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/services/AdsManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

// Counts one kill: past the limit nothing changes; the debug line names the victim (none
// without one); the event goes out at the first kill and at every fifth.
void CountKill(int32_t& counter, const std::string& prefix, const std::string* victim) {
    if (counter >= GameManager::KillCountLimit) {
        engine::Log::Info("Limit exceeded");
        return;
    }
    ++counter;
    if (victim && GameManager::ShowDebugs) engine::Log::Info(prefix + *victim + std::to_string(counter));
    if (counter == 1) MyAdsScript::LogEvent(prefix + "1");
    else if (counter % 5 == 0) MyAdsScript::LogEvent(prefix + std::to_string(counter));
}

const std::string* NameOf(const engine::Component* c) { return c ? &c->Owner().Name() : nullptr; }

}  // namespace

void GameManager::NPCDeathByPlayer(HumanoidStatusNPC* npc) {
    const char* name = npc ? engine::EnumName(npc->Faction) : nullptr;
    const std::string faction = name ? name : npc ? std::to_string(int32_t(npc->Faction)) : "";
    CountKill(npDeath, "Total_NPC_Killed_", npc ? &faction : nullptr);
}

void GameManager::CarExplosedByPlayer(DrivableVehicle* vehicle) {
    CountKill(carExplosed, "Total_Vehicle_Destroyed_", vehicle ? &vehicle->carName : nullptr);
}

void GameManager::DinoKilledByPlayer(engine::Component* animal) {
    CountKill(dinoKilled, "Total_Dino_Destroyed_", NameOf(animal));
}

void GameManager::SharkKilledByPlayer(engine::Component* shark) {
    CountKill(sharkKilled, "Total_Shark_Destroyed_", NameOf(shark));
}

}  // namespace game

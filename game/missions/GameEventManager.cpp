#include "game/missions/GameEventManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::GameEventManager, "GameEventManager");

namespace game {

GameEventManager& GameEventManager::Instance() {
    GameEventManager* manager = instance.Live();
    if (!manager) throw std::runtime_error("GameEventManager is not initialized");
    return *manager;
}

IEvent* GameEventManager::EventOrLog() {
    if (GameEventManager* manager = instance.Live()) return manager->Event.get();
    engine::Log::Error("GameEventManager is not initialized");
    return nullptr;
}

void GameEventManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void GameEventManager::GameEvent::ByPass(const QwestAction& action) {
    GameEventManager& manager = Instance();
    const std::vector<Qwest*> snapshot = manager.ActiveQwests;
    for (Qwest* qwest : snapshot) {
        if (!qwest) {
            engine::Log::Error("GameEventManager: an empty entry in the running missions");
            continue;
        }
        if (manager.CurrentTimeQwest && manager.CurrentTimeQwest != qwest) continue;
        if (!qwest->currentTask) {
            engine::Log::Error("GameEventManager: the running mission \"" + qwest->Name + "\" has no current task");
            continue;
        }
        action(*qwest);
    }
}

void GameEventManager::GameEvent::ByByPass(const AchievementAction& action) {
    const std::vector<engine::Ref<Achievement>> snapshot = Instance().activeAchievements;
    for (const auto& ref : snapshot)
        if (Achievement* achievement = ref.Get()) action(*achievement);
}

void GameEventManager::GameEvent::NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                                                 HitEntity* killer) {
    ByPass([&](Qwest& q) { q.currentTask->NpcKilledEvent(position, npcFaction, victim, killer); });
    ByByPass([&](Achievement& a) { a.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::GetLevelEvent(int32_t level) {
    ByByPass([&](Achievement& a) { a.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](Qwest& q) { q.currentTask->GetIntoVehicleEvent(vehicle); });
    ByByPass([&](Achievement& a) { a.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](Qwest& q) { q.currentTask->GetOutVehicleEvent(vehicle); });
    ByByPass([&](Achievement& a) { a.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    ByByPass([&](Achievement& a) { a.VehicleDrawingEvent(vehicle); });
}

}  // namespace game

#include "game/missions/races/UiRaceManager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::UiRaceManager, "UiRaceManager");

namespace game {

UiRaceManager& UiRaceManager::Instance() {
    UiRaceManager* live = instance.Live();
    if (!live) throw std::runtime_error("UiRaceManager is not initialized");
    return *live;
}

void UiRaceManager::OnCreate() { instance.Reset(this); }

void UiRaceManager::AddItemToResultTable(std::shared_ptr<Racer> racer, bool isPlayer) {
    if (!racer) return;
    const int32_t place = int32_t(resultTable.size()) + 1;
    if (isPlayer) playerPosition = place;
    resultTable.push_back({std::move(racer), place, isPlayer});
}

void UiRaceManager::ClearResultTable() {
    resultTable.clear();
    playerPosition = 0;
}

}  // namespace game

#include "game/missions/races/RacePositionController.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::RacePositionController, "RacePositionController");

namespace game {

RacePositionController* RacePositionController::Instance() {
    if (RacePositionController* live = instance.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    RacePositionController* found = world ? world->FindObjectOfType<RacePositionController>() : nullptr;
    instance.Reset(found);
    return found;
}

void RacePositionController::AddItem(std::shared_ptr<Racer> racer, bool isPlayer) {
    if (!racer) return;
    if (isPlayer) playerRacer = racer;
    raceTable.push_back(std::move(racer));
}

int32_t RacePositionController::GetIndexOfItem(const Racer* racer) const {
    for (size_t i = 0; i < raceTable.size(); ++i)
        if (raceTable[i].get() == racer) return int32_t(i);
    return -1;
}

void RacePositionController::Clear() {
    raceTable.clear();
    playerRacer.reset();
}

void RacePositionController::SortTable(std::vector<std::shared_ptr<Racer>>& table) {
    // An insertion sort: racers level on lap, checkpoint and distance never swap, and the
    // table, nearly in order from the last frame, sorts in one pass without a buffer.
    for (size_t i = 1; i < table.size(); ++i)
        for (size_t j = i; j > 0 && table[j]->CompareTo(*table[j - 1]) < 0; --j) std::swap(table[j], table[j - 1]);
}

void RacePositionController::OnFrame() { SortTable(raceTable); }

}  // namespace game

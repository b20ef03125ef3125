#pragma once
// The standings of a street race: every racer, the player's among them, sorted each frame so
// that the one ahead comes first. The opponents' autopilots and the race's own progress keep
// the records up to date. Tied racers keep the order they had, so that a tie never
// flickers between frames.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/missions/races/Racer.h"

namespace game {

class RacePositionController : public engine::Component {
public:
    std::vector<std::shared_ptr<Racer>> raceTable;
    std::shared_ptr<Racer> playerRacer;

    // Looked up in the scene on first use and kept; null when the scene has none.
    static RacePositionController* Instance();

    // Appends the racer; the player's is remembered.
    void AddItem(std::shared_ptr<Racer> racer, bool isPlayer);
    // Its place in the standings from 0; -1 when it is not in them.
    int32_t GetIndexOfItem(const Racer* racer) const;
    Racer* GetPlayerRacer() const { return playerRacer.get(); }
    const std::vector<std::shared_ptr<Racer>>& GetRaceTable() const { return raceTable; }
    void Clear();
    // Ahead first; tied racers keep their order.
    static void SortTable(std::vector<std::shared_ptr<Racer>>& table);

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    static inline engine::Ref<RacePositionController> instance;
};

}  // namespace game

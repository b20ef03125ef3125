#pragma once
// The race screens' manager. For now it keeps the result table: the racers in the order they
// crossed the line, each with its place; the race views, the countdown and the table's rows
// on screen come with the street races.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/missions/races/Racer.h"

namespace game {

class UiRaceManager : public engine::Component {
public:
    struct Finisher {
        std::shared_ptr<Racer> racer;
        int32_t place = 0;
        bool isPlayer = false;
    };

    // Throws "UiRaceManager is not initialized" when the scene has none.
    static UiRaceManager& Instance();
    static UiRaceManager* InstanceOrNull() { return instance.Live(); }

    // The racer takes the next place in the result table.
    void AddItemToResultTable(std::shared_ptr<Racer> racer, bool isPlayer);
    const std::vector<Finisher>& ResultTable() const { return resultTable; }
    // The player's place, 0 until he has finished.
    int32_t PlayerPosition() const { return playerPosition; }
    void ClearResultTable();

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    static inline engine::Ref<UiRaceManager> instance;
    std::vector<Finisher> resultTable;
    int32_t playerPosition = 0;
};

}  // namespace game

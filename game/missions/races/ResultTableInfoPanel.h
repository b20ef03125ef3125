#pragma once
// The result table shown when a race is over: one row per racer in the order they crossed the
// line, each with its place and the driver's name. Every finish is announced with the place
// just taken and the player's place (0 until he is through), which is how the race's mission
// step knows whether it is lost.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/missions/races/Racer.h"

namespace game {

// One row of the result table.
class RaceItemView : public engine::Component {
public:
    engine::Ref<engine::Text> position;
    engine::Ref<engine::Text> racerName;

    void SetPosition(int32_t n);
    void SetRacerName(const std::string& name);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("position", &RaceItemView::position);
        v.Field("racerName", &RaceItemView::racerName);
    }
};

class ResultTableInfoPanel : public engine::Component {
public:
    struct Finisher {
        std::shared_ptr<Racer> racer;
        int32_t place = 0;
        bool isPlayer = false;
    };
    // (the place just taken, the player's place or 0)
    using RacerFinished = engine::Event<int32_t, int32_t>;
    static inline RacerFinished OnRacerFinished;

    // The row copied for each finisher (it waits switched off), and the rows' parent.
    engine::Ref<RaceItemView> raceItemViewPrefab;
    engine::Ref<engine::Transform> raceItemViewHolder;
    int32_t itemPosition = 0;
    int32_t playerPosition = 0;

    // The racer takes the next place: announced, and a row added.
    void AddRaceItem(std::shared_ptr<Racer> racer, bool isPlayer);
    // Both counters back to 0 and every row gone.
    void ClearResultTable();
    int32_t GetItemPosition() const { return itemPosition; }
    int32_t GetPlayerPosition() const { return playerPosition; }
    const std::vector<Finisher>& Finishers() const { return finishers; }
    // Whether the racer has a place already.
    bool Holds(const Racer* racer) const;

    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("raceItemViewPrefab", &ResultTableInfoPanel::raceItemViewPrefab);
        v.Field("raceItemViewHolder", &ResultTableInfoPanel::raceItemViewHolder);
    }

private:
    std::vector<Finisher> finishers;
    std::vector<engine::Ref<engine::SceneObject>> rows;
};

}  // namespace game

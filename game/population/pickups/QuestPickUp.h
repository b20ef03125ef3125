#pragma once
// A mission item placed by a mission step: taken, the message log names it and the game-event
// bus tells the running missions which item was picked up where, and for which step.

#include "game/missions/QwestPickupType.h"
#include "game/population/pickups/PickUp.h"
#include "game/runtime/IInitable.h"

namespace game {

class BaseTask;

class QuestPickUp : public PickUp, public IInitable {
public:
    // Height above the step's point at which the item is placed.
    static constexpr float QuestItemSpawnY = 1.f;

    QwestPickupType type = QwestPickupType::Phone;
    // The step that placed the item (owned by its mission); cleared when the item goes back
    // to the pool.
    BaseTask* RelatedTask = nullptr;

    void TakePickUp() override;
    void Init() override {}
    void DeInit() override { RelatedTask = nullptr; }

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("type", &QuestPickUp::type);
    }
};

}  // namespace game

#pragma once
// A step that asks the player to buy a catalogue item in the store. A one-off item he already
// owns moves the mission on at once; otherwise the step may first give him the money for it
// (once per run of the mission, however often the step starts) and the store points him to
// the item; the purchase moves the mission on.

#include <cstdint>

#include "engine/core/Object.h"
#include "game/missions/BaseTask.h"

namespace game {

class BuyGameItemTask : public BaseTask {
public:
    int32_t ItemID = 0;
    // Money (gems when InGems) given when the step starts; below 1: none.
    int32_t AddMoneyBeforeStartTask = 0;
    bool InGems = false;
    engine::Ref<GameItem> targetItem;

    void Init(Qwest* qwest) override;
    void TaskStart() override;
    void BuyItemEvent(GameItem* item) override;
    void Finished() override;
    void Cancel() override;
    const char* KindName() const override { return "BuyGameItemTask"; }

private:
    // The money was given in this run of the mission.
    bool moneyGiven = false;
};

}  // namespace game

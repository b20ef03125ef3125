/*
 * Looks up the item to buy, pays an optional advance, highlights the item in the store and then
 * waits for the purchase event. The purchase, Finished and Cancel each clear the highlights, so
 * they do not outlast the step.
 */
#include "game/missions/tasks/BuyGameItemTask.h"

#include "engine/platform/Log.h"
#include "game/missions/UniversalReward.h"
#include "game/missions/tasks/StoreHighlights.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/ShopManager.h"

namespace game {

void BuyGameItemTask::Init(Qwest* qwest) {
    BaseTask::Init(qwest);
    moneyGiven = false;
}

void BuyGameItemTask::TaskStart() {
    StartDialog(DialogData);
    ItemsManager* catalogue = ItemsManager::Instance();
    GameItem* item = catalogue ? catalogue->GetItem(ItemID) : nullptr;
    targetItem.Reset(item);
    if (!item) engine::Log::Warning("BuyGameItemTask: the catalogue has no item " + std::to_string(ItemID));
    if (item && item->ShopVariables.MaxAmount == 1 && ShopManager::BoughtAlredy(*item)) {
        GoForward();
        return;
    }
    if (AddMoneyBeforeStartTask >= 1 && !moneyGiven) {
        // Set before paying, so a restart of the step during the payment cannot pay twice.
        moneyGiven = true;
        UniversalReward::GiveMoney(AddMoneyBeforeStartTask, InGems);
    }
    // Read back through the reference, in case the item went away during the payment.
    if (GameItem* still = targetItem.Get()) HighlightStoreFor(*still);
}

void BuyGameItemTask::BuyItemEvent(GameItem* item) {
    // Buying any other item leaves the step waiting.
    if (!item || item->ID != ItemID) return;
    ClearStoreHighlights();
    GoForward();
}

void BuyGameItemTask::Finished() {
    ClearStoreHighlights();
    BaseTask::Finished();
}

void BuyGameItemTask::Cancel() {
    ClearStoreHighlights();
    BaseTask::Cancel();
}

}  // namespace game

#include "game/missions/tasks/StoreHighlights.h"

#include "game/shell/store/UIHighlightsManager.h"

namespace game {

void HighlightStoreFor(GameItem& item) {
    UIHighlightsManager* marks = UIHighlightsManager::Instance();
    if (!marks) return;
    marks->SetTargetItem(&item);
    // The target's switches may have run hooks that took the marks away.
    if ((marks = UIHighlightsManager::Instance())) marks->ActivateShopButtonsHighlights(true);
}

void ClearStoreHighlights() {
    UIHighlightsManager* marks = UIHighlightsManager::Instance();
    if (!marks) return;
    marks->ActivateShopButtonsHighlights(false);
    marks->SetTargetItem(nullptr);
    if ((marks = UIHighlightsManager::Instance())) marks->ActivateExitShopButtonsHighlights(true);
}

}  // namespace game

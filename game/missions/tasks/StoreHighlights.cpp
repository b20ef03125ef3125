#include "game/missions/tasks/StoreHighlights.h"

namespace game {

void HighlightStoreFor(GameItem& item) { (void)item; }

void ClearStoreHighlights() {}

}  // namespace game

#pragma once
// How a buy step guides the player through the store to the item it asks for: the store's
// buttons are pointed out with that item as the target, and the marks are taken off again once
// it is bought or the step ends. The store's highlights fill these in; without them in the
// scene both do nothing.

namespace game {

class GameItem;

// Targets `item` and switches the store-button highlights on.
void HighlightStoreFor(GameItem& item);
// Switches the store-button highlights off, clears the target and points at the store's exit.
void ClearStoreHighlights();

}  // namespace game

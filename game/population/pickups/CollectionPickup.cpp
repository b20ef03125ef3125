/*
 * Pays out a collection item when it is taken: the collections manager counts it first, then come
 * the message, the money and the sound, and the base pick-up finishes last. The calls in between
 * may destroy the item, so `self` is checked along the way.
 */
#include "game/population/pickups/CollectionPickup.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::CollectionPickup, "CollectionPickup");

namespace game {

void CollectionPickup::TakePickUp() {
    const engine::Ref<PickUp> self(this);
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) collections->ElementWasTaken(&Owner());
    // If counting the item destroyed it, CollectionReward can no longer be read, so no message or
    // money follows.
    if (!self) return;
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog())
        log->RegisterNewMessage(MessageType::Money, std::to_string(CollectionReward));
    if (PlayerInfoManager* values = PlayerInfoManager::Instance())
        values->ChangeInfoValue(PlayerInfoType::Money, CollectionReward, true);
    if (!self) return;
    if (collectionPickupSound) {
        const PlayerManager* players = PlayerManager::Instance();
        const Player* hero = players ? players->Player() : nullptr;
        PointSoundManager* sounds = PointSoundManager::Instance();
        // Played where the hero stands, not at the item.
        if (hero && sounds) sounds->PlaySoundAtPoint(hero->GetTransform().Position(), TypeOfSound::GetCollectionItem);
    }
    if (self) PickUp::TakePickUp();
}

}  // namespace game

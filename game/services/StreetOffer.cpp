#include "game/services/StreetOffer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"

namespace game {

GameManager* HubForStreetOffer(const engine::Collider& other) {
    GameManager* hub = GameManager::Instance();
    if (!hub || !other.Owner().CompareTag(PickUpSensorTag) || hub->playerIsDriving) return nullptr;
    return hub;
}

void WithdrawStreetOffer(const engine::Collider& other, const engine::SceneObject& opener) {
    GameManager* hub = HubForStreetOffer(other);
    const UniversalPopup* popup = hub ? hub->universalPopup.Get() : nullptr;
    if (!popup || popup->activePickupObj.Get() != &opener) return;
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

}  // namespace game

#include "game/services/HealtPack_Env.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::HealtPack_Env, "HealtPack_Env");

namespace game {

void HealtPack_Env::OnTriggerBegin(engine::Collider& other) {
    engine::Log::Info("Player " + other.Owner().Name());
    GameManager* hub = GameManager::Instance();
    if (!hub || !other.Owner().CompareTag(SensorTag) || hub->playerIsDriving) return;
    hub->HandleUniversalPopup(true, &Owner(), pickUp == PickUp::Health ? RewardType::Health : RewardType::Stamina);
}

void HealtPack_Env::OnTriggerEnd(engine::Collider& other) {
    GameManager* hub = GameManager::Instance();
    if (!hub || !other.Owner().CompareTag(SensorTag) || hub->playerIsDriving) return;
    // Only the offer this pack made goes: one opened meanwhile by something else (the revive
    // offer of a death beside the pack) stays.
    const UniversalPopup* popup = hub->universalPopup.Get();
    if (!popup || popup->activePickupObj.Get() != &Owner()) return;
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

}  // namespace game

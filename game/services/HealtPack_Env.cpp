/*
 * Entering and leaving both go through the shared street-offer helpers, with this pack's own
 * object naming the source, so that leaving withdraws the offer of this pack.
 */
#include "game/services/HealtPack_Env.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/services/StreetOffer.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::HealtPack_Env, "HealtPack_Env");

namespace game {

void HealtPack_Env::OnTriggerBegin(engine::Collider& other) {
    engine::Log::Info("Player " + other.Owner().Name());
    GameManager* hub = HubForStreetOffer(other);
    // Without a hub no offer is made, though the entry was already logged.
    if (!hub) return;
    hub->HandleUniversalPopup(true, &Owner(), pickUp == PickUp::Health ? RewardType::Health : RewardType::Stamina);
}

void HealtPack_Env::OnTriggerEnd(engine::Collider& other) { WithdrawStreetOffer(other, Owner()); }

}  // namespace game

/*
 * Chooses which weapon a street gun shows and offers it when the trigger is entered. The index
 * drawn in OnStart picks both the model in `guns` and its slot in `randomGunIds`, so the two lists
 * must keep the same order.
 */
#include "game/population/pickups/ActivateGun.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/services/StreetOffer.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::ActivateGun, "ActivateGun");

namespace game {

void ActivateGun::OnStart() {
    // A fixed slot needs no draw, and its models stay as the scene has them.
    if (gunId != 0) return;
    if (guns.empty()) {
        engine::Log::Error("Street gun " + Owner().Name() + " has neither a slot nor models; it offers nothing");
        return;
    }
    activateGun = engine::Random::Range(0, int(guns.size()));
    // Hiding a model may run its hooks: the list is read by index each time.
    for (size_t i = 0; i < guns.size(); ++i)
        if (engine::SceneObject* model = guns[i].Get()) model->SetActive(false);
    // Tested again because a hook run by the hiding above may have shortened the list.
    if (size_t(activateGun) < guns.size())
        if (engine::SceneObject* shown = guns[size_t(activateGun)].Get()) shown->SetActive(true);
}

int32_t ActivateGun::OfferedSlot() const {
    if (gunId != 0) return gunId;
    // Model 2 takes randomGunIds[2]; with only two slots listed it has none, and the result is -1.
    if (activateGun >= 0 && size_t(activateGun) < randomGunIds.size()) return randomGunIds[size_t(activateGun)];
    engine::Log::Error("Street gun " + Owner().Name() + ": model " + std::to_string(activateGun) +
                       " has no slot in randomGunIds; it offers nothing");
    return -1;
}

void ActivateGun::OnTriggerBegin(engine::Collider& other) {
    GameManager* hub = HubForStreetOffer(other);
    if (!hub) return;
    const int32_t slot = OfferedSlot();
    if (slot < 0) return;
    // Noted before the popup opens, so the slot is already there when the offer is handled.
    if (UniversalPopup* popup = hub->universalPopup.Get()) popup->lastPickUpGun = slot;
    hub->HandleUniversalPopup(true, &Owner(), RewardType::Weapon);
}

void ActivateGun::OnTriggerEnd(engine::Collider& other) { WithdrawStreetOffer(other, Owner()); }

}  // namespace game

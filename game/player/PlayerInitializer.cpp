/*
 * Completes the hero's component references and then starts those components in a fixed order. All
 * lookups are finished before the first start, and a component that was not found or has gone
 * since is passed over.
 */
#include "game/player/PlayerInitializer.h"

#include "engine/core/ComponentType.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"

ENGINE_REGISTER_COMPONENT(game::PlayerInitializer, "PlayerInitializer");

namespace game {

void PlayerInitializer::Initialaize() {
    // A reference that is already set is kept; only empty ones are looked up.
    if (!PlayerAm) PlayerAm.Reset(GetComponentInParent<AnimationController>());
    if (!PlayerWc) PlayerWc.Reset(GetComponentInParent<WeaponController>());
    if (!PlayerStatus) PlayerStatus.Reset(GetComponentInParent<Player>());
    if (!WaterSensor) {
        const AnimationController* locomotion = PlayerAm.Get();
        // The locomotion controller's own sensor comes first, so that both use the same one.
        SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
        WaterSensor.Reset(sensor ? sensor : GetComponentInChildren<SurfaceSensor>(true));
    }
    // Each step may destroy the hero: the next finds its component gone.
    if (AnimationController* locomotion = PlayerAm.Live()) locomotion->Initialization();
    if (WeaponController* weapons = PlayerWc.Live()) weapons->Initialization();
    if (Player* player = PlayerStatus.Live()) player->Initialization(true);
    if (SurfaceSensor* sensor = WaterSensor.Live()) sensor->Init();
}

}  // namespace game

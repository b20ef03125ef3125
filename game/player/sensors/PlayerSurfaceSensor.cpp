/*
 * Runs the shared surface check for the hero on each physics step, then acts on its result. A
 * seated hero is tested for drowning, and the water height goes to the tint while water is below
 * or around him.
 */
#include "game/player/sensors/PlayerSurfaceSensor.h"

#include "engine/core/ComponentType.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/runtime/UnderwaterEffect.h"

ENGINE_REGISTER_COMPONENT(game::PlayerSurfaceSensor, "PlayerSurfaceSensor");

namespace game {

void PlayerSurfaceSensor::OnCreate() {
    SurfaceSensor::OnCreate();
    groundHeight = defaultSurfaceHeight;
    underwaterEffect.Reset(UnderwaterEffect::Instance());
}

void PlayerSurfaceSensor::Init() {
    CheckSurface();
    if (!player) return;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        // The handler holds a reference that it tests on each call, so it does nothing once the
        // sensor is gone.
        const engine::Ref<PlayerSurfaceSensor> self(this);
        dieManager->PlayerResurrectEvent = [self](float time) {
            if (PlayerSurfaceSensor* sensor = self.Live()) sensor->OnResurrect(time);
        };
    }
}

void PlayerSurfaceSensor::OnResurrect(float resurrectionTime) { (void)resurrectionTime; }

void PlayerSurfaceSensor::OnPhysicsStep() {
    const engine::Ref<PlayerSurfaceSensor> self(this);
    CheckSurface();
    if (Player* hero = player.Live(); hero && hero->IsSeated()) hero->CheckDrowning();
    // The drowning check may have destroyed this sensor, so no member is touched before this test.
    if (!self.Live()) return;
    if (UnderwaterEffect* tint = underwaterEffect.Live(); tint && (AboveWater() || InWater()))
        tint->SetDepth(waterHeight);
}

}  // namespace game

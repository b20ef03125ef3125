/*
 * Keeps the water state fresh on every physics step, but judges drowning and the splash effect
 * only when the slower timed callback fires. That callback compares the entity's height with the
 * water height held by the base class. Until Init has supplied an entity, it does nothing.
 */
#include "game/player/sensors/CharacterWaterSensor.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/body/HitEntity.h"

ENGINE_REGISTER_COMPONENT(game::CharacterWaterSensor, "CharacterWaterSensor");

namespace game {

void CharacterWaterSensor::OnCreate() {
    WaterSensor::OnCreate();
    slowUpdateProc.emplace([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(HitEntity* hitEntity) {
    CheckSurface();
    currentHitEntity.Reset(hitEntity);
}

void CharacterWaterSensor::OnPhysicsStep() {
    CheckSurface();
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::SlowUpdate() {
    HitEntity* entity = currentHitEntity.Live();
    if (!entity) return;
    const float height = entity->GetTransform().Position().y;
    // With the default depth of 1.6 and water at 10, a body at 9 is out of danger, while one at 8
    // drowns and is handed the height 8.4.
    if (height + DepthForDrowning > waterHeight)
        entity->IsInWater = false;
    else
        entity->Drowning(waterHeight - DepthForDrowning, 1.f);
    // The drowning call may have destroyed anything; the effect is looked up again.
    engine::ParticleSystem* effect = WaterEffect.Live();
    HitEntity* still = currentHitEntity.Live();
    if (!effect || !still) return;
    // The 0.2 margin keeps the splash off for feet that barely touch the surface.
    const bool running = still->GetTransform().Position().y + 0.2f <= waterHeight;
    effect->EmissionEnabled = running;
    if (running) {
        const glm::vec3 at = GetTransform().Position();
        effect->GetTransform().SetPosition({at.x, waterHeight, at.z});
    }
}

}  // namespace game

/*
 * Plays blood at a hit point, either with the effect's own emitters or with a random template
 * borrowed from the pool. OnCreate gathers the emitters and publishes the instance, so it has to
 * run before Emit is of use.
 */
#include "game/combat/BloodHitEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::BloodHitEffect, "BloodHitEffect");

namespace game {

void BloodHitEffect::OnCreate() {
    GatherEmitters();
    instance.Reset(this);
}

void BloodHitEffect::Emit(const glm::vec3& position) {
    // The lowest quality level shows no blood at all.
    if (QualityManager::QualityLvl() == QualityLvls::Low) return;
    GetTransform().SetPosition(position);
    if (BloodSFXPrefabs.empty()) {
        PlayEmitters();
        return;
    }
    engine::SceneObject* prefab = BloodSFXPrefabs[size_t(engine::Random::Range(0, int(BloodSFXPrefabs.size())))].Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return;
    // glm::quat takes w first, so this is no rotation. The delayed return is booked at once, so
    // nobody has to keep track of the template.
    if (engine::SceneObject* blood = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f)))
        pool->ReturnToPoolWithDelay(blood, BloodTemplateLifeTime);
}

}  // namespace game

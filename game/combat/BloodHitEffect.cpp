#include "game/combat/BloodHitEffect.h"

#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::BloodHitEffect, "BloodHitEffect");

namespace game {

namespace {
PoolManager* LivePoolManager() {
    try {
        return &PoolManager::Instance();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}
}  // namespace

void BloodHitEffect::OnCreate() {
    GatherEmitters();
    instance.Reset(this);
}

void BloodHitEffect::Emit(const glm::vec3& position) {
    if (QualityManager::QualityLvl() == QualityLvls::Low) return;
    GetTransform().SetPosition(position);
    if (BloodSFXPrefabs.empty()) {
        PlayEmitters();
        return;
    }
    engine::SceneObject* prefab = BloodSFXPrefabs[size_t(engine::Random::Range(0, int(BloodSFXPrefabs.size())))].Get();
    PoolManager* pool = LivePoolManager();
    if (!prefab || !pool) return;
    if (engine::SceneObject* blood = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f)))
        pool->ReturnToPoolWithDelay(blood, BloodTemplateLifeTime);
}

}  // namespace game

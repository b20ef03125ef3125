/*
 * Serves the scene-wide effects in two ways: replaying particle systems gathered beforehand, or
 * issuing a pooled template for a limited time. No state is kept here; the emitter list belongs to
 * the caller.
 */
#include "game/combat/sfx/Emitters.h"

#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/runtime/PoolManager.h"

namespace game {

void GatherEmitters(engine::Component& effect, EmitterList& emitters) {
    try {
        // Emptied first, so gathering again does not list a system twice.
        emitters.clear();
        for (engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>()) emitters.emplace_back(p);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void PlayEmitters(const EmitterList& emitters) {
    for (const auto& emitter : emitters)
        if (engine::ParticleSystem* p = emitter.Get()) p->Play(false);
}

void PlaceRandomTemplate(const std::vector<engine::TemplateRef>& templates, const glm::vec3& position, float seconds) {
    if (templates.empty()) return;
    engine::SceneObject* prefab = templates[size_t(engine::Random::Range(0, int(templates.size())))].Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return;
    // The return is scheduled at the moment of issue, so the caller has no copy to keep track of.
    if (engine::SceneObject* copy = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f)))
        pool->ReturnToPoolWithDelay(copy, seconds);
}

}  // namespace game

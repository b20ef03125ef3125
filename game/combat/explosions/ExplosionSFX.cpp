/*
 * Gives a blast its sound and its visual at a point. The short Emit forwards to the long one,
 * which plays the sound first and then either moves and plays the emitters collected at creation
 * or borrows a timed copy of the given prefab from the pool.
 */
#include "game/combat/explosions/ExplosionSFX.h"

#include <exception>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/fx/ParticleList.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/PointSoundManager.h"

ENGINE_REGISTER_COMPONENT(game::ExplosionSFX, "ExplosionSFX");

namespace game {

void ExplosionSFX::OnCreate() {
    // The component created last becomes the shared instance.
    instance.Reset(this);
    try {
        emmiters.clear();
        for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>()) emmiters.emplace_back(p);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void ExplosionSFX::Emit(const glm::vec3& position, engine::SceneObject* prefab) {
    Emit(position, prefab, nullptr, 1.f);
}

void ExplosionSFX::Emit(const glm::vec3& position, engine::SceneObject* prefab,
                        const engine::AudioClipHandle& customSound, float customVolume) {
    const engine::Ref<ExplosionSFX> self(this);
    ExplosionPrefab.Reset(prefab);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        // customVolume counts only with a custom clip; the stock explosion sound is played without
        // it.
        if (customSound)
            sounds->PlaySoundAtPoint(position, customSound, customVolume);
        else
            sounds->PlaySoundAtPoint(position, TypeOfSound::Explosion);
    }
    if (!self) return;

    if (!prefab) {
        // Moved before playing, so the particles start at the blast.
        GetTransform().SetPosition(position);
        PlayAll(emmiters);
        return;
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return;
    // The pool takes the copy back after PrefabDestructTime, so callers have nothing to release.
    if (engine::SceneObject* copy = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f)))
        pool->ReturnToPoolWithDelay(copy, PrefabDestructTime);
}

}  // namespace game

#include "game/combat/BaseHitEffect.h"

#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace game {

void BaseHitEffect::GatherEmitters() {
    try {
        emmiters.clear();
        for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>()) emmiters.emplace_back(p);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void BaseHitEffect::PlayEmitters() {
    // Every system is in the list, so each is played on its own.
    for (const auto& emitter : emmiters)
        if (engine::ParticleSystem* p = emitter.Get()) p->Play(false);
}

}  // namespace game

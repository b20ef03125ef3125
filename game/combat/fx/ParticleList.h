#pragma once
// Lists of particle systems that visuals play and stop together, each system on its own (a
// child that matters is listed itself). The walks go over a copy: switching particles may run
// hooks that change the list.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using ParticleList = std::vector<engine::Ref<engine::ParticleSystem>>;

inline void PlayAll(ParticleList systems) {
    for (const auto& entry : systems)
        if (engine::ParticleSystem* p = entry.Get()) p->Play(false);
}

inline void StopAll(ParticleList systems,
                    engine::ParticleStopBehavior behavior = engine::ParticleStopBehavior::StopEmitting) {
    for (const auto& entry : systems)
        if (engine::ParticleSystem* p = entry.Get()) p->Stop(false, behavior);
}

}  // namespace game

#pragma once
// Base of the scene-wide hit effects: one instance per kind, moved to where a hit lands and
// replayed there.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/sfx/Emitters.h"

namespace game {

class BaseHitEffect : public engine::Component {
public:
    // The particle systems of the effect's own object and its children, gathered at creation.
    EmitterList emmiters;

    void OnCreate() override = 0;
    virtual void Emit(const glm::vec3& position) = 0;

protected:
    // Gathers the emitters; a failure is logged and leaves the list as far as it got.
    void GatherEmitters();
    void PlayEmitters();
};

}  // namespace game

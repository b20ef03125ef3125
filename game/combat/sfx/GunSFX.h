#pragma once
// A muzzle effect: the particles that burst from a gun's muzzle on a shot. One per kind of
// shot lives in the scene under the weapon manager and is moved to whichever muzzle fires.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/combat/sfx/Emitters.h"

namespace game {

class GunSFX : public engine::Component {
public:
    // The particle systems of the effect's object and its children, gathered at creation.
    EmitterList emmiters;

    void OnCreate() override;
    // Moves the effect to the position, turns it along the direction and plays it.
    void Emit(const glm::vec3& position, const glm::vec3& direction);
};

}  // namespace game

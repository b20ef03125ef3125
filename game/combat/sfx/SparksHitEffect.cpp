/*
 * Registers itself as the scene's sparks instance on creation, then serves a hit by moving to the
 * point and playing its emitters.
 */
#include "game/combat/sfx/SparksHitEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(game::SparksHitEffect, "SparksHitEffect");

namespace game {

void SparksHitEffect::OnCreate() {
    GatherEmitters();
    instance.Reset(this);
}

void SparksHitEffect::Emit(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    PlayEmitters();
}

}  // namespace game

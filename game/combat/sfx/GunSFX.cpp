/*
 * Bursts a muzzle effect by moving the whole object to the requested point, turning it along the
 * shot and playing the emitters gathered at creation.
 */
#include "game/combat/sfx/GunSFX.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(game::GunSFX, "GunSFX");

namespace game {

void GunSFX::OnCreate() { GatherEmitters(*this, emmiters); }

void GunSFX::Emit(const glm::vec3& position, const glm::vec3& direction) {
    engine::Transform& t = GetTransform();
    t.SetPosition(position);
    t.SetForward(direction);  // a zero direction keeps the last heading
    PlayEmitters(emmiters);
}

}  // namespace game

/*
 * Moves the effect to the requested point, then replays its own emitters or issues a random pooled
 * template there.
 */
#include "game/combat/sfx/BloodSFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::BloodSFX, "BloodSFX");

namespace game {

void BloodSFX::Emit(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (BloodSFXPrefabs.empty()) PlayEmitters(emmiters);
    else PlaceRandomTemplate(BloodSFXPrefabs, position, BloodTemplateLifeTime);
}

}  // namespace game

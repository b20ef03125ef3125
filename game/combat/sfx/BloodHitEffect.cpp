/*
 * Places blood at a hit, either from the effect's own emitters or as a random pooled template.
 */
#include "game/combat/sfx/BloodHitEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::BloodHitEffect, "BloodHitEffect");

namespace game {

void BloodHitEffect::OnCreate() {
    GatherEmitters();
    instance.Reset(this);
}

void BloodHitEffect::Emit(const glm::vec3& position) {
    // Leaves before the move, so at low quality the effect also stays where it was.
    if (QualityManager::QualityLvl() == QualityLvls::Low) return;
    GetTransform().SetPosition(position);
    if (BloodSFXPrefabs.empty()) PlayEmitters();
    else PlaceRandomTemplate(BloodSFXPrefabs, position, BloodTemplateLifeTime);
}

}  // namespace game

/*
 * Sends a hit on a limb to the entity the limb stands for, and lets other code look that entity
 * up.
 */
#include "game/population/BodyPartDamageReciever.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::BodyPartDamageReciever, "BodyPartDamageReciever");

namespace game {

HitEntity* EntityStoodFor(HitEntity* entity) {
    // A part whose RerouteEntity is unset yields null rather than the part itself, so callers must
    // check.
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(entity)) return part->RerouteEntity.Get();
    return entity;
}

void BodyPartDamageReciever::OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                                   const glm::vec3& hitVector, float defenceReduction) {
    HitEntity* entity = RerouteEntity.Get();
    if (!entity) return;
    // With DamageCounter 2, a hit of 10 arrives as 20, a melee hit of 10 stays 10.
    const float factor = damageType == DamageType::MeleeHit ? 1.f : DamageCounter;
    entity->OnHit(damageType, owner, damage * factor, hitPos, hitVector, defenceReduction);
}

}  // namespace game

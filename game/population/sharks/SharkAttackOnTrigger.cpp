/*
 * Turns a touch of the bite volume into one hit of custom damage on the hero; a hero who is
 * driving is passed over.
 */
#include "game/population/sharks/SharkAttackOnTrigger.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/player/body/HitEntity.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::SharkAttackOnTrigger, "SharkAttackOnTrigger");

namespace game {

void SharkAttackOnTrigger::OnTriggerBegin(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    const GameManager* hub = GameManager::Instance();
    // Without a hub the bite still lands, since only a hub that reports driving stops it.
    if (hub && hub->playerIsDriving) return;
    DamagePlayer(other);
}

void SharkAttackOnTrigger::DamagePlayer(engine::Collider& other) {
    if (HitEntity* health = other.Owner().GetComponent<HitEntity>()) health->OnHitCustom(damageAmount);
}

}  // namespace game

#include "game/population/RagdollStatus.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/combat/EntityManager.h"
#include "game/player/RagdollWakeUper.h"

ENGINE_REGISTER_COMPONENT(game::RagdollStatus, "RagdollStatus");

namespace game {

void RagdollStatus::Init(float maxHp, float currentHp, const game::Defence& newDefence, engine::SceneObject* root,
                         game::Faction newFaction) {
    // A pooled status may have died in an earlier life.
    Dead = false;
    Health.Setup(currentHp, maxHp);
    Defence = newDefence;
    Faction = newFaction;
    rootObject.Reset(root);
    wakeUper.Reset(GetComponent<RagdollWakeUper>());
    EntityManager::Instance().RegisterLivingRagdoll(*this);
}

void RagdollStatus::DeInit() { EntityManager::Instance().UnregisterRagdoll(*this); }

}  // namespace game

#include "game/player/PlayerDieManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"

ENGINE_REGISTER_COMPONENT(game::PlayerDieManager, "PlayerDieManager");

namespace game {

PlayerDieManager* PlayerDieManager::Instance() { return FindSceneInstance(instance); }

void PlayerDieManager::OnCreate() { instance.Reset(this); }

engine::SceneObject* PlayerDieManager::GetSpecificRagdoll(DamageType type) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == type) return changer.ChangedRagdoll.Get();
    return nullptr;
}

}  // namespace game

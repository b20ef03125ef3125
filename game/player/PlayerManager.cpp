#include "game/player/PlayerManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"
#include "engine/physics/Physics.h"
#include "game/combat/EntityManager.h"
#include "game/player/Human.h"

ENGINE_REGISTER_COMPONENT(game::PlayerManager, "PlayerManager");

namespace game {

PlayerManager* PlayerManager::Instance() { return FindSceneInstance(instance); }

void PlayerManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

Human* PlayerManager::Player() const { return dynamic_cast<Human*>(EntityManager::Instance().Player()); }

engine::SceneObject* PlayerManager::PlayerRagdoll() {
    Human* hero = Player();
    engine::SceneObject* made = playerRagdollInstance.Live();
    if (made && ragdollOwner.Get() == hero) return made;
    engine::SceneObject* ragdollTemplate = hero ? hero->Ragdoll.Get() : nullptr;
    if (!ragdollTemplate) return made;
    engine::SceneObject& ragdoll = Owner().GetWorld().Instantiate(*ragdollTemplate);
    ragdoll.SetActive(false);
    playerRagdollInstance.Reset(&ragdoll);
    ragdollOwner.Reset(hero);
    return &ragdoll;
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target, float maxDistance) const {
    const Human* hero = Player();
    if (!hero || !target) return true;
    const glm::vec3 from = hero->GetTransform().Position() + hero->NPCShootVectorOffset();
    const glm::vec3 to = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const float distance = glm::distance(from, to);
    if (!(distance > 0.f)) return true;
    return !engine::Physics::Raycast(from, (to - from) / distance, nullptr, std::min(distance, maxDistance),
                                     PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const engine::Transform* target) const {
    const Human* hero = Player();
    if (!hero || !target) return true;
    const glm::vec3 from = hero->GetTransform().Position();
    const glm::vec3 to = target->Position();
    const float distance = glm::distance(from, to);
    if (!(distance > 0.f)) return true;
    return !engine::Physics::Raycast(from, (to - from) / distance, nullptr, distance, PlayerSignlineMask);
}

}  // namespace game

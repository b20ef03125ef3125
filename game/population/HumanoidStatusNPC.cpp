#include "game/population/HumanoidStatusNPC.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "game/player/body/Human.h"

ENGINE_REGISTER_COMPONENT(game::HumanoidStatusNPC, "HumanoidStatusNPC");

namespace game {

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initedRagdoll) {
    (void)canWakeUp;
    initedRagdoll = nullptr;
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector) {
    engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    if (!ragdoll) return;
    if (engine::Transform* hips = Human::GetHipsTransform(ragdoll))
        if (engine::Body* body = hips->Owner().GetComponent<engine::Body>())
            body->AddForce(forceVector, engine::ForceMode::Impulse);
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const { return nullptr; }

}  // namespace game

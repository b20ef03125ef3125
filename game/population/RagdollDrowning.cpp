/*
 * On each physics step, pulls the hips body to the water level by a force and a direct shift of
 * its position, while holding down its sideways speed and its turning about the vertical axis.
 * Nothing happens before Init, and the sight test comes first, so a ragdoll just sent to the pool
 * is not moved any more.
 */
#include "game/population/RagdollDrowning.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RagdollDrowning, "RagdollDrowning");

namespace game {

void RagdollDrowning::Init(engine::Body* hipsBody, float waterHeight) {
    isInit = true;
    waterHight = waterHeight;
    hips.Reset(hipsBody);
    if (hipsBody) hipsBody->SetVelocity(glm::vec3(0.f));
}

void RagdollDrowning::OnPhysicsStep() {
    if (!isInit) return;
    const PlayerManager* players = PlayerManager::Instance();
    if (players && !players->OnPlayerSignline(&GetTransform())) {
        // Out of the hero's sight the body goes back to the pool.
        engine::SceneObject& ragdoll = GetTransform().Root()->Owner();
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&ragdoll);
        return;
    }
    engine::Body* body = hips.Get();
    if (!body) return;
    const glm::vec3 position = body->GetTransform().Position();
    // The force grows with the distance: 0.5 below the surface it is 550 upwards, and above the
    // surface it turns downwards.
    body->AddForce(glm::vec3(0.f, FloatingForсe * (waterHight - position.y), 0.f));
    glm::vec3 velocity = body->Velocity();
    velocity.x = std::clamp(velocity.x, -ClampVelocity, ClampVelocity);
    velocity.z = std::clamp(velocity.z, -ClampVelocity, ClampVelocity);
    body->SetVelocity(velocity);
    glm::vec3 spin = body->AngularVelocity();
    spin.y = 0.f;
    body->SetAngularVelocity(spin);
    // The part of the gap closed in this step: a step of 0.02 s closes 2% of it. The limit of 1
    // keeps a long step from overshooting the surface.
    const float t = std::clamp(float(engine::Time::DeltaTime()), 0.f, 1.f);
    body->GetTransform().SetPosition(glm::vec3(position.x, position.y + (waterHight - position.y) * t, position.z));
}

}  // namespace game

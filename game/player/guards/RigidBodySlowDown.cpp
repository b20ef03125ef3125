/*
 * OnStart records the distance to the parent, and each frame OnFrame first matches the velocity to
 * the main body's and then enforces the leash; either part is skipped when its reference is
 * missing.
 */
#include "game/player/guards/RigidBodySlowDown.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"

ENGINE_REGISTER_COMPONENT(game::RigidBodySlowDown, "RigidBodySlowDown");

namespace game {

void RigidBodySlowDown::OnStart() {
    rigidbody.Reset(GetComponent<engine::Body>());
    parrantTransform.Reset(GetTransform().Parent());
    if (const engine::Transform* parent = parrantTransform.Get())
        StartDistanceToParant = glm::distance(GetTransform().Position(), parent->Position());
}

void RigidBodySlowDown::OnFrame() {
    engine::Body* body = rigidbody.Live();
    if (!body) return;
    if (const engine::Body* main = MainRigidbody.Live()) {
        const glm::vec3 mainVelocity = main->Velocity();
        // The vectors are compared, not the speeds: 2 one way against 2 the other differs by 4,
        // above the default limit of 3.
        if (glm::distance(body->Velocity(), mainVelocity) > MaxSpeed) body->SetVelocity(mainVelocity);
    }
    const engine::Transform* parent = parrantTransform.Live();
    if (!parent) return;
    const glm::vec3 from = parent->Position();
    const glm::vec3 away = GetTransform().Position() - from;
    distanceToParrant = glm::length(away);
    // A start distance of 2 allows up to 3; at 3.5 the body is put back at 2.
    if (!(distanceToParrant > LeashFactor * StartDistanceToParant)) return;
    body->Sleep();
    GetTransform().SetPosition(from + away / distanceToParrant * StartDistanceToParant);
    body->WakeUp();
}

}  // namespace game

/*
 * Turns the driving axes into a yaw and a level velocity for the animal's body each physics step,
 * and stops it when disabled.
 */
#include "game/vehicles/rides/AnimalRideInput.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "game/input/Controls.h"

ENGINE_REGISTER_COMPONENT(game::AnimalRideInput, "AnimalRideInput");

namespace game {

void AnimalRideInput::OnPhysicsStep() {
    engine::Body* body = GetComponent<engine::Body>();
    if (!body || body->IsKinematic()) return;
    const float dt = engine::Time::FixedDeltaTime();
    const float forward = std::clamp(Controls::GetAxis("Vertical"), -1.f, 1.f);
    const float turn = std::clamp(Controls::GetAxis("Horizontal"), -1.f, 1.f);
    // At full turn, 90 degrees a second and a 0.02 s step this is 1.8 degrees; backing up flips
    // the sign.
    const float yaw = glm::radians(turn * TurnSpeed * dt * (forward < 0.f ? -1.f : 1.f));
    const glm::quat rotation = glm::normalize(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)) * body->Rotation());
    if (yaw != 0.f) body->MoveRotation(rotation);
    // Uses the rotation just computed, so the walk follows the new heading within the same step.
    const glm::vec3 along = rotation * glm::vec3(0.f, 0.f, 1.f) * (forward * Speed);
    // The vertical speed is kept, or gravity would be cancelled each step.
    body->SetVelocity({along.x, body->Velocity().y, along.z});
}

void AnimalRideInput::OnDisable() {
    engine::Body* body = GetComponent<engine::Body>();
    if (body && !body->IsKinematic()) body->SetVelocity({0.f, body->Velocity().y, 0.f});
}

}  // namespace game

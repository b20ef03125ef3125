/*
 * Turns stick input into a world-space move direction relative to the camera, and ends any walk to
 * a vehicle.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/player/Player.h"

namespace game {

void Player::MoveOnFoot(glm::vec2 moveInput) {
    if (const engine::Transform* camera = cam.Get()) {
        glm::vec3 forward = camera->Forward();
        if (!IsFlying()) {
            // On the ground the camera's tilt is removed, so looking down doesn't slow the hero; a
            // camera looking straight down gives a zero forward instead of a division by zero. In
            // flight the tilt stays, so he can climb.
            forward.y = 0.f;
            const float length = glm::length(forward);
            forward = length < 0.00001f ? glm::vec3(0.f) : forward / length;
        }
        camForward = forward;
        move = moveInput.y * camForward + moveInput.x * camera->Right();
    } else {
        // Without a camera the stick is read in the world's axes.
        camForward = glm::vec3(0.f, 0.f, 1.f);
        move = glm::vec3(moveInput.x, 0.f, moveInput.y);
    }
    MoveToCarTimer = 0.f;
    if (engine::NavMeshAgent* navigation = agent.Live()) navigation->SetEnabled(false);
}

}  // namespace game

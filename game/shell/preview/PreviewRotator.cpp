/*
 * Turns a list of nodes by one shared speed each frame. OnStart keeps every node's starting turn,
 * OnFrame picks the speed and applies it, and ResetRotators puts the kept turns back.
 * RotatableTransforms must keep its order after OnStart, since the two lists are matched by index
 * alone.
 */
#include "game/shell/preview/PreviewRotator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

ENGINE_REGISTER_COMPONENT(game::PreviewRotator, "PreviewRotator");

namespace game {

void PreviewRotator::OnStart() {
    defaultRotations.clear();
    // A missing node gets the identity turn, so that later indices still line up.
    for (const engine::Ref<engine::Transform>& node : RotatableTransforms)
        defaultRotations.push_back(node.Get() ? node->LocalRotation() : glm::quat(1.f, 0.f, 0.f, 0.f));
}

void PreviewRotator::OnFrame() {
    // The swipe only: the on-screen controls' axis, not the keys.
    const engine::VirtualInput& controls = engine::InputSystem::Of(Owner().GetWorld()).Virtual();
    drug = controls.AxisExists(SwipeAxis) ? -controls.GetAxis(SwipeAxis) : 0.f;
    if (drug != 0.f) {
        // An axis of 0.5 makes drug -0.5 and the speed -150. The ease starts from there: at x =
        // 0.5 the speed is -74.95.
        startRotationSpeed = rotationSpeed = drug * SwipeSpeed;
        x = 0.f;
    } else if (rotationSpeed != normalRotationSpeed) {
        x += EaseStep;
        rotationSpeed = startRotationSpeed + (normalRotationSpeed - startRotationSpeed) * std::min(x, 1.f);
    }
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed), glm::vec3(0.f, 1.f, 0.f));
    for (const engine::Ref<engine::Transform>& each : RotatableTransforms)
        if (engine::Transform* node = each.Get()) node->SetLocalRotation(node->LocalRotation() * turn);
}

void PreviewRotator::ResetRotators() {
    // At the idle speed OnFrame skips the ease, so a swipe still fading out ends here.
    rotationSpeed = normalRotationSpeed;
    for (size_t i = 0; i < RotatableTransforms.size() && i < defaultRotations.size(); ++i)
        if (engine::Transform* node = RotatableTransforms[i].Get()) node->SetLocalRotation(defaultRotations[i]);
}

}  // namespace game

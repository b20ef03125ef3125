/*
 * Keeps a wheel's model on its collider and lets the collider's radius follow ground contact.
 * OnCreate fills empty references and records the start radius, from which the upper limit is
 * derived. OnFrame copies the pose to the model, while OnPhysicsStep drives a slow updater that
 * calls AdaptRadius.
 */
#include "game/vehicles/car/SimpleWheelController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"

namespace game {

void SimpleWheelController::OnCreate() {
    if (!Wheel.Get()) Wheel.Reset(GetComponent<engine::WheelCollider>());
    if (!WheelModel.Get() && GetTransform().ChildCount() > 0) WheelModel.Reset(GetTransform().Children().front());
    if (const engine::WheelCollider* wheel = Wheel.Get()) startWheelRadius = wheel->Radius();
    // A start radius of 0.4 gives a limit of 0.6. This has to follow the line above, since it is
    // computed once from the radius read there.
    maxWheelRadius = 1.5f * startWheelRadius;
    slowUpdate.emplace([this] { AdaptRadius(); }, RadiusCheckPeriod);
}

void SimpleWheelController::OnFrame() {
    const engine::WheelCollider* wheel = Wheel.Get();
    engine::Transform* model = WheelModel.Get();
    if (!wheel || !model) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    if (IsBikeWheel) {
        if (const engine::Transform* point = WheelPoint.Get()) {
            const glm::vec3 at = point->Position();
            position = glm::vec3(at.x, position.y, at.z);
        }
    }
    model->SetPosition(position);
    model->SetRotation(rotation);
}

void SimpleWheelController::OnPhysicsStep() {
    if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

// The min and max make the radius land exactly on its limit instead of overshooting it, so
// repeated calls settle there and stop writing to the collider.
void SimpleWheelController::AdaptRadius() {
    engine::WheelCollider* wheel = Wheel.Get();
    if (!wheel) return;
    const float dt = engine::Time::FixedDeltaTime();
    const float radius = wheel->Radius();
    if (wheel->IsGrounded()) {
        if (radius > startWheelRadius) wheel->SetRadius(std::max(startWheelRadius, radius - 2.f * dt));
    } else if (radius < maxWheelRadius) {
        wheel->SetRadius(std::min(maxWheelRadius, radius + dt));
    }
}

void SimpleWheelController::ResetWheelCollider() {
    if (engine::WheelCollider* wheel = Wheel.Get()) wheel->SetRadius(startWheelRadius);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::SimpleWheelController, "SimpleWheelController");

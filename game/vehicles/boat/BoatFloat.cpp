/*
 * Floats the hull on one damped spring per float point, then applies water drag and, for a boat
 * with a controller, thrust and turning. The wet share of the points scales drag, thrust and
 * turning alike, so they fade together as the hull leaves the water.
 */
#include "game/vehicles/boat/BoatFloat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/input/Controls.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::BoatFloat, "BoatFloat");

namespace game {

void BoatFloat::OnPhysicsStep() {
    // Cleared before the early returns, so Afloat() reads 0 on a step without water forces.
    afloat = 0.f;
    engine::Body* body = GetComponent<engine::Body>();
    DrivableVehicle* vehicle = GetComponent<DrivableVehicle>();
    const game::WaterSensor* sensor = vehicle ? vehicle->WaterSensor.Get() : nullptr;
    if (!body || body->IsKinematic() || !sensor || sensor->waterTriggersCount <= 0 || floatPoints.empty()) return;
    const float surface = sensor->CurrWaterSurfaceHeight();
    const engine::Transform& t = GetTransform();
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(Owner().GetWorld());
    const float g = physics ? std::abs(physics->Gravity().y) : 9.81f;
    // Per point: a spring that holds its share of the weight at the draft, damped.
    const float share = body->Mass() / float(floatPoints.size());
    // At a depth equal to the draft the spring carries exactly its share: 1000 kg on four points
    // is 250 kg each, about 2450 N. The floor of 0.01 avoids a division by zero.
    const float stiffness = share * g / std::max(draft, 0.01f);
    const float damping = 2.f * bobDamping * std::sqrt(stiffness * share);
    int wet = 0;
    for (const engine::Vec3& local : floatPoints) {
        const engine::Vec3 at = t.TransformPoint(local);
        const float depth = surface - at.y;
        if (depth <= 0.f) continue;
        ++wet;
        // The depth counts up to three drafts, which limits the push on a deeply plunged hull.
        const float lift = stiffness * std::min(depth, 3.f * draft) - damping * body->GetPointVelocity(at).y;
        // Clamped at zero because damping may exceed the spring on a fast rise, and water must not
        // pull the hull down.
        body->AddForceAtPosition(engine::Vec3(0.f, std::max(lift, 0.f), 0.f), at);
    }
    if (wet == 0) return;
    afloat = float(wet) / float(floatPoints.size());
    const engine::Vec3 v = body->Velocity();
    body->AddForce(-engine::Vec3(v.x, 0.f, v.z) * waterDrag * afloat, engine::ForceMode::Acceleration);
    body->AddTorque(-body->AngularVelocity() * waterAngularDrag * afloat, engine::ForceMode::Acceleration);
    // A boat without a controller still floats and is slowed, but takes no input.
    if (!vehicle->controller.Get()) return;
    engine::Vec3 heading = t.Forward();
    heading.y = 0.f;
    // With the bow pointing straight up or down there is no level heading to normalise.
    if (glm::length(heading) < 1e-3f) return;
    heading = glm::normalize(heading);
    const float throttle = std::clamp(Controls::GetAxis("Vertical"), -1.f, 1.f);
    const float steer = std::clamp(Controls::GetAxis("Horizontal"), -1.f, 1.f);
    body->AddForce(heading * throttle * thrustAcceleration * afloat, engine::ForceMode::Acceleration);
    // Backing up, the bow swings the other way, as a car's does.
    const float way = glm::dot(v, heading) >= 0.f ? 1.f : -1.f;
    body->AddTorque(engine::Vec3(0.f, steer * way * turnAcceleration * afloat, 0.f), engine::ForceMode::Acceleration);
}

}  // namespace game

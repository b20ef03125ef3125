/*
 * Compares where the body is with where it was at the last physics step and corrects the move if
 * something solid lay between. OnCreate finds the parts and takes the first position;
 * OnPhysicsStep decides whether a check is due and leaves the ray and the stop to CheckMovement.
 * previousPosition holds a raised point, the transform's position plus offset, and is renewed on
 * each completed step, checked or not. Code that teleports the hero has to call SetPrevPostion, or
 * the jump is taken for a flight.
 */
#include "game/player/guards/DontGoThroughThings.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/animation/AnimationController.h"

ENGINE_REGISTER_COMPONENT(game::DontGoThroughThings, "DontGoThroughThings");

namespace game {

namespace {

// Hits beyond this many on one way are not looked at (a step crosses few things).
constexpr size_t kMaxHits = 16;

// Tells every component of the trigger's object that `entered` came in.
void SendTriggerEntry(engine::Collider& trigger, engine::Collider& entered) {
    // The listeners are collected before the first call because a handler may destroy components,
    // the trigger or the entered collider. Each reference is therefore asked again right before it
    // is used.
    std::vector<engine::Ref<engine::Component>> listeners;
    for (engine::Component* c : trigger.Owner().GetComponents<engine::Component>()) listeners.emplace_back(c);
    const engine::Ref<engine::Collider> enteredRef(&entered);
    for (const engine::Ref<engine::Component>& listener : listeners) {
        engine::Collider* still = enteredRef.Live();
        if (!still) return;
        if (engine::Component* c = listener.Live()) c->OnTriggerBegin(*still);
    }
}

}  // namespace

void DontGoThroughThings::OnCreate() {
    offset = glm::vec3(0.f, 1.f, 0.f);
    myRigidbody.Reset(GetComponent<engine::Body>());
    myCollider.Reset(GetComponent<engine::Collider>());
    previousPosition = GetTransform().Position() + offset;
    Measure();
    controller.Reset(GetComponent<AnimationController>());
    previousTime = float(engine::Time::FixedTime());
}

void DontGoThroughThings::Measure() {
    const engine::Collider* collider = myCollider.Live();
    if (!collider) return;
    const glm::vec3 extents = collider->Bounds().extents;
    minimumExtent = std::min({extents.x, extents.y, extents.z});
    // Extents of (0.5, 1, 0.5) with skinWidth 0.1 give a minimum of 0.5 and a clearance of 0.45.
    partialExtent = minimumExtent * (1.f - skinWidth);
}

void DontGoThroughThings::SetPrevPostion() { previousPosition = GetTransform().Position(); }

void DontGoThroughThings::SetPrevPostion(const glm::vec3& newPosition) { previousPosition = newPosition; }

void DontGoThroughThings::OnPhysicsStep() {
    const engine::Ref<DontGoThroughThings> self(this);
    const float now = float(engine::Time::FixedTime());
    const AnimationController* locomotion = controller.Live();
    const bool grounded = locomotion && locomotion->AnimOnGround;
    // Without a controller the hero counts as airborne, so the check still runs.
    if (!grounded && now - previousTime < minDeltaTime) {
        const glm::vec3 movement = GetTransform().Position() + offset - previousPosition;
        const float length = glm::length(movement);
        if (length > 0.f && CheckMovement(movement, length)) previousTime = now;
        // A trigger's handler may have destroyed this component during the check; its fields must
        // not be touched then.
        if (!self.Live()) return;
    }
    previousTime = now;
    // Taken after a stop too, so the next ray starts from the corrected place. Renewing it on the
    // ground makes the first airborne step measure from the last ground position.
    previousPosition = GetTransform().Position() + offset;
}

bool DontGoThroughThings::CheckMovement(const glm::vec3& movement, float length) {
    const glm::vec3 direction = movement / length;
    std::array<engine::RaycastHit, kMaxHits> hits;
    const int count = engine::Physics::RaycastNonAlloc(engine::Ray(previousPosition, direction), hits, length, layerMask,
                                                       engine::Physics::Triggers::Collide);
    // Nearest first, because the loop ends at the first solid hit and triggers behind that one
    // must not be told.
    std::sort(hits.begin(), hits.begin() + count,
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    const engine::Ref<DontGoThroughThings> self(this);
    for (int i = 0; i < count; ++i) {
        engine::Collider* hit = hits[size_t(i)].collider;
        engine::Collider* own = myCollider.Live();
        // Skips the hero's own collider and others on his body. The null test keeps a hit without
        // a body from matching a missing myRigidbody.
        if (!hit || !own || hit == own || (hits[size_t(i)].body && hits[size_t(i)].body == myRigidbody.Get())) continue;
        if (hit->IsTrigger()) {
            // A trigger the fast body flew through still hears of it.
            SendTriggerEntry(*hit, *own);
            if (!self.Live()) return false;
            continue;
        }
        // Backs off from the surface against the direction of travel by the clearance from
        // Measure.
        GetTransform().SetPosition(hits[size_t(i)].point - direction * partialExtent);
        if (engine::Body* body = myRigidbody.Live()) {
            const glm::vec3 velocity = body->Velocity();
            const float speed = glm::length(velocity);
            // Keeps the direction and cuts only the speed: 20 becomes 5, while 4 stays 4. The
            // division is reached only with a speed above 5, so not with 0.
            if (speed > MaxSpeedAfterStop) body->SetVelocity(velocity / speed * MaxSpeedAfterStop);
        }
        return true;
    }
    return false;
}

}  // namespace game

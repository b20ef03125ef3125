#include "game/runtime/sectors/PseudoDynamicObject.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "game/runtime/ValueText.h"

ENGINE_REGISTER_COMPONENT(game::PseudoDynamicObject, "PseudoDynamicObject");

namespace game {

engine::Body* PseudoDynamicObject::OwnRigidbody() const { return ownRigidbody.Live(); }

void PseudoDynamicObject::OnCreate() {
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
    if (auto* mesh = GetComponent<engine::MeshCollider>()) mesh->SetConvex(true);
}

void PseudoDynamicObject::SetAnimationEnabled(bool enabled) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
}

void PseudoDynamicObject::OnCollisionBegin(const engine::Collision& collision) {
    if (alreadyDynamic) return;
    engine::Body* hitter = collision.body;
    if (!hitter) return;
    const float impulse = glm::length(collision.impulse);
    if (IsDebug) engine::Log::Info("PDO collision impule = " + GeneralText(impulse));
    if (impulse < StayImpulse) return;
    if (isAnimated) SetAnimationEnabled(false);
    // The prop gave way, so the hitter goes on as fast as it came.
    hitter->SetVelocity(collision.relativeVelocity);
    ReplaceOnDynamic(glm::vec3(0.f), glm::vec3(0.f));
}

void PseudoDynamicObject::ReplaceOnDynamic(const glm::vec3& force, const glm::vec3& torque) {
    if (isAnimated) SetAnimationEnabled(false);
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        // A body of its own (a stashed prop's old one may still wait for destruction).
        engine::Body* existing = GetComponent<engine::Body>();
        if (existing && !existing->IsDestroyPending()) {
            engine::Log::Warning("PseudoDynamicObject " + Owner().Name() + " already has a body; it stays as it is");
            return;
        }
        engine::Body* body = Owner().AddComponent<engine::Body>();
        ownRigidbody.Reset(body);
        if (!body) return;
        body->SetMass(float(BodyMass));
        StartRoutine(ClampSpeed(RigidbodyClampSpeedPeriod));
    }
    if (engine::Body* body = ownRigidbody.Live()) {
        body->AddForce(force, engine::ForceMode::Impulse);
        body->AddTorque(torque, engine::ForceMode::Impulse);
    }
}

engine::Routine PseudoDynamicObject::ClampSpeed(float period) {
    co_await engine::EndOfFrame{};
    while (period > 0.f) {
        engine::Body* body = ownRigidbody.Live();
        if (alreadyDynamic && body) {
            const glm::vec3 velocity = body->Velocity();
            const float speed = glm::length(velocity);
            if (speed > MaxVelocity) body->SetVelocity(velocity / speed * MaxVelocity);
        }
        period -= engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
}

void PseudoDynamicObject::OnDisable() {
    if (!alreadyDynamic) return;
    // At once: a body left for the end of the frame would still be simulated, and move the
    // prop, in the next physics step. The body was added after this component, so the
    // switch-off that is running now has not reached it yet. A prop that is being destroyed
    // takes its body with it.
    engine::Body* body = ownRigidbody.Live();
    if (body && !Owner().IsDestroyPending()) Owner().GetWorld().DestroyImmediate(body);
    ownRigidbody.Reset();
    alreadyDynamic = false;
    GetTransform().SetPositionAndRotation(initialPosition, initialRotation);
    if (isAnimated) SetAnimationEnabled(true);
    StopAllRoutines();
}

}  // namespace game

/*
 * Tracks the colliders inside a trigger volume while an effect runs. Activation switches the
 * trigger on, queries what already lies inside and calls the StartEffect hook; from then on
 * trigger events add and remove entries in affectedColliders, which deactivation empties.
 * effectIsActive guards both transitions, so neither runs twice in a row. Areas with a duration
 * below PermanentDuration follow the enabling and disabling of the component, while longer ones
 * wait for an Activate call and are ended by the physics step.
 */
#include "game/combat/areas/EffectArea.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::EffectArea, "EffectArea");

namespace game {

namespace {

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& e) { return e.Get() == item; });
}

glm::vec3 AxisOf(engine::CapsuleDirection direction) {
    switch (direction) {
        case engine::CapsuleDirection::X: return {1.f, 0.f, 0.f};
        case engine::CapsuleDirection::Z: return {0.f, 0.f, 1.f};
        default: return {0.f, 1.f, 0.f};
    }
}

// Absolute values make a mirrored axis count by its size: a scale of (1, -3, 2) gives 3.
float LargestAxis(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

float EffectArea::Now() { return float(engine::Time::GameTime()); }

void EffectArea::OnCreate() {
    if (!TriggerCollider) TriggerCollider.Reset(GetComponent<engine::Collider>());
    if (engine::Collider* trigger = TriggerCollider.Get()) {
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(false);
    }
    if (BaseFX* visual = VisualEffects.Get()) {
        visual->EffectDuration = EffectDuration;
        visual->StartEffect();
    }
}

void EffectArea::OnEnable() {
    if (EffectDuration < PermanentDuration) Activate();
}

void EffectArea::OnDisable() {
    // A timed area is not stopped here; its age is measured in game time from activationTime, not
    // from when it was last enabled.
    if (EffectDuration < PermanentDuration) Deactivate();
}

void EffectArea::OnPhysicsStep() {
    // With a duration of 3, an area activated at 12 ends on the first step at or after 15. A
    // duration of 0 switches this timer off.
    if (effectIsActive && EffectDuration != 0.f && Now() - activationTime >= EffectDuration) Deactivate();
}

void EffectArea::Activate() {
    if (effectIsActive) return;
    // StartEffect is virtual and may destroy this area, so the reference is tested before members
    // are touched again.
    const engine::Ref<EffectArea> self(this);
    effectIsActive = true;
    activationTime = Now();
    engine::Collider* trigger = TriggerCollider.Get();
    if (trigger) trigger->SetEnabled(true);
    // A missing trigger still gives a query, through the fallback sphere in CheckTrigger. The
    // area's own trigger is left out of the result.
    for (engine::Collider* inside : CheckTrigger(trigger))
        if (inside != trigger) AddCollider(*inside);
    StartEffect();
    if (!self) return;
    if (BaseFX* visual = VisualEffects.Get()) visual->StartEffect();
}

void EffectArea::Activate(HitEntity* initiator) {
    // Set before activation so that StartEffect can read it; an area that is already active also
    // takes the new initiator.
    areaInitiator.Reset(initiator);
    Activate();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    const engine::Ref<EffectArea> self(this);
    if (engine::Collider* trigger = TriggerCollider.Get()) trigger->SetEnabled(false);
    // The list and the flag are cleared before StopEffect, so an override sees an inactive area
    // with no colliders.
    affectedColliders.clear();
    effectIsActive = false;
    StopEffect();
    if (!self) return;
    if (BaseFX* visual = VisualEffects.Get()) visual->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    for (const auto& entry : affectedColliders)
        if (const engine::Collider* c = entry.Get()) engine::Log::Info(c->Owner().Name());
}

bool EffectArea::InAffectedLayers(const engine::Collider& collider) const {
    const int layer = collider.Owner().Layer();
    // Layer 3 tests the bit of value 8. The range check comes first because shifting a 32-bit
    // value by a negative amount or by 32 and more is undefined.
    return layer >= 0 && layer < 32 && (AffectedLayers & (1u << layer)) != 0;
}

void EffectArea::OnTriggerBegin(engine::Collider& other) {
    if (InAffectedLayers(other)) AddCollider(other);
}

void EffectArea::OnTriggerEnd(engine::Collider& other) {
    if (InAffectedLayers(other)) RemoveCollider(other);
}

void EffectArea::AddCollider(engine::Collider& collider) {
    // The activation query and a trigger event can report the same collider, so a second entry is
    // refused here.
    if (Contains(ignoreColliders, &collider) || Contains(affectedColliders, &collider)) return;
    affectedColliders.emplace_back(&collider);
}

void EffectArea::RemoveCollider(engine::Collider& collider) {
    std::erase_if(affectedColliders, [&](const engine::Ref<engine::Collider>& e) { return e.Get() == &collider; });
}

std::vector<engine::Collider*> EffectArea::CheckTrigger(engine::Collider* sensorCollider) {
    namespace Physics = engine::Physics;
    const uint32_t mask = AffectedLayers;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(sensorCollider)) {
        const engine::Transform& t = sphere->GetTransform();
        return Physics::OverlapSphere(t.TransformPoint(sphere->Center()),
                                      sphere->Radius() * LargestAxis(t.LossyScale()), mask);
    }
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(sensorCollider)) {
        const engine::Transform& t = box->GetTransform();
        return Physics::OverlapBox(t.TransformPoint(box->Center()), 0.5f * box->Size() * glm::abs(t.LossyScale()),
                                   t.Rotation(), mask);
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(sensorCollider)) {
        const engine::Transform& t = capsule->GetTransform();
        const float scale = LargestAxis(t.LossyScale());
        const float radius = capsule->Radius() * scale;
        // The height includes both round caps, so half the distance between the cap centres is
        // half the height less the radius: height 6 and radius 1 at scale 1 give 2. A capsule no
        // taller than its diameter gives 0 and is queried as a sphere.
        const float half = std::max(0.f, 0.5f * capsule->Height() * scale - radius);
        const glm::vec3 centre = t.TransformPoint(capsule->Center());
        const glm::vec3 axis = t.Rotation() * AxisOf(capsule->Direction());
        return Physics::OverlapCapsule(centre - axis * half, centre + axis * half, radius, mask);
    }
    return Physics::OverlapSphere(GetTransform().Position(), 1.f, mask);
}

}  // namespace game

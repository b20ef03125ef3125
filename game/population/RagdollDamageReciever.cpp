/*
 * Feeds what happens to a single bone into the ragdoll's shared RagdollStatus by two ways: hits
 * arrive through OnHit, and physics contacts are filtered and turned into collision damage by
 * OnCollisionBegin. Both need RdStatus, which is set from outside, and do nothing without it.
 */
#include "game/population/RagdollDamageReciever.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RagdollDamageReciever, "RagdollDamageReciever");

namespace game {

namespace {

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.f ? v / length : glm::vec3(0.f);
}

}  // namespace

void RagdollDamageReciever::OnCreate() {
    HitEntity::OnCreate();
    if (terrainLayerNumber != -1) return;
    terrainLayerNumber = engine::Layers::NameToLayer("Terrain");
    staticObjectLayerNumber = engine::Layers::NameToLayer("SimpleStaticObject");
    complexStaticObjectLayerNumber = engine::Layers::NameToLayer("ComplexStaticObject");
    WaterLayerNumber = engine::Layers::NameToLayer("Water");
}

float RagdollDamageReciever::Magnitude() {
    if (!rigidBody.Get()) rigidBody.Reset(GetComponent<engine::Body>());
    engine::Body* body = rigidBody.Get();
    return body ? glm::length(body->Velocity()) : 0.f;
}

void RagdollDamageReciever::DeInit() {
    engine::SceneObject* sensor = RecieverSensor.Get();
    // Dropped before the return, so a second call finds no sensor and cannot give it back twice.
    RecieverSensor.Reset();
    if (!sensor) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(sensor);
}

void RagdollDamageReciever::OnHit(game::DamageType damageType, HitEntity* owner, float damage,
                                  const glm::vec3& hitPos, const glm::vec3& hitVector, float defenceReduction) {
    RagdollStatus* status = RdStatus.Get();
    if (!status) return;
    const engine::Ref<RagdollDamageReciever> self(this);
    // This hit can kill, and RagdollStatus::DeInit destroys its receivers, so this object and the
    // status are both looked up again before the push.
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    if (!self.Get()) return;
    status = RdStatus.Get();
    // The push takes the damage without the bone's multiplier, capped at 15 and divided by 20:
    // damage 10 gives 0.5, damage 40 gives 0.75. A zero hit vector gives no push.
    if (engine::Body* body = rigidBody.Get(); body && status)
        status->ApplyForce(body, NormalizedOrZero(hitVector) * std::min(damage, MaxVelocityCounter) / AppliedForceReducer);
    if (self.Get()) SpecifficEffect(hitPos);
}

// The damage goes straight to the status and not through OnHit above, so neither DamageMultiplier
// nor the push applies to impacts.
void RagdollDamageReciever::OnCollisionBegin(const engine::Collision& collision) {
    RagdollStatus* status = RdStatus.Get();
    if (!status || !collision.collider || collision.contacts.empty()) return;
    engine::Transform* root = rootParent.Get();
    // Parts under the ragdoll's own root, such as its other bones, do not hurt it.
    if (root && collision.transform && collision.transform->IsChildOf(*root)) return;
    const int layer = collision.collider->Owner().Layer();
    if (layer == terrainLayerNumber || layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        // Ground and static objects count only while the bridge is in the Ragdolled state; without
        // a bridge they do no damage.
        const RagdollWakeUper* bridge = status->wakeUper.Get();
        if (!bridge || bridge->CurrentState != RagdollState::Ragdolled) return;
    }
    const engine::ContactPoint& contact = collision.GetContact(0);
    // Only the speed along the contact normal counts. With the normal (0, 1, 0), a relative
    // velocity of (10, -4, 0) gives -4, which is under the threshold of 6 and ignored, while (0,
    // -8, 0) gives 8 damage.
    const float damage = glm::dot(collision.relativeVelocity, contact.normal);
    if (std::abs(damage) < OnCollisionKnockingTreshold) return;
    if (status->Faction == Faction::Player && layer == PlayerIgnoredLayer) return;
    // A contact that separates the two hurts as much as one that closes them; it never heals.
    status->OnHit(DamageType::Collision, nullptr, std::abs(damage), contact.point, NormalizedOrZero(contact.normal), 0.f);
}

}  // namespace game

/*
 * Turns contacts of a trigger volume into melee damage. Init ties it to its weapon and holder, and
 * SetAttackStatus opens and closes the window of a swing. OnTriggerBegin resolves the collider to
 * an entity, plays the pooled effect, filters out the holder, earlier victims and friends, and
 * passes the rest to the weapon's InflictDamageEvent.
 */
#include "game/combat/weapons/MeleeDamageTrigger.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::MeleeDamageTrigger, "MeleeDamageTrigger");

namespace game {

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) {
    if (!DamageTrigger) DamageTrigger.Reset(GetComponent<engine::Collider>());
    owner.Reset(EntityStoodFor(GetComponentInParent<HitEntity>()));
    parentWeapon.Reset(weapon);
}

void MeleeDamageTrigger::SetAttackStatus(bool status) {
    if (engine::Collider* trigger = DamageTrigger.Get()) trigger->SetEnabled(status);
    if (status) hitedObjectsList.clear();
}

bool MeleeDamageTrigger::AlreadyHit(const HitEntity* entity) const {
    for (const auto& hit : hitedObjectsList)
        if (hit.Get() == entity) return true;
    return false;
}

HitEntity* MeleeDamageTrigger::VictimOf(engine::Collider& other) {
    HitEntity* victim = other.Owner().GetComponent<HitEntity>();
    // Because limbs map to their character, two limbs touched in one swing count as one victim.
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(victim)) return part->RerouteEntity.Get();
    if (auto* bone = dynamic_cast<RagdollDamageReciever*>(victim)) return bone->RdStatus.Get();
    return victim;
}

float MeleeDamageTrigger::ParticleLife(engine::SceneObject& effect) {
    float life = 0.f;
    // A system with Duration 1 and StartLifetime 0.5 needs 1.5 seconds. A looping one has no end
    // of its own, so just its particle lifetime counts; the longest system wins.
    for (const engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        life = std::max(life, (p->Looping ? 0.f : p->Duration) + p->StartLifetime);
    return life;
}

void MeleeDamageTrigger::OnTriggerBegin(engine::Collider& other) {
    // Activating the effect or inflicting the damage can run code that destroys this trigger, so
    // self is tested after both.
    const engine::Ref<MeleeDamageTrigger> self(this);
    HitEntity* victim = VictimOf(other);
    const glm::vec3 at = GetTransform().Position();
    if (engine::Transform* particle = HitParticle.Get()) {
        if (PoolManager* pool = PoolManager::InstanceOrNull()) {
            if (engine::SceneObject* copy = pool->GetFromPool(&particle->Owner())) {
                copy->SetActive(true);
                copy->GetTransform().SetPosition(at);
                temp.Reset(copy);
                // Each copy goes back once its particles are over, so the pool never runs dry.
                pool->ReturnToPoolWithDelay(copy, ParticleLife(*copy));
            }
        }
    }
    // These tests stand after the effect, so a wall or a friend shows it too without being hurt.
    if (!self || !victim || victim == owner.Get() || AlreadyHit(victim)) return;
    if (DebugLog) engine::Log::Info("Boom");
    const HitEntity* holder = owner.Get();
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    // Without a holder or a FactionsManager no friendship can be judged, and the hit goes through.
    if (holder && factions && factions->GetRelations(holder->Faction, victim->Faction) == Relations::Friendly) return;
    glm::vec3 direction = victim->GetTransform().Position() + victim->NPCShootVectorOffset() - at;
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : glm::vec3(0.f);
    // Taken before the damage, which may destroy the victim; the list then holds a Ref and not a
    // raw pointer.
    const engine::Ref<HitEntity> hit(victim);
    MeleeWeapon* weapon = parentWeapon.Get();
    // The handler is copied, so it survives the call even if the weapon's event is replaced
    // meanwhile.
    if (const Weapon::DamageEvent damage = weapon ? weapon->InflictDamageEvent : nullptr)
        damage(weapon, owner.Get(), victim, at, direction, 0.f);
    if (!self) return;
    if (MeleeWeapon* w = parentWeapon.Get()) w->PlayHitSound(at);
    hitedObjectsList.push_back(hit);
}

}  // namespace game

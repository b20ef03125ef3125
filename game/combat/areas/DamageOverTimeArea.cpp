/*
 * Keeps a list of the entities inside the area and hurts them at intervals. Activation and trigger
 * entries add to the list; exits, deactivation and death take away from it. The base class runs
 * first in each override, and Tic does the damage from the physics step.
 */
#include "game/combat/areas/DamageOverTimeArea.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/population/BodyPartDamageReciever.h"

ENGINE_REGISTER_COMPONENT(game::DamageOverTimeArea, "DamageOverTimeArea");

namespace game {

namespace {

bool Listed(const std::vector<engine::Ref<HitEntity>>& list, const HitEntity* entity) {
    return std::any_of(list.begin(), list.end(), [entity](const engine::Ref<HitEntity>& e) { return e.Get() == entity; });
}

}  // namespace

// A body part answers with its RerouteEntity even when that is null; the object's own HitEntity is
// looked up only when there is no body part.
HitEntity* DamageOverTimeArea::EntityOf(const engine::SceneObject& object) {
    if (const auto* part = object.GetComponent<BodyPartDamageReciever>()) return part->RerouteEntity.Get();
    return object.GetComponent<HitEntity>();
}

void DamageOverTimeArea::Activate() {
    const engine::Ref<DamageOverTimeArea> self(this);
    EffectGrowingArea::Activate();
    // The weak reference shows whether this area outlived the base call; its members may be
    // touched only if it did.
    if (!self) return;
    for (const auto& entry : affectedColliders)
        if (const engine::Collider* c = entry.Get()) AddEntity(EntityOf(c->Owner()));
}

void DamageOverTimeArea::Deactivate() {
    const engine::Ref<DamageOverTimeArea> self(this);
    EffectGrowingArea::Deactivate();
    if (self) affectedHitEntities.clear();
}

void DamageOverTimeArea::OnTriggerBegin(engine::Collider& other) {
    EffectGrowingArea::OnTriggerBegin(other);
    AddEntity(EntityOf(other.Owner()));
}

void DamageOverTimeArea::OnTriggerEnd(engine::Collider& other) {
    EffectGrowingArea::OnTriggerEnd(other);
    RemoveEntity(EntityOf(other.Owner()));
}

void DamageOverTimeArea::AddEntity(HitEntity* entity) {
    // Both lists are checked on entry only, so an entity already listed stays so if it is added to
    // the ignored ones later.
    if (!entity || Listed(ignoreHitEntities, entity) || Listed(affectedHitEntities, entity)) return;
    affectedHitEntities.emplace_back(entity);
}

void DamageOverTimeArea::RemoveEntity(HitEntity* entity) {
    if (!entity) return;
    std::erase_if(affectedHitEntities, [entity](const engine::Ref<HitEntity>& e) { return e.Get() == entity; });
}

void DamageOverTimeArea::OnPhysicsStep() {
    const engine::Ref<DamageOverTimeArea> self(this);
    EffectGrowingArea::OnPhysicsStep();
    if (!self) return;
    // The period restarts from the present time, not from when the tick was due, so missed periods
    // are not made up: with TicPeriod 1, a gap of 3.5 seconds gives one tick.
    if (Now() - lastTicTime >= TicPeriod) {
        Tic();
        // The tick may have destroyed this area, so the time is stored only if it still exists.
        if (self) lastTicTime = Now();
    }
}

void DamageOverTimeArea::Tic() {
    const engine::Ref<DamageOverTimeArea> self(this);
    // A hit may switch off or destroy anything, this area and the entities listed included,
    // and what is switched off or destroyed sends no exit: walk a copy, check each entry.
    const std::vector<engine::Ref<HitEntity>> listed = affectedHitEntities;
    for (const engine::Ref<HitEntity>& entry : listed) {
        HitEntity* entity = entry.Live();
        // Something switched off stays listed and takes damage again once it is back on.
        if (!entity || !entity->IsActiveAndEnabled()) continue;
        entity->OnHit(DamageType, areaInitiator.Get(), DamagePerTic, glm::vec3(0.f), glm::vec3(0.f), 0.f);
        // Must come before the list is touched again, since the list goes away with the area.
        if (!self) return;
        // Compared by Id because a destroyed entity no longer gives a pointer to match; the erase
        // is harmless to the loop, which walks the copy.
        if (!entry.Live() || entry->IsDead())
            std::erase_if(affectedHitEntities, [&entry](const engine::Ref<HitEntity>& e) { return e.Id() == entry.Id(); });
    }
}

}  // namespace game

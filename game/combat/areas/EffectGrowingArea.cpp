/*
 * Drives the radius of an effect area's sphere trigger: currRadius holds the value, the physics
 * step grows it, and ApplyRadius copies it to the collider.
 */
#include "game/combat/areas/EffectGrowingArea.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/combat/fx/AreaVFX.h"

ENGINE_REGISTER_COMPONENT(game::EffectGrowingArea, "EffectGrowingArea");

namespace game {

void EffectGrowingArea::OnCreate() {
    EffectArea::OnCreate();
    // The base call must come first, since it fills TriggerCollider. For another shape this stays
    // null and ApplyRadius does nothing.
    sphereTriggerCollider.Reset(dynamic_cast<engine::SphereCollider*>(TriggerCollider.Get()));
    defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    currRadius = defaultRadius;
    ApplyRadius();
}

void EffectGrowingArea::Activate() {
    const engine::Ref<EffectGrowingArea> self(this);
    EffectArea::Activate();
    if (!self) return;
    currRadius = defaultRadius;
    ApplyRadius();
}

void EffectGrowingArea::OnPhysicsStep() {
    const engine::Ref<EffectGrowingArea> self(this);
    EffectArea::OnPhysicsStep();
    // The base step may have just ended the area, or destroyed it through StopEffect.
    if (!self || !effectIsActive) return;
    if (GrowRadius(currRadius, MinRadius, MaxRadius, GrowPerSecond, engine::Time::DeltaTime())) ApplyRadius();
}

void EffectGrowingArea::ApplyRadius() {
    if (engine::SphereCollider* sphere = sphereTriggerCollider.Get()) sphere->SetRadius(currRadius);
}

}  // namespace game

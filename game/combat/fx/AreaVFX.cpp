/*
 * Keeps a list of particle systems scaled to one current radius. OnStart picks the first radius,
 * collects the systems and marks the effect active without going through StartEffect, so the
 * automatic stop is not armed by it. Physics steps then refresh currRadius from the sample
 * collider or by growth, and ApplyRadius turns it into local scale.
 */
#include "game/combat/fx/AreaVFX.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/combat/fx/ParticleList.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::AreaVFX, "AreaVFX");

namespace game {

bool GrowRadius(float& radius, float min, float max, float perSecond, float dt) {
    // The band is tested before the step, so the last step may overshoot: 4.9 with max 5, 10 per
    // second and dt 0.02 becomes 5.1, and the next call returns false.
    if (perSecond == 0.f || radius < min || radius > max) return false;
    radius += perSecond * dt;
    return true;
}

void AreaVFX::OnStart() {
    if (const engine::SphereCollider* sample = SampleCollider.Get())
        defaultRadius = sample->Radius();
    else
        defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    currRadius = defaultRadius;
    particleSystems.clear();
    particleSystems.reserve(10);
    for (const auto& entry : GameObjects)
        if (const engine::SceneObject* o = entry.Get())
            if (engine::ParticleSystem* p = o->GetComponent<engine::ParticleSystem>()) particleSystems.emplace_back(p);
    if (DebugLog_AreaVFX && GameManager::ShowDebugs) engine::Log::Info("AreaVFX " + Owner().Name() + " started");
    ApplyRadius(currRadius);
    effectIsActive = true;
}

void AreaVFX::OnPhysicsStep() {
    if (!effectIsActive) return;
    // The base may stop the visual here; the radius update below still runs once in that step.
    BaseFX::OnPhysicsStep();
    if (const engine::SphereCollider* sample = SampleCollider.Get()) {
        currRadius = sample->Radius();
        ApplyRadius(currRadius);
    } else if (GrowRadius(currRadius, MinRadius, MaxRadius, GrowPerSecond, engine::Time::DeltaTime())) {
        ApplyRadius(currRadius);
    }
}

void AreaVFX::ApplyRadius(float radius) {
    // Multipliers (2, 0, 2) at radius 3 give scale (6, 1, 6).
    const auto axis = [radius](float multiplier) { return multiplier == 0.f ? 1.f : multiplier * radius; };
    const glm::vec3 scale(axis(ScaleMultiplier.x), axis(ScaleMultiplier.y), axis(ScaleMultiplier.z));
    for (const auto& entry : particleSystems)
        if (engine::ParticleSystem* p = entry.Get()) p->GetTransform().SetLocalScale(scale);
}

void AreaVFX::ActivateFX() {
    currRadius = defaultRadius;
    ApplyRadius(currRadius);
}

void AreaVFX::DeactivateFX() { StopAll(particleSystems); }

void AreaVFX::StopAndClearParticleSystems() {
    StopAll(particleSystems, engine::ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace game

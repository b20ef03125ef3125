/*
 * Runs the clock of a timed visual: StartEffect sets the end time, and the physics step calls the
 * virtual StopEffect once game time reaches it.
 */
#include "game/combat/fx/BaseFX.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::BaseFX, "BaseFX");

namespace game {

float BaseFX::Now() { return float(engine::Time::GameTime()); }

void BaseFX::OnPhysicsStep() {
    if (!effectIsActive) return;
    if (EffectDuration != 0.f && timeToStop != 0.f && Now() >= timeToStop) StopEffect();
}

void BaseFX::StartEffect() {
    const float now = Now();
    effectIsActive = true;
    // With duration 5, starts at 10 and 12 end at 20 when stacking, at 17 otherwise.
    if (timeToStop == 0.f) timeToStop = now;
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
}

void BaseFX::StopEffect() {
    effectIsActive = false;
    timeToStop = 0.f;
}

}  // namespace game

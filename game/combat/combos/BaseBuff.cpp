/*
 * Runs a stacking, timed buff: StartEffect adds a stack and sets timeToStop, and the physics step
 * calls StopEffect once that time is reached.
 */
#include "game/combat/combos/BaseBuff.h"

#include "engine/core/Time.h"

namespace game {

float BaseBuff::Now() { return float(engine::Time::GameTime()); }

void BaseBuff::OnStart() {
    if (BaseFX* fx = VFX.Get()) {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::OnPhysicsStep() {
    if (!effectIsActive) return;
    if (EffectDuration != 0.f && timeToStop != 0.f && Now() >= timeToStop) StopEffect();
}

void BaseBuff::StartEffect() {
    // At the stack limit the change is not applied again, but the timer is still renewed.
    if (currStacks < MaxStacks) {
        currStacks += 1;
        AddStackEffect();
    }
    const float now = Now();
    activationTime = now;
    effectIsActive = true;
    if (timeToStop == 0.f) timeToStop = now;
    // With a duration of 5, starts at 10 and 12 end at 17, or at 20 when the duration stacks.
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
    if (BaseFX* fx = VFX.Get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    ClearStacksEffects();
    effectIsActive = false;
    timeToStop = 0.f;
    if (BaseFX* fx = VFX.Get()) fx->StopEffect();
}

}  // namespace game

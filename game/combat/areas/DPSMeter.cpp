/*
 * Sums damage in OnHit and reports it from the physics step once the window has run out.
 */
#include "game/combat/areas/DPSMeter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/runtime/ValueText.h"

ENGINE_REGISTER_COMPONENT(game::DPSMeter, "DPSMeter");

namespace game {

void DPSMeter::OnHit(game::DamageType, HitEntity*, float damage, const glm::vec3&, const glm::vec3&, float) {
    curDmg += damage;
    TimerStarted = true;
}

void DPSMeter::OnPhysicsStep() {
    if (!TimerStarted) return;
    timer += engine::Time::FixedDeltaTime();
    if (timer < time) return;
    // The rate divides by the set window, not the timer's slight overshoot: 500 damage with time
    // 10 logs 50.
    engine::Log::Info("Total damage: " + GeneralText(curDmg) + " DPS: " + GeneralText(curDmg / time));
    curDmg = 0.f;
    timer = 0.f;
    TimerStarted = false;
}

}  // namespace game

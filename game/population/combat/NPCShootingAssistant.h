#pragma once
// Behaviour of a combat NPC's shoot states: the shoot animation plays at the gun's rate
// ("ShootSpeed" = 1 / its AttackDelay, held at MaxShootSpeed), and each pass of the state
// carries out the stored attack once, again each time a looping state passes RepeatAfter of
// its cycle (the gun's own cooldown limits the rate). Nothing fires while play is paused.

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Object.h"

namespace game {

class SmartHumanoidWeaponController;

class NPCShootingAssistant : public engine::StateBehaviour {
public:
    static constexpr float RepeatAfter = 0.9f;
    // Shots a second the animation is sped up to at most (a gun tuned with no delay).
    static constexpr float MaxShootSpeed = 30.f;

    engine::Ref<SmartHumanoidWeaponController> weaponController;
    bool shooted = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game

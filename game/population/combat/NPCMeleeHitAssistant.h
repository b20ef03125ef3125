#pragma once
// Behaviour of a combat NPC's melee states: the first update of each entry swings the current
// melee weapon with the attack the animator's integer "Melee" names, once per entry.

#include <cstdint>

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Object.h"

namespace game {

class SmartHumanoidWeaponController;

class NPCMeleeHitAssistant : public engine::StateBehaviour {
public:
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    int32_t meleeAttackState = 0;
    bool hitted = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game

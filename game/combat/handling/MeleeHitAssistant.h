#pragma once
// The melee animation states' assistant: the first update of each entry swings the current
// melee weapon with the animation chosen for it (the animator integer "Melee").

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Object.h"

namespace game {

class WeaponController;

class MeleeHitAssistant : public engine::StateBehaviour {
public:
    engine::Ref<WeaponController> weaponController;
    int previousInteger = 0;
    int meleeAttackState = 0;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game

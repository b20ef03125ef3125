#pragma once
// Behaviour of the shooting animation states: the shooting animation plays at the current
// gun's rate, and while the fire input is held each pass of the state carries out the stored
// attack request once (the gun's own cooldown limits the rate).

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Object.h"

namespace game {

class WeaponController;

class ShootingAssistant : public engine::StateBehaviour {
public:
    // Normalised time beyond which a held trigger fires again.
    static constexpr float RepeatAfter = 0.9f;

    engine::Ref<WeaponController> weaponController;
    bool shooted = false;

    // Finds the controller ("Can't find WeaponController"), sets "ShootSpeed" = 1 / the
    // weapon's AttackDelay.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game

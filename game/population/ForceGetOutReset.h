#pragma once
// On the state machine of a driver's forced get-out animation: once the clip has begun, the
// animator's "ForceGet" flag is lowered, so that the get-out plays once.

#include "engine/animation/StateBehaviour.h"

namespace game {

class ForceGetOutReset : public engine::StateBehaviour {
public:
    bool reseted = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace game

#pragma once
// An animation-state behaviour that plays a sound of its kind at the animated object when
// the state starts, through the point-sound player.

#include "engine/animation/StateBehaviour.h"
#include "game/runtime/sound/TypeOfSound.h"

namespace game {

class PlaySoundTypeOnAnimation : public engine::StateBehaviour {
public:
    TypeOfSound soundType = TypeOfSound::None;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("soundType", &PlaySoundTypeOnAnimation::soundType);
    }
};

}  // namespace game

#pragma once
// An animation-state behaviour that plays its clip at the animated object when the state
// starts (a swing, a landing), through the point-sound player.

#include "engine/animation/StateBehaviour.h"
#include "engine/audio/AudioClip.h"

namespace game {

class PlaySoundOnAnimation : public engine::StateBehaviour {
public:
    engine::AudioClipHandle sound;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("sound", &PlaySoundOnAnimation::sound);
    }
};

}  // namespace game

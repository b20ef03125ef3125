#pragma once
// Keeps the audio source on its object in step with the sound settings: its volume is
// VolumeEffect × the sound value (or the game-sound value for the game's own sounds), and a
// music player's is further scaled by the music value.

#include "engine/core/Component.h"

namespace game {

class BaseSoundController : public engine::Component {
public:
    // Editor-set.
    float VolumeEffect = 1.f;
    bool IsInGameSound = false;  // follows the game-sound event instead of the sound event
    bool IsMusicPlayer = false;  // also scaled by the music value

    // Sets the volume and follows the sound or game-sound event.
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("VolumeEffect", &BaseSoundController::VolumeEffect);
        v.Field("IsInGameSound", &BaseSoundController::IsInGameSound);
        v.Field("IsMusicPlayer", &BaseSoundController::IsMusicPlayer);
    }

private:
    void ApplyVolume(float soundValue);
};

}  // namespace game

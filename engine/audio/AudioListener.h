#pragma once
// Where sounds are heard from (usually on the camera). One listener is heard: the first that
// was enabled of those still enabled; more than one enabled at once is logged.

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // The current world's listener settings: an overall volume factor (0..1) and a pause that
    // holds every source not set to ignore it.
    static float Volume();
    static void SetVolume(float volume);
    static bool Pause();
    static void SetPause(bool paused);
    // The listener that is heard, or nullptr.
    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

#pragma once
// The music player, one for the whole run: it plays the menu music (only in the menu, and
// only once the device benchmark has run), the timed-mission music, and lends its audio
// source to the radio. A second copy made by another scene destroys itself.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Scene;
}

namespace game {

class BackgroundMusic : public engine::Component {
public:
    std::vector<engine::AudioClipHandle> Clips;
    engine::AudioClipHandle TimeQuestClip;
    // Not consulted.
    bool PlayBackgroundInGameScene = false;
    float MusicVolumeFactor = 0.5f;
    engine::Ref<engine::AudioSource> _thisAudio;
    bool playClips = false;

    // The live player, or null.
    static BackgroundMusic* instance() { return registered.Live(); }

    // Its audio source, looked up when not yet known.
    engine::AudioSource* GetAudioSource();
    // A timed mission started: the radio goes off and stays blocked, the mission clip loops.
    void PlayTimeQuestClip();
    // The mission ended: the radio is free again (and back on in a vehicle with a radio).
    void StopTimeQuestClip();
    // A random clip other than the one set, played.
    void PlayOther();

    // Decides whether menu music plays; keeps the first copy across scenes and destroys
    // later ones.
    void OnCreate() override;
    // Menu music starts whenever the source has gone silent.
    void OnPhysicsStep() override;

    // Whether menu music plays now: in the scene "Menu" once "PerformanceDetected" is stored.
    static bool ShouldPlayClips(const engine::Scene& activeScene);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Clips", &BackgroundMusic::Clips);
        v.Field("TimeQuestClip", &BackgroundMusic::TimeQuestClip);
        v.Field("PlayBackgroundInGameScene", &BackgroundMusic::PlayBackgroundInGameScene);
        v.Field("MusicVolumeFactor", &BackgroundMusic::MusicVolumeFactor);
        v.Field("_thisAudio", &BackgroundMusic::_thisAudio);
        v.Method("PlayTimeQuestClip", &BackgroundMusic::PlayTimeQuestClip);
        v.Method("StopTimeQuestClip", &BackgroundMusic::StopTimeQuestClip);
        v.Method("PlayOther", &BackgroundMusic::PlayOther);
    }

private:
    static inline engine::Ref<BackgroundMusic> registered;
};

}  // namespace game

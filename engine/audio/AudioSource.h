#pragma once
// A sound source on a scene object: plays a clip (looping or once), one-shots over it, starts
// now, after a delay or at a time of the audio clock, and fades with distance from the
// listener as its 3D settings say. No sound device is involved: playback is a clock per voice,
// and VolumeAtListener() tells how loud the source would be heard.
//
// Playback runs on the audio clock (real time: the time scale does not slow it), advanced at
// the end of each frame. A paused listener (AudioListener::SetPause) holds every source that
// does not ignore it. IsPlaying() is about the main clip: one-shots do not count.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Rolloff.h"
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const AudioClipHandle& Clip() const { return clip_; }
    // A new clip stops the old one and rewinds.
    void SetClip(AudioClipHandle clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback rate, 0..3
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore) { ignoreListenerVolume_ = ignore; }

    // 3D: 0 is heard the same everywhere, 1 fades fully with distance.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    AudioRolloffMode RolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloff_ = mode; }
    // The curve of AudioRolloffMode::Custom: volume over distance / MaxDistance().
    const Curve& CustomRolloff() const { return customRolloff_; }
    void SetCustomRolloff(Curve curve) { customRolloff_ = std::move(curve); }

    // nullptr routes straight to the listener.
    AudioMixerGroup* OutputMixerGroup() const;
    void SetOutputMixerGroup(AudioMixerGroup* group);

    // Starts the clip: from Time() when stopped (0 unless set), from the start when playing.
    // A source that is switched off does not play (logged).
    void Play();
    void PlayDelayed(float seconds);
    // Starts at that time of the audio clock (AudioSettings::DspTime()); playing meanwhile.
    void PlayScheduled(double dspTime);
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays, at volume x `volumeScale`.
    void PlayOneShot(AudioClipHandle clip, float volumeScale = 1.f);
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsScheduled() const { return playing_ && startAt_ > 0; }
    // Position in the clip, seconds.
    float Time() const { return time_; }
    void SetTime(float seconds);
    int OneShotCount() const { return int(oneShots_.size()); }

    // How loud the main clip would be heard now: volume, mute, mixer groups, listener volume
    // and, by the spatial blend, the distance law. 0 without an active listener.
    float VolumeAtListener() const;
    // The same for a one-shot of that volume scale.
    float VolumeAtListener(float volumeScale) const;

    // A temporary object at `position` playing `clip` once in 3D, destroyed when it ends.
    static AudioSource* PlayClipAtPoint(AudioClipHandle clip, const glm::vec3& position, float volume = 1.f);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Clip", &AudioSource::clip_);
        v.Field("MixerGroup", &AudioSource::mixerGroupPath_);
        v.Field("Mute", &AudioSource::mute_);
        v.Field("PlayOnAwake", &AudioSource::playOnAwake_);
        v.Field("Loop", &AudioSource::loop_);
        v.Field("Volume", &AudioSource::volume_);
        v.Field("Pitch", &AudioSource::pitch_);
        v.Field("SpatialBlend", &AudioSource::spatialBlend_);
        v.Field("MinDistance", &AudioSource::minDistance_);
        v.Field("MaxDistance", &AudioSource::maxDistance_);
        v.Field("Rolloff", &AudioSource::rolloff_);
        v.Field("IgnoreListenerPause", &AudioSource::ignoreListenerPause_);
        v.Field("IgnoreListenerVolume", &AudioSource::ignoreListenerVolume_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClipHandle clip;
        float volumeScale;
        float time;
    };
    // Advances the voices by `dt` seconds of the audio clock that ended at `dspNow`.
    void Advance(float dt, double dspNow, bool listenerPaused);
    float VolumeBeforeDistance() const;
    AudioSystem* System() const;

    AudioClipHandle clip_;
    std::string mixerGroupPath_;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool loop_ = false;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float spatialBlend_ = 0.f;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    Curve customRolloff_;

    mutable AudioMixerGroup* mixerGroup_ = nullptr;
    mutable std::string resolvedPath_;
    bool playing_ = false;
    bool paused_ = false;
    double startAt_ = 0;  // audio clock time of a scheduled start, 0 when none
    float time_ = 0.f;
    std::vector<OneShot> oneShots_;
    bool destroyWhenDone_ = false;
    AudioSystem* system_ = nullptr;
    int systemSlot_ = -1;
};

}  // namespace engine

/*
 * Runs one source's playback as counters rather than sound: a main clip with a position, an
 * optional scheduled start, and a list of one-shots. The play and stop calls only set state;
 * Advance, called by the audio system at the end of each frame, moves time on and ends or loops
 * voices. Loudness is worked out on demand from the source, its mixer group, the listener and the
 * distance. A source is advanced only while it is registered with the system, between OnEnable and
 * OnDisable.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// NaN does not order against any bound, so clamping alone can't be relied on to catch it.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Does nothing after OnDisable, since Remove ignores a source that holds no slot.
AudioSource::~AudioSource() {
    if (system_) system_->Remove(*this);
}

AudioSystem* AudioSource::System() const { return system_ ? system_ : Owner().GetWorld().GetSystem<AudioSystem>(); }

// Play on awake applies to every enable, not just the first; OnDisable has rewound the clip by
// then.
void AudioSource::OnEnable() {
    system_ = Owner().GetWorld().GetSystem<AudioSystem>();
    if (system_) system_->Add(*this);
    OutputMixerGroup();  // a group named in content exists from here on
    if (playOnAwake_ && clip_) Play();
}

// Stop leaves one-shots running, so they are cleared separately here.
void AudioSource::OnDisable() {
    Stop();
    oneShots_.clear();
    if (system_) system_->Remove(*this);
}

// Setting the same clip object again does not interrupt it. One-shots keep playing either way.
void AudioSource::SetClip(AudioClipHandle clip) {
    if (clip == clip_) return;
    playing_ = paused_ = false;
    startAt_ = 0;
    time_ = 0.f;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 1.f), 0.f, 1.f); }
// With no negative rates the position never runs backwards; 0 holds the main clip and the
// one-shots in place.
void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, 1.f), 0.f, 3.f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(Finite(blend, 0.f), 0.f, 1.f); }
void AudioSource::SetMinDistance(float d) { minDistance_ = std::max(0.f, Finite(d, 1.f)); }
void AudioSource::SetMaxDistance(float d) { maxDistance_ = std::max(0.f, Finite(d, 500.f)); }

// The pointer is a cache keyed by resolvedPath_. Comparing the paths catches a mixerGroupPath_
// that field loading has changed without touching the pointer.
AudioMixerGroup* AudioSource::OutputMixerGroup() const {
    if (mixerGroupPath_.empty()) return nullptr;
    if (!mixerGroup_ || resolvedPath_ != mixerGroupPath_) {
        // A path from a content file: resolved on first use.
        AudioSystem* sys = System();
        mixerGroup_ = sys ? sys->MixerGroup(mixerGroupPath_, true) : nullptr;
        resolvedPath_ = mixerGroupPath_;
        if (!mixerGroup_) Log::Error("Audio source on \"" + Name() + "\": \"" + mixerGroupPath_ + "\" is not a mixer group path");
    }
    return mixerGroup_;
}

void AudioSource::SetOutputMixerGroup(AudioMixerGroup* group) {
    mixerGroup_ = group;
    mixerGroupPath_ = group ? group->Path() : std::string();
    resolvedPath_ = mixerGroupPath_;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play the audio source on \"" + Name() + "\": it is switched off");
        return;
    }
    if (!clip_) return;
    // A paused clip resumes where it was; only one already running restarts.
    if (playing_ && !paused_) time_ = 0.f;
    playing_ = true;
    paused_ = false;
    startAt_ = 0;
    if (!AudioListener::Active() && System()) System()->NoteUnheard();
}

// A delay of zero or less yields the current clock time, which PlayScheduled starts at once.
void AudioSource::PlayDelayed(float seconds) {
    AudioSystem* sys = System();
    PlayScheduled((sys ? sys->DspTime() : 0.0) + std::max(0.f, Finite(seconds, 0.f)));
}

void AudioSource::PlayScheduled(double dspTime) {
    // Must come before startAt_ is set, because Play clears it. Play may also refuse, when the
    // source is off or has no clip.
    Play();
    if (!playing_) return;
    AudioSystem* sys = System();
    if (sys && dspTime > sys->DspTime()) startAt_ = dspTime;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    startAt_ = 0;
    time_ = 0.f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipHandle clip, float volumeScale) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a one-shot on \"" + Name() + "\": its audio source is switched off");
        return;
    }
    oneShots_.push_back({std::move(clip), std::max(0.f, Finite(volumeScale, 1.f)), 0.f});
}

// Without a clip the position becomes 0, and SetClip rewinds, so set the clip first.
void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length : 0.f;
    time_ = std::clamp(Finite(seconds, 0.f), 0.f, length);
}

void AudioSource::Advance(float dt, double dspNow, bool listenerPaused) {
    if (listenerPaused && !ignoreListenerPause_) return;
    if (playing_ && !paused_ && clip_) {
        float run = dt;
        // For a 0.1 s frame ending at 5.0, a start at 4.96 plays 0.04 s; a start at 5.02 gives a
        // negative run and keeps waiting. The cap at dt matters when the start passed during a
        // pause, as the audio clock runs on.
        if (startAt_ > 0) {
            // A scheduled start inside this frame plays the rest of the frame.
            run = float(std::min<double>(dt, dspNow - startAt_));
            if (run >= 0) startAt_ = 0;
        }
        if (run > 0) {
            const float length = clip_->length;
            time_ += run * pitch_;
            if (time_ >= length) {
                // Keeps the overshoot: 2.6 in a 2.5 s clip becomes 0.1. A clip of length 0 ends
                // even when looping, as fmod by 0 gives NaN.
                if (loop_ && length > 0) {
                    time_ = std::fmod(time_, length);
                } else {
                    playing_ = false;
                    time_ = 0.f;
                }
            }
        }
    }
    // One-shots also run while the main clip is paused. A finished one is replaced by the last
    // entry, so the index stays put to visit that entry too.
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        o.time += dt * pitch_;
        if (o.time >= o.clip->length) {
            o = std::move(oneShots_.back());
            oneShots_.pop_back();
        } else {
            ++i;
        }
    }
    // A paused clip still counts as playing_, so pausing does not destroy the object.
    if (destroyWhenDone_ && !playing_ && oneShots_.empty()) {
        destroyWhenDone_ = false;
        Owner().GetWorld().Destroy(&Owner());
    }
}

float AudioSource::VolumeBeforeDistance() const {
    if (mute_) return 0.f;
    float v = volume_;
    if (AudioMixerGroup* g = OutputMixerGroup()) v *= g->EffectiveVolume();
    if (!ignoreListenerVolume_) v *= AudioListener::Volume();
    return v;
}

float AudioSource::VolumeAtListener(float volumeScale) const {
    AudioListener* listener = AudioListener::Active();
    if (!listener) return 0.f;
    float v = VolumeBeforeDistance() * volumeScale;
    if (spatialBlend_ > 0.f && v > 0.f) {
        const float d = glm::length(GetTransform().Position() - listener->GetTransform().Position());
        const float a = DistanceAttenuation(rolloff_, minDistance_, maxDistance_, d, customRolloff_);
        // Blends between no fading and full attenuation: a = 0.2 with blend 0.5 gives a factor of
        // 0.6.
        v *= 1.f + (a - 1.f) * spatialBlend_;
    }
    return v;
}

float AudioSource::VolumeAtListener() const { return VolumeAtListener(1.f); }

// The clip has to be set before Play, which does nothing without one. destroyWhenDone_ then lets
// Advance remove the whole object once playback ends.
AudioSource* AudioSource::PlayClipAtPoint(AudioClipHandle clip, const glm::vec3& position, float volume) {
    if (!clip) return nullptr;
    World& w = World::Current();
    SceneObject& o = w.CreateObject("One shot audio");
    o.GetTransform().SetPosition(position);
    auto* s = o.AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(std::move(clip));
    s->SetVolume(volume);
    s->SetSpatialBlend(1.f);
    s->Play();
    s->destroyWhenDone_ = true;
    return s;
}

}  // namespace engine

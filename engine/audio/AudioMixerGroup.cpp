/*
 * Computes group volumes, converts them to and from decibels, and looks groups up in the current
 * world's audio system. Volume is stored only as a linear factor.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

// The view points into path_, so it must not outlive the group.
std::string_view AudioMixerGroup::Name() const {
    std::string_view p = path_;
    const size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

void AudioMixerGroup::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::max(0.f, volume) : 1.f; }

// The floor avoids log10(0); 1e-4 is exactly -80 dB, and 0.5 gives about -6.
float AudioMixerGroup::VolumeDecibels() const { return volume_ <= 1e-4f ? -80.f : 20.f * std::log10(volume_); }

// -20 dB gives 0.1. A NaN ends up as volume 1 through SetVolume.
void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    SetVolume(decibels <= -80.f ? 0.f : std::pow(10.f, decibels / 20.f));
}

// Walked afresh on each call, so a parent's change counts at once: 0.5 above 0.4 gives 0.2.
float AudioMixerGroup::EffectiveVolume() const {
    float v = 1.f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) v *= g->volume_;
    return v;
}

namespace AudioMixer {
AudioMixerGroup* Group(std::string_view path) {
    World* w = World::CurrentOrNull();
    AudioSystem* sys = w ? w->GetSystem<AudioSystem>() : nullptr;
    return sys ? sys->MixerGroup(path, true) : nullptr;
}
AudioMixerGroup* FindGroup(std::string_view path) {
    World* w = World::CurrentOrNull();
    AudioSystem* sys = w ? w->GetSystem<AudioSystem>() : nullptr;
    return sys ? sys->MixerGroup(path, false) : nullptr;
}
}  // namespace AudioMixer

}  // namespace engine

#pragma once
// A mixer group: a named volume that the sources routed to it, and the groups under it, pass
// through. Groups form a tree by path ("Master/Music" is under "Master"). The world's audio
// system owns them; they live as long as the world. Their starting volumes come from
// content/Audio/Mixer.json: { "groups": { "Master": 1, "Master/Music": 0.5 } }.

#include <string>
#include <string_view>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string path, AudioMixerGroup* parent) : path_(std::move(path)), parent_(parent) {}

    const std::string& Path() const { return path_; }
    // The last segment of the path.
    std::string_view Name() const;
    AudioMixerGroup* Parent() const { return parent_; }

    // Linear factor, 0 or more (1 passes the sound unchanged).
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // The same in decibels (0 dB = 1, -80 dB and below = silence).
    float VolumeDecibels() const;
    void SetVolumeDecibels(float decibels);
    // This group's volume times those of the groups above it.
    float EffectiveVolume() const;

private:
    std::string path_;
    AudioMixerGroup* parent_;
    float volume_ = 1.f;
};

// The current world's mixer groups.
namespace AudioMixer {
// The group at `path`, made (with any missing parents) on first use; nullptr for a bad path.
AudioMixerGroup* Group(std::string_view path);
// The group at `path` if it exists.
AudioMixerGroup* FindGroup(std::string_view path);
}  // namespace AudioMixer

}  // namespace engine

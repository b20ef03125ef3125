#pragma once
// The world's audio: the audio clock, the enabled sources (their voices advance at the end of
// each frame), the listeners, the mixer groups and the clips loaded from content.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class World;
class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    const char* SystemName() const override { return "audio"; }
    void EndOfFrame() override;

    double DspTime() const { return dspTime_; }

    // content/Audio/<name>.json, loaded on first use; nullptr (logged once) when missing.
    AudioClipHandle Clip(const std::string& name);
    // The group at `path`; with `create`, made with its missing parents. Starting volumes come
    // from content/Audio/Mixer.json, read on the first call.
    AudioMixerGroup* MixerGroup(std::string_view path, bool create);

    AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);
    bool ListenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool p) { listenerPaused_ = p; }
    size_t SourceCount() const { return sources_.size(); }

    // Internal: sources and listeners join while enabled.
    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);
    // Logged once per world: a source played with nobody to hear it.
    void NoteUnheard();

private:
    void LoadMixer();

    World& world_;
    double dspTime_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
    bool warnedListeners_ = false;
    bool warnedUnheard_ = false;
    std::map<std::string, AudioClipHandle> clips_;
    std::set<std::string> failed_;
    std::map<std::string, std::unique_ptr<AudioMixerGroup>, std::less<>> groups_;
    bool mixerLoaded_ = false;
};

}  // namespace engine

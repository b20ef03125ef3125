/*
 * Drives all audio of a world and owns its shared state. Each frame's end moves the audio clock by
 * unscaled time and then advances every registered source. Sources and listeners add and remove
 * themselves as they are switched on and off, and are held as plain pointers. Clips and mixer
 * groups are created on first request and kept in maps. The static functions of AudioSettings and
 * AudioListener are defined here too, forwarding to the current world's system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// The audio types register here, so that any use of audio links them all (scene files name
// the listener without code ever doing so).
ENGINE_REGISTER_SYSTEM(AudioSystem, 30);
ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");
ENGINE_REGISTER_COMPONENT(AudioListener, "AudioListener");

void AudioSystem::EndOfFrame() {
    const float dt = world_.GetClock().unscaledDeltaTime;
    // The clock moves first because Advance expects the time at which the frame ended.
    dspTime_ += dt;
    // Advancing calls no game code, so the list holds still during the walk.
    for (AudioSource* s : sources_) s->Advance(dt, dspTime_, listenerPaused_);
}

void AudioSystem::Add(AudioSource& s) {
    if (s.systemSlot_ >= 0) return;
    s.system_ = this;
    s.systemSlot_ = int(sources_.size());
    sources_.push_back(&s);
}

// Constant time: the last source fills the gap and its slot is updated. Removing A from A, B, C
// leaves C, B with C in slot 0. Order among sources is therefore not kept.
void AudioSystem::Remove(AudioSource& s) {
    if (s.systemSlot_ < 0) return;
    const size_t slot = size_t(s.systemSlot_);
    s.systemSlot_ = -1;
    AudioSource* last = sources_.back();
    if (last != &s) {
        sources_[slot] = last;
        last->systemSlot_ = int(slot);
    }
    sources_.pop_back();
}

// Order matters here, unlike for sources: the front listener is the one heard. The warning is
// given once per system.
void AudioSystem::AddListener(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end()) return;
    listeners_.push_back(&l);
    if (listeners_.size() > 1 && !warnedListeners_) {
        warnedListeners_ = true;
        Log::Warning("There are " + std::to_string(listeners_.size()) + " audio listeners enabled; only the one on \"" +
                     listeners_.front()->Name() + "\" is heard");
    }
}

// Erasing keeps the order, so when the heard listener leaves, the next oldest takes over.
void AudioSystem::RemoveListener(AudioListener& l) { std::erase(listeners_, &l); }

void AudioSystem::NoteUnheard() {
    if (warnedUnheard_) return;
    warnedUnheard_ = true;
    Log::Warning("A sound plays but no audio listener is enabled");
}

void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

// Failed names are remembered as well, so a missing file is looked for and logged once; a file
// added later is not picked up by this system.
AudioClipHandle AudioSystem::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    AudioClipHandle c = AudioClip::LoadFile(name);
    if (!c) {
        failed_.insert(name);
        return nullptr;
    }
    clips_[name] = c;
    return c;
}

void AudioSystem::LoadMixer() {
    // Set before any reading because MixerGroup, called below, would otherwise start the load
    // again.
    mixerLoaded_ = true;
    const std::string path = Files::DataPath() + "/Audio/Mixer.json";
    if (!Files::Exists(path)) return;
    auto doc = ReadContentJson(path);
    if (!doc) return;
    LoadContext ctx;
    ctx.file = path;
    auto groups = doc->find("groups");
    if (!doc->is_object() || groups == doc->end() || !groups->is_object()) {
        ctx.Error("a mixer needs a \"groups\" object of volumes by path");
        return;
    }
    LoadContext::Scope s(ctx, "groups");
    for (auto it = groups->begin(); it != groups->end(); ++it) {
        LoadContext::Scope g(ctx, it.key());
        float volume = 1.f;
        // A bad entry is skipped and the other groups still get their volumes.
        if (!ReadField(*it, volume, ctx)) continue;
        if (AudioMixerGroup* group = MixerGroup(it.key(), true)) group->SetVolume(volume);
        else ctx.Error("not a group path");
    }
}

// Trailing slashes are dropped, so "Master/Music/" finds "Master/Music". An empty path, a leading
// slash or a double slash gives nullptr.
AudioMixerGroup* AudioSystem::MixerGroup(std::string_view path, bool create) {
    if (!mixerLoaded_) LoadMixer();
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty() || path.front() == '/' || path.find("//") != std::string_view::npos) return nullptr;
    if (auto it = groups_.find(path); it != groups_.end()) return it->second.get();
    if (!create) return nullptr;
    AudioMixerGroup* parent = nullptr;
    // Recursion builds the chain from the top: "Master/Music/Drums" first makes "Master", then
    // "Master/Music". The checks above ensure that each shortened path is valid too.
    if (size_t slash = path.rfind('/'); slash != std::string_view::npos) parent = MixerGroup(path.substr(0, slash), true);
    auto group = std::make_unique<AudioMixerGroup>(std::string(path), parent);
    AudioMixerGroup* g = group.get();
    // The map holds owning pointers, so group addresses handed out stay valid as more groups are
    // added.
    groups_.emplace(std::string(path), std::move(group));
    return g;
}

// ------------------------------------------------------------------ statics

namespace {
// Without a current world or audio system the functions below fall back to neutral values: clock
// 0, volume 1, not paused, no listener. Their setters then do nothing.
AudioSystem* CurrentAudio() {
    World* w = World::CurrentOrNull();
    return w ? w->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

double AudioSettings::DspTime() {
    AudioSystem* a = CurrentAudio();
    return a ? a->DspTime() : 0.0;
}

float AudioListener::Volume() {
    AudioSystem* a = CurrentAudio();
    return a ? a->ListenerVolume() : 1.f;
}
void AudioListener::SetVolume(float volume) {
    if (AudioSystem* a = CurrentAudio()) a->SetListenerVolume(volume);
}
bool AudioListener::Pause() {
    AudioSystem* a = CurrentAudio();
    return a && a->ListenerPaused();
}
void AudioListener::SetPause(bool paused) {
    if (AudioSystem* a = CurrentAudio()) a->SetListenerPaused(paused);
}
AudioListener* AudioListener::Active() {
    AudioSystem* a = CurrentAudio();
    return a ? a->ActiveListener() : nullptr;
}

}  // namespace engine

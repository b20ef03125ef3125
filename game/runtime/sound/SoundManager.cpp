/*
 * Holds the volumes apart from the mutes: the kept and stored values are the unmuted ones, and a
 * mute only turns the value sent to listeners into 0. Every change, mutes included, goes through
 * SetSoundValue or SetMusicValue, which raise the events and then store the value.
 */
#include "game/runtime/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/runtime/BaseProfile.h"

namespace game {

// The object is never deleted, so no destructor runs for it at exit while others may still use it.
SoundManager& SoundManager::instance() {
    static SoundManager* settings = new SoundManager();  // lives for the whole run
    return *settings;
}

SoundManager::SoundManager() : _soundValue(BaseProfile::SoundVolume()), _musicValue(BaseProfile::MusicVolume()) {}

// With a value of 0.7, muting sends 0 but keeps 0.7, so unmuting sends 0.7 again. Both sound
// events are raised, not just SoundChanged.
void SoundManager::SetSoundMuted(bool muted) {
    _soundMuted = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool muted) {
    _gameSoundMuted = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    SetMusicValue(_musicValue);
}

void SoundManager::SetSoundValue(float value) {
    SoundChanged.Invoke(_soundMuted ? 0.f : value);
    GameSoundChanged.Invoke(_gameSoundMuted ? 0.f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.Invoke(_musicMuted ? 0.f : value);
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

// GameSound has no value of its own and shares the sound value; the result ignores mutes.
float SoundManager::GetValueByType(SoundType type) const {
    return type == SoundType::Music ? _musicValue : _soundValue;
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music) SetMusicValue(value);
    else SetSoundValue(value);
}

SoundManager::ValueChanged& SoundManager::AddValueChangeByType(SoundType type, ValueChanged::Callback valueChanged,
                                                               const engine::Object* owner) {
    ValueChanged* target = nullptr;
    switch (type) {
        case SoundType::Sound: target = &SoundChanged; break;
        case SoundType::Music: target = &MusicChanged; break;
        case SoundType::GameSound: target = &GameSoundChanged; break;
    }
    // With an owner the listener is tied to that object's lifetime; without one it is added
    // unowned.
    if (target && owner) target->Add(owner, std::move(valueChanged));
    else if (target) target->Add(std::move(valueChanged));
    return SoundChanged;
}

bool SoundManager::MutedByType(SoundType type) const {
    switch (type) {
        case SoundType::Sound: return _soundMuted;
        case SoundType::Music: return _musicMuted;
        case SoundType::GameSound: return _gameSoundMuted;
    }
    return false;
}

void SoundManager::PlaySoundAtPosition(const engine::AudioClipHandle& clip, const glm::vec3& position,
                                       SoundType soundType) {
    const SoundManager& settings = instance();
    // The mute needs its own test because GetValueByType returns the unmuted value.
    if (!clip || settings.MutedByType(soundType)) return;
    engine::AudioSource::PlayClipAtPoint(clip, position, settings.GetValueByType(soundType));
}

}  // namespace game

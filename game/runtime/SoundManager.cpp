/*
 * Loads the sound volume from the profile once and sends later changes to listeners and back to
 * the profile.
 */
#include "game/runtime/SoundManager.h"

#include "game/runtime/BaseProfile.h"

namespace game {

SoundManager& SoundManager::instance() {
    static SoundManager* settings = new SoundManager();  // lives for the whole run
    return *settings;
}

SoundManager::SoundManager() : _soundValue(BaseProfile::SoundVolume()) {}

void SoundManager::SetGameSoundMuted(bool muted) {
    _gameSoundMuted = muted;
    // Sends the kept volume again: at 0.7, muting raises GameSoundChanged with 0 and unmuting with
    // 0.7.
    SetSoundValue(_soundValue);
}

void SoundManager::SetSoundValue(float value) {
    SoundChanged.Invoke(_soundMuted ? 0.f : value);
    GameSoundChanged.Invoke(_gameSoundMuted ? 0.f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

}  // namespace game

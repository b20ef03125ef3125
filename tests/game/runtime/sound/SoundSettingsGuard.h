#pragma once
// Puts the run's sound settings back as they were when a test is done with them.

#include "game/runtime/sound/SoundManager.h"

namespace sound_test {

class SoundSettingsGuard {
public:
    SoundSettingsGuard()
        : sound_(game::SoundManager::instance().GetSoundValue()), music_(game::SoundManager::instance().GetMusicValue()) {}
    ~SoundSettingsGuard() {
        game::SoundManager& settings = game::SoundManager::instance();
        settings.SetSoundMuted(false);
        settings.SetGameSoundMuted(false);
        settings.SetMusicMuted(false);
        settings.SetSoundValue(sound_);
        settings.SetMusicValue(music_);
    }
    SoundSettingsGuard(const SoundSettingsGuard&) = delete;
    SoundSettingsGuard& operator=(const SoundSettingsGuard&) = delete;

private:
    float sound_;
    float music_;
};

}  // namespace sound_test

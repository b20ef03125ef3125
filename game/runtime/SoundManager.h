#pragma once
// The sound settings: the sound volume with its mute switches and change events. Made on
// first use and kept for the whole run; the mutes start off at every launch and are never
// stored. For now it holds what pausing needs (the game-sound mute); the music volume and
// the settings panel's operations join it later.

#include "engine/core/Event.h"

namespace game {

class SoundManager {
public:
    using ValueChanged = engine::Event<float>;  // the new value, after mutes

    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;

    // The settings object, made on first use with the stored sound volume.
    static SoundManager& instance();

    // Setting the mute re-applies the current sound value, which raises the events with it.
    bool GameSoundMuted() const { return _gameSoundMuted; }
    void SetGameSoundMuted(bool muted);

    // Raises SoundChanged (0 while sound is muted) and then GameSoundChanged (0 while game
    // sound is muted), then keeps and stores the value; listeners that read the value during
    // the events still see the previous one.
    void SetSoundValue(float value);
    float GetSoundValue() const { return _soundValue; }

private:
    SoundManager();

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    float _soundValue = 1.f;
};

}  // namespace game

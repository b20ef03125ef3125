#pragma once
// The sound settings: the sound and music volumes with three mute switches (all sound, the
// game's own sounds, music) and their change events. Made on first use with the stored
// volumes and kept for the whole run; the mutes start off at every launch and are never
// stored. The settings panel sets the values and mutes, death mutes the game sound and
// resurrection and resuming play unmute it.

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace game {

class SoundManager {
public:
    using ValueChanged = engine::Event<float>;  // the new value, after mutes

    enum class SoundType : int32_t {
        Sound = 0,
        Music = 1,
        GameSound = 2,
    };

    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;
    ValueChanged MusicChanged;

    // The settings object, made on first use with the stored volumes.
    static SoundManager& instance();
    // The game uses instance(); an object of its own reads the stored volumes as a new run.
    SoundManager();

    // Setting a mute re-applies the current value (the sound value for the first two, the
    // music value for the third), which raises the events with the mute applied.
    bool SoundMuted() const { return _soundMuted; }
    void SetSoundMuted(bool muted);
    bool GameSoundMuted() const { return _gameSoundMuted; }
    void SetGameSoundMuted(bool muted);
    bool MusicMuted() const { return _musicMuted; }
    void SetMusicMuted(bool muted);

    // Raises SoundChanged (0 while sound is muted) and then GameSoundChanged (0 while game
    // sound is muted), then keeps and stores the value; listeners that read the value during
    // the events still see the previous one.
    void SetSoundValue(float value);
    // Raises MusicChanged (0 while music is muted), then keeps and stores the value.
    void SetMusicValue(float value);
    float GetSoundValue() const { return _soundValue; }
    float GetMusicValue() const { return _musicValue; }

    // The music value for Music, otherwise the sound value.
    float GetValueByType(SoundType type) const;
    void SetValueByType(float value, SoundType type);
    // Adds the listener to the event of that type (nothing for another value); a listener
    // added with an owner is dropped once the owner is destroyed. Returns SoundChanged.
    ValueChanged& AddValueChangeByType(SoundType type, ValueChanged::Callback valueChanged,
                                       const engine::Object* owner = nullptr);

    // Plays the clip once at the position, at the music value for Music and the sound value
    // otherwise; nothing while that type is muted.
    static void PlaySoundAtPosition(const engine::AudioClipHandle& clip, const glm::vec3& position,
                                    SoundType soundType);

private:
    bool MutedByType(SoundType type) const;

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = 1.f;
    float _musicValue = 1.f;
};

inline constexpr engine::EnumEntry<SoundManager::SoundType> kSoundTypeNames[] = {
    {SoundManager::SoundType::Sound, "Sound"},
    {SoundManager::SoundType::Music, "Music"},
    {SoundManager::SoundType::GameSound, "GameSound"},
};
constexpr std::span<const engine::EnumEntry<SoundManager::SoundType>> EnumMembers(SoundManager::SoundType) {
    return kSoundTypeNames;
}

}  // namespace game

#pragma once
// Plays one-shot sounds at world positions: a clip chosen at random among those authored for
// a kind (TypeOfSound), the clip of a named record, or a given clip. Each sound plays on a
// pooled copy of a sound object, which goes back to the pool once the clip has played. Every
// sound is scaled by the player's own factor (Volume) and the current game-sound value.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "game/runtime/sound/TypeOfSound.h"

namespace game {

class PointSoundManager : public engine::Component {
public:
    struct AudioClipConfig {
        std::string name;
        engine::TemplateRef specificPointSound;  // none: the default sound object
        engine::AudioClipHandle clip;
        float volume = 1.f;
        TypeOfSound type = TypeOfSound::None;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("name", &AudioClipConfig::name);
            v.Field("specificPointSound", &AudioClipConfig::specificPointSound);
            v.Field("clip", &AudioClipConfig::clip);
            v.Field("volume", &AudioClipConfig::volume);
            v.Field("type", &AudioClipConfig::type);
        }
    };

    // Editor-set.
    engine::TemplateRef pointSound;          // the default sound object (with an audio source)
    engine::TemplateRef SamplePointSound3D;  // the sound object of 3D hit sounds
    float Volume = 1.f;
    std::vector<AudioClipConfig> AudioClips;

    // The registered player; logs "PointSoundManager is no initialized" and gives null when
    // there is none.
    static PointSoundManager* Instance();

    // A record of that kind, chosen uniformly; "Wrong type" when there is none.
    void PlaySoundAtPoint(const glm::vec3& position, TypeOfSound type);
    // The last record of that name; "Wrong sound name" when there is none or it has no clip.
    void PlaySoundAtPoint(const glm::vec3& position, std::string_view soundName);
    // The clip at the current volume × `soundVolume` on the default sound object.
    void PlaySoundAtPoint(const glm::vec3& position, const engine::AudioClipHandle& clip, float soundVolume);
    // The clip at the current volume on the given sound object (the default one for none).
    void PlayCustomClipAtPoint(const glm::vec3& position, const engine::AudioClipHandle& clip,
                               engine::SceneObject* specificPointSound = nullptr);
    // The clip at the current volume on the 3D sound object.
    void Play3DSoundOnPoint(const glm::vec3& position, const engine::AudioClipHandle& clip);
    // Plays the clip once on a pooled copy of the sound object (the default one for none) at
    // the position, and gives the copy back after the clip's length of game time. Nothing for
    // a missing clip; a copy without an audio source stays silent.
    void PlaySound(const engine::AudioClipHandle& clip, const glm::vec3& position, float volume,
                   engine::SceneObject* specificPointSound);

    // The factor applied to every sound: the game-sound value × Volume.
    float CurrentVolume() const { return currentVolume; }

    // Registers this player unless one is registered; takes the volume and follows the
    // game-sound value.
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("pointSound", &PointSoundManager::pointSound);
        v.Field("SamplePointSound3D", &PointSoundManager::SamplePointSound3D);
        v.Field("Volume", &PointSoundManager::Volume);
        v.Field("AudioClips", &PointSoundManager::AudioClips);
    }

private:
    static inline engine::Ref<PointSoundManager> instance;

    float currentVolume = 1.f;
};

}  // namespace game

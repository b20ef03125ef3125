/*
 * Turns requests by kind, by name or by clip into one-shot sounds on pooled objects. The public
 * entry points only choose a clip, a volume and a sound object, and then meet in PlaySound, which
 * does the pooling and playback. They share currentVolume, which OnCreate sets and the
 * GameSoundChanged listener keeps up to date.
 */
#include "game/runtime/sound/PointSoundManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/SoundManager.h"

ENGINE_REGISTER_COMPONENT(game::PointSoundManager, "PointSoundManager");

namespace game {

// Logs on every call that finds no live player, so callers need only test for null.
PointSoundManager* PointSoundManager::Instance() {
    PointSoundManager* live = instance.Live();
    if (!live) engine::Log::Error("PointSoundManager is no initialized");
    return live;
}

void PointSoundManager::OnCreate() {
    // The first live player stays registered; a later one still tracks its own volume but is not
    // what Instance() returns.
    if (!instance.Live()) instance.Reset(this);
    SoundManager& settings = SoundManager::instance();
    currentVolume = settings.GetSoundValue() * Volume;
    // The event's value is the new game-sound value with its mute applied.
    settings.GameSoundChanged.Add(this, [this](float newValue) { currentVolume = newValue * Volume; });
}

void PointSoundManager::PlaySoundAtPoint(const glm::vec3& position, TypeOfSound type) {
    const auto ofType = [type](const AudioClipConfig& record) { return record.type == type; };
    const auto matching = std::count_if(AudioClips.begin(), AudioClips.end(), ofType);
    if (matching == 0) {
        engine::Log::Error("Wrong type");
        return;
    }
    // The upper bound is exclusive, so pick counts how many matching records to pass over. With
    // three matches and pick 1, the first match lowers pick to 0 and the second one plays.
    int pick = engine::Random::Range(0, int(matching));
    for (const AudioClipConfig& record : AudioClips) {
        // The kind is tested first, so a record of another kind does not use up pick.
        if (!ofType(record) || pick-- > 0) continue;
        // Copied: playing runs hooks of the sound object, which may change anything.
        const engine::AudioClipHandle clip = record.clip;
        // Factors multiply: a game-sound value of 0.5, Volume 0.8 and a record volume of 0.5 give
        // 0.2.
        PlaySound(clip, position, currentVolume * record.volume, record.specificPointSound.Get());
        return;
    }
}

void PointSoundManager::PlaySoundAtPoint(const glm::vec3& position, std::string_view soundName) {
    // Searching from the back makes the last of several records with the same name win, even when
    // that one has no clip and an earlier one does.
    const auto last = std::find_if(AudioClips.rbegin(), AudioClips.rend(),
                                   [soundName](const AudioClipConfig& record) { return record.name == soundName; });
    if (last == AudioClips.rend() || !last->clip) {
        engine::Log::Error("Wrong sound name");
        return;
    }
    const engine::AudioClipHandle clip = last->clip;
    PlaySound(clip, position, currentVolume * last->volume, last->specificPointSound.Get());
}

void PointSoundManager::PlaySoundAtPoint(const glm::vec3& position, const engine::AudioClipHandle& clip,
                                         float soundVolume) {
    PlaySound(clip, position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(const glm::vec3& position, const engine::AudioClipHandle& clip,
                                              engine::SceneObject* specificPointSound) {
    PlaySound(clip, position, currentVolume, specificPointSound);
}

void PointSoundManager::Play3DSoundOnPoint(const glm::vec3& position, const engine::AudioClipHandle& clip) {
    PlaySound(clip, position, currentVolume, SamplePointSound3D.Get());
}

// Takes the volume as final: callers must already have multiplied in currentVolume, or the sound
// ignores the settings.
void PointSoundManager::PlaySound(const engine::AudioClipHandle& clip, const glm::vec3& position, float volume,
                                  engine::SceneObject* specificPointSound) {
    if (!clip) return;
    const engine::AudioClipHandle playing = clip;  // the caller's handle may go with a hook
    engine::SceneObject* prefab = specificPointSound ? specificPointSound : pointSound.Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) {
        engine::Log::Warning("PointSoundManager: no " + std::string(prefab ? "pool" : "sound object") +
                             " to play \"" + playing->name + "\"");
        return;
    }
    // The quaternion is given as w, x, y, z, so this is the identity rotation.
    engine::SceneObject* copy = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!copy) {
        engine::Log::Warning("PointSoundManager: the pool gave no sound object for \"" + playing->name + "\"");
        return;
    }
    if (auto* source = copy->GetComponent<engine::AudioSource>()) {
        source->SetClip(playing);
        source->SetVolume(volume);
        source->Play();
    }
    // Runs even for a copy without an audio source, so that copy goes back to the pool too.
    pool->ReturnToPoolWithDelay(copy, playing->length);
}

}  // namespace game

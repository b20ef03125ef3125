/*
 * Sets the volume of the audio source beside it on creation and again at each change of the
 * followed setting, chosen once by IsInGameSound; without a source nothing happens.
 */
#include "game/runtime/sound/BaseSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/sound/SoundManager.h"

ENGINE_REGISTER_COMPONENT(game::BaseSoundController, "BaseSoundController");

namespace game {

void BaseSoundController::OnCreate() {
    SoundManager& settings = SoundManager::instance();
    ApplyVolume(settings.GetSoundValue());
    SoundManager::ValueChanged& followed = IsInGameSound ? settings.GameSoundChanged : settings.SoundChanged;
    followed.Add(this, [this](float newValue) { ApplyVolume(newValue); });
}

void BaseSoundController::ApplyVolume(float soundValue) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    float volume = VolumeEffect * soundValue;
    // A VolumeEffect of 0.5, sound at 0.8 and music at 0.5 give 0.2.
    if (IsMusicPlayer) volume *= SoundManager::instance().GetMusicValue();
    source->SetVolume(volume);
}

}  // namespace game

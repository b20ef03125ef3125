/*
 * One audio source serves both the menu clips and the timed-mission clip. playClips is decided on
 * creation and again at each scene load, and while it is set the physics step fills any silence
 * with another clip. The mission calls form a pair: the first blocks the radio and loops its clip,
 * the second frees the radio and clears the loop, so that later clips can end and be followed by
 * others.
 */
#include "game/runtime/sound/BackgroundMusic.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/runtime/sound/SoundManager.h"

ENGINE_REGISTER_COMPONENT(game::BackgroundMusic, "BackgroundMusic");

namespace game {

bool BackgroundMusic::ShouldPlayClips(const engine::Scene& activeScene) {
    return activeScene.Name() == "Menu" && BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
}

void BackgroundMusic::OnCreate() {
    engine::World& world = Owner().GetWorld();
    playClips = ShouldPlayClips(world.ActiveScene());
    // A later copy leaves here before it subscribes to any event or changes a volume.
    if (BackgroundMusic* live = registered.Live(); live && live != this) {
        world.Destroy(&Owner());
        return;
    }
    world.KeepAcrossScenes(Owner());
    world.sceneLoaded.Add(this, [this](engine::Scene&) {
        playClips = ShouldPlayClips(Owner().GetWorld().ActiveScene());
        // In the menu, the silence makes the next physics step choose a new clip.
        if (engine::AudioSource* source = GetAudioSource()) source->Stop();
    });
    SoundManager& settings = SoundManager::instance();
    if (engine::AudioSource* source = GetAudioSource())
        source->SetVolume(MusicVolumeFactor * settings.GetMusicValue());
    settings.MusicChanged.Add(this, [this](float value) {
        if (engine::AudioSource* source = GetAudioSource()) source->SetVolume(MusicVolumeFactor * value);
    });
    registered.Reset(this);
}

engine::AudioSource* BackgroundMusic::GetAudioSource() {
    if (!_thisAudio.Live()) _thisAudio.Reset(GetComponent<engine::AudioSource>());
    return _thisAudio.Live();
}

void BackgroundMusic::OnPhysicsStep() {
    engine::AudioSource* source = GetAudioSource();
    if (playClips && source && !source->IsPlaying()) PlayOther();
}

void BackgroundMusic::PlayOther() {
    engine::AudioSource* source = GetAudioSource();
    if (!source || Clips.empty()) return;
    size_t index = size_t(engine::Random::Range(0, int(Clips.size())));
    // With three clips, drawing 2 while clip 2 is set moves on to 0; a single clip wraps round to
    // itself and repeats.
    if (Clips[index] == source->Clip()) index = (index + 1) % Clips.size();
    source->SetClip(Clips[index]);
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    engine::AudioSource* source = GetAudioSource();
    if (!source) return;
    // A repeated call while the mission clip plays neither sets it again nor restarts it.
    if (!(source->Clip() == TimeQuestClip)) source->SetClip(TimeQuestClip);
    source->SetLoop(true);
    if (!source->IsPlaying()) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    RadioManager* radio = RadioManager::Instance();
    if (radio) radio->BlockRadio = false;
    if (engine::AudioSource* source = GetAudioSource()) {
        source->Stop();
        source->SetLoop(false);
    }
    // Comes last, once the block is lifted and the shared source is silent and no longer looping.
    if (radio && PlayerVehicleHasRadio()) radio->EnableRadio();
}

}  // namespace game

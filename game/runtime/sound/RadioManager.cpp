/*
 * Runs a radio whose stations seem to keep playing while the player listens to another.
 * EnableRadio takes the music source and picks a station, and EnableStation decides which clip to
 * play and from where, leaving playback to TurnClipFromPlace. While isPlay is set, physics steps
 * replace finished clips and frames read the station control. Leaving a station must record its
 * time and clip position before currentRadioIndex changes, because EnableStation computes the
 * resume point from them.
 */
#include "game/runtime/sound/RadioManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/input/Controls.h"
#include "game/runtime/sound/BackgroundMusic.h"

ENGINE_REGISTER_COMPONENT(game::RadioManager, "RadioManager");

namespace game {

namespace {

float PhysicsClock() { return float(engine::Time::FixedTime()); }

}  // namespace

void RadioManager::OnCreate() { instance.Reset(this); }

// Null for an index outside Stations, which covers an empty list. The pointer goes into the
// vector, so it must not be kept across a change of its size.
RadioManager::RadioStation* RadioManager::CurrentStation() {
    if (currentRadioIndex < 0 || currentRadioIndex >= int32_t(Stations.size())) return nullptr;
    return &Stations[size_t(currentRadioIndex)];
}

int32_t RadioManager::GetRandomIndex(int32_t start, int32_t end, int32_t exclusion) {
    if (end - start <= 1) return 0;
    // Redraws until the index differs from the excluded one; this ends because the range holds at
    // least two indices here.
    int32_t index = exclusion;
    while (index == exclusion) index = engine::Random::Range(start, end);
    return index;
}

void RadioManager::EnableRadio() {
    if (BlockRadio) return;
    if (engine::SceneObject* panel = RadioPanel.Live()) panel->SetActive(true);
    isPlay = true;
    // The source has to be set before EnableStation, since TurnClipFromPlace does nothing without
    // one.
    if (BackgroundMusic* music = BackgroundMusic::instance()) audioSource.Reset(music->GetAudioSource());
    currentRadioIndex = Stations.empty() ? 0 : engine::Random::Range(0, int(Stations.size()));
    EnableStation();
}

void RadioManager::DisableRadio() {
    if (!isPlay) return;
    if (engine::SceneObject* panel = RadioPanel.Live()) panel->SetActive(false);
    // Cleared along with the stop, because a physics step with isPlay still set would find the
    // source silent and start another clip.
    isPlay = false;
    if (engine::AudioSource* source = audioSource.Live(); source && source->IsPlaying()) source->Stop();
}

void RadioManager::DisableStation() {
    RadioStation* station = CurrentStation();
    if (!station) return;
    station->LastTime = PhysicsClock();
    if (engine::AudioSource* source = audioSource.Live()) station->LastClipTime = source->Time();
}

void RadioManager::NextStation() {
    // Must come before the index moves, or the time and position would be saved to the wrong
    // station.
    DisableStation();
    if (Stations.empty()) return;
    currentRadioIndex = (currentRadioIndex + 1) % int32_t(Stations.size());
    EnableStation();
}

void RadioManager::PrevStation() {
    DisableStation();
    if (Stations.empty()) return;
    const int32_t count = int32_t(Stations.size());
    // Adding count keeps the remainder from going negative: from station 0 of 3, (0 - 1 + 3) % 3
    // gives 2.
    currentRadioIndex = (currentRadioIndex - 1 + count) % count;
    EnableStation();
}

void RadioManager::EnableStation() {
    RadioStation* station = CurrentStation();
    if (!station) return;
    if (engine::Image* logo = RadioLogoImage.Live()) logo->SetSprite(station->LogoSprite);
    if (engine::Text* name = RadioNameText.Live()) name->SetText(station->Name);
    if (station->AudioClips.empty()) {
        TurnClipFromPlace(0.f, true);
        return;
    }
    const int32_t count = int32_t(station->AudioClips.size());
    // Keeps an authored or stale index inside the clip list before it is used.
    station->CurrentClipIndex = std::clamp(station->CurrentClipIndex, 0, count - 1);
    const engine::AudioClipHandle& clip = station->AudioClips[size_t(station->CurrentClipIndex)];
    const float length = clip ? clip->length : 0.f;
    const float elapsed = PhysicsClock() - station->LastTime;
    float offset = 0.f;
    // True when the clip would still have more than ClipOffset left. For a 180 s clip left at 60
    // s, 30 s away resumes at 90 s, while 119 s away fails the test (120.5 against 120) and draws
    // another clip.
    if (elapsed + ClipOffset < length - station->LastClipTime) {
        // Where the clip would be by now.
        offset = elapsed + station->LastClipTime;
        if (station->StationEnabled) {
            TurnClipFromPlace(offset, false);
            return;
        }
    }
    // Reached on a first visit or when the old clip has run out. In the second case offset is
    // still 0, which makes TurnClipFromPlace choose a random point.
    station->CurrentClipIndex = GetRandomIndex(0, count, station->CurrentClipIndex);
    TurnClipFromPlace(offset, false);
    station->StationEnabled = true;
}

void RadioManager::TurnClipFromPlace(float timeOffset, bool isStop) {
    engine::AudioSource* source = audioSource.Live();
    if (!source) return;
    if (isStop) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    RadioStation* station = CurrentStation();
    if (!station || station->AudioClips.empty()) return;
    const int32_t count = int32_t(station->AudioClips.size());
    const engine::AudioClipHandle& clip = station->AudioClips[size_t(std::clamp(station->CurrentClipIndex, 0, count - 1))];
    // A clip shorter than the offset starts from its beginning.
    const float latest = std::max(0.f, (clip ? clip->length : 0.f) - ClipOffset);
    float start = 0.f;
    // Exactly 0 is the signal for a random start; a negative offset matches neither branch and
    // leaves start at 0.
    if (timeOffset == 0.f) start = engine::Random::Range(0.f, latest);
    else if (timeOffset > 0.f) start = std::min(timeOffset, latest);
    if (source->Clip() != clip) source->SetClip(clip);
    source->SetTime(start);
    if (!source->IsPlaying()) source->Play();
}

void RadioManager::NextClip() {
    RadioStation* station = CurrentStation();
    engine::AudioSource* source = audioSource.Live();
    // Called on each physics step while the radio is on, so it returns early until the source has
    // stopped.
    if (!station || !source || source->IsPlaying() || station->AudioClips.empty()) return;
    station->CurrentClipIndex = GetRandomIndex(0, int32_t(station->AudioClips.size()), station->CurrentClipIndex);
    source->SetClip(station->AudioClips[size_t(station->CurrentClipIndex)]);
    source->SetTime(0.f);
    source->Play();
}

void RadioManager::OnPhysicsStep() {
    if (isPlay) NextClip();
}

void RadioManager::OnFrame() {
    if (!isPlay) return;
    const float input = Controls::GetAxis("Radio");
    // Steps when the control returns to zero, so holding it moves one station only: readings 0, 1,
    // 1, 0 call NextStation once.
    if (input == 0.f && prevRadioInput > 0.f) NextStation();
    else if (input == 0.f && prevRadioInput < 0.f) PrevStation();
    prevRadioInput = input;
}

}  // namespace game

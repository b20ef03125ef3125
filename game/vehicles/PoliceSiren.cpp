/*
 * Runs the siren from the car's issue until the driver's exit or the car's return. Init sets the
 * clip and delays InitDummyDriver, which hooks the driver's exit event and starts sound, lights
 * and marks; without a driver nothing starts. The lights are timed in physics steps while
 * `working` holds, the marks by a routine that counts frames. DeInit ends both and also gives the
 * starting state.
 */
#include "game/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/vehicles/DummyDriver.h"

ENGINE_REGISTER_COMPONENT(game::PoliceSiren, "PoliceSiren");

namespace game {

namespace {

// One of a pair shown, the other hidden.
void ShowOneOf(const engine::Ref<engine::SceneObject>& first, const engine::Ref<engine::SceneObject>& second,
               bool firstShown) {
    if (engine::SceneObject* o = first.Get()) o->SetActive(firstShown);
    if (engine::SceneObject* o = second.Get()) o->SetActive(!firstShown);
}

void Hide(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void PoliceSiren::OnCreate() {
    slowUpdateProc.emplace([this] { ChangeLight(); }, ChangeLightTime);
    DeInit();
}

void PoliceSiren::OnPhysicsStep() {
    if (working && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PoliceSiren::Init() {
    if (engine::AudioSource* source = SirenAudioSource.Get(); source && SirenSound) source->SetClip(SirenSound);
    Invoke("InitDummyDriver", DriverSeatDelay);
}

void PoliceSiren::InitDummyDriver() {
    DummyDriver* driver = GetComponentInChildren<DummyDriver>();
    currentDummyDriver.Reset(driver);
    if (!driver) return;
    // The driver raises his exit once and then forgets who listened.
    const engine::Ref<PoliceSiren> self(this);
    // A handler already set is kept and runs first, since the assignment below would otherwise
    // replace it.
    DummyDriver::DummyEvent before = std::move(driver->DummyExitEvent);
    driver->DummyExitEvent = [before = std::move(before), self] {
        if (before) before();
        if (PoliceSiren* siren = self.Get()) siren->DeInit();
    };
    if (engine::AudioSource* source = SirenAudioSource.Get()) source->Play();
    StartRoutine(MarksBlinking());
    working = true;
}

void PoliceSiren::ChangeLight() {
    activeRedLight = !activeRedLight;
    ShowOneOf(RedLight, BlueLight, activeRedLight);
}

engine::Routine PoliceSiren::MarksBlinking() {
    while (true) {
        // The flag flips before it is shown, so the first run begins with red; a full red and blue
        // cycle takes 30 frames.
        activeRedMark = !activeRedMark;
        ShowOneOf(RedMark, BlueMark, activeRedMark);
        for (int frame = 0; frame < MarkFrames; ++frame) co_await engine::EndOfFrame{};
    }
}

void PoliceSiren::DeInit() {
    if (engine::AudioSource* source = SirenAudioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    Hide(BlueLight);
    Hide(RedLight);
    Hide(BlueMark);
    Hide(RedMark);
    currentDummyDriver.Reset();
    working = false;
    StopAllRoutines();
    // Drops a pending InitDummyDriver, so a car returned within 0.2 s of its issue does not start
    // its siren afterwards.
    CancelInvoke();
}

}  // namespace game

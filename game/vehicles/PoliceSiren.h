#pragma once
// The siren, roof lights and map marks of a police car: while an officer drives it the siren
// sounds, the red and blue roof lights take turns every ChangeLightTime seconds and its red and
// blue map marks every 15 frames. Everything goes off when the car goes back to the pool or
// the officer gets out on foot; a player who takes the car gets no siren. The traffic manager
// lists every car that carries one among the scene's police vehicles.

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class DummyDriver;

class PoliceSiren : public engine::Component, public IInitable {
public:
    // Officers get into the car this long after it is issued.
    static constexpr float DriverSeatDelay = 0.2f;
    static constexpr int MarkFrames = 15;

    // Set on the template: clearing the police around a point leaves this car alone.
    bool playerIsdDriving = false;
    engine::Ref<engine::SceneObject> BlueLight, RedLight;
    engine::Ref<engine::SceneObject> BlueMark, RedMark;
    float ChangeLightTime = 0.5f;
    engine::Ref<engine::AudioSource> SirenAudioSource;
    engine::AudioClipHandle SirenSound;
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    engine::Ref<DummyDriver> currentDummyDriver;

    // The light change's timer, then everything off.
    void OnCreate() override;
    // While working, the light change's timer.
    void OnPhysicsStep() override;

    // On issue: the clip, and the officer looked for a moment later.
    void Init() override;
    // Siren, lights and marks off; the officer forgotten; the routines stopped.
    void DeInit() override;
    // The first officer seated in the car starts the siren, the lights and the marks; the
    // siren stops when he gets out on foot.
    void InitDummyDriver();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("playerIsdDriving", &PoliceSiren::playerIsdDriving);
        v.Field("BlueLight", &PoliceSiren::BlueLight);
        v.Field("RedLight", &PoliceSiren::RedLight);
        v.Field("BlueMark", &PoliceSiren::BlueMark);
        v.Field("RedMark", &PoliceSiren::RedMark);
        v.Field("ChangeLightTime", &PoliceSiren::ChangeLightTime);
        v.Field("SirenAudioSource", &PoliceSiren::SirenAudioSource);
        v.Field("SirenSound", &PoliceSiren::SirenSound);
        v.Method("InitDummyDriver", &PoliceSiren::InitDummyDriver);
    }

private:
    void ChangeLight();
    engine::Routine MarksBlinking();
    std::optional<SlowUpdateProc> slowUpdateProc;
};

}  // namespace game

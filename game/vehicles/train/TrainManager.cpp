/*
 * Runs a train along its spline by easing the follower's speed toward a target picked by three
 * flags. The accelerator, brake and reverse methods each raise one flag and drop the others
 * through Command, and OnFrame acts on the flags until the next command.
 */
#include "game/vehicles/train/TrainManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::TrainManager, "TrainManager");

namespace game {

float EaseTrainSpeed(float speed, float target, float rate, float dt) {
    // Capping the share at 1 stops a long frame from overshooting. From 10 toward 20 at rate 0.5,
    // a 0.1 s frame gives 10.5.
    return speed + (target - speed) * std::clamp(rate * dt, 0.f, 1.f);
}

void TrainManager::OnStart() { trainEngine = true; }

void TrainManager::OnFrame() {
    engine::SplineFollower* follower = trainSpline.Get();
    if (!follower) return;
    const float dt = engine::Time::DeltaTime();
    // The follower holds the only copy of the speed; with no flag raised it goes back unchanged
    // and the train coasts.
    float s = follower->Speed();
    if (trainAccelerator) s = EaseTrainSpeed(s, trainMaxSpeed, AcceleratorRate, dt);
    if (trainBrake) s = EaseTrainSpeed(s, 0.f, BrakeRate, dt);
    if (trainReverse) s = EaseTrainSpeed(s, -trainMaxSpeed, ReverseRate, dt);
    follower->SetSpeed(s);
    if (engine::SceneObject* ahead = forwarTrain.Get()) ahead->SetActive(s >= 0.f);
    if (engine::SceneObject* back = backwardTrain.Get()) back->SetActive(s < 0.f);
}

void TrainManager::Command(bool accelerator, bool brake, bool reverse) {
    trainAccelerator = accelerator;
    trainBrake = brake;
    trainReverse = reverse;
}

void TrainManager::TrainEngine() {
    if (!trainEngine) {
        trainEngine = true;
        return;
    }
    // The brake flag outlives the engine, so OnFrame goes on slowing the train while the three
    // drive methods are ignored. Switching on again leaves that flag raised until the train is
    // told to accelerate or reverse.
    Command(false, true, false);
    trainEngine = false;
}

void TrainManager::TrainAccelerator() {
    if (trainEngine && !trainAccelerator) Command(true, false, false);
}

void TrainManager::TrainBrake() {
    if (trainEngine && !trainBrake) Command(false, true, false);
}

void TrainManager::TrainReverse() {
    if (trainEngine && !trainReverse) Command(false, false, true);
}

void TrainManager::Horn() {
    const TrainSpecific* train = trainSpecific.Get();
    engine::AudioSource* horn = train ? train->audioSource.Get() : nullptr;
    if (horn && !horn->IsPlaying()) horn->Play();
}

void TrainManager::HandleHighlighters(int id) {
    if (id < 0 || size_t(id) >= highlighters.size()) {
        engine::Log::Warning("TrainManager: no highlight " + std::to_string(id) + " among " + std::to_string(highlighters.size()) +
                             "; the highlights stay as they are");
        return;
    }
    // All go dark before the chosen one is lit, so it ends up on even if it was lit already.
    for (const auto& ref : highlighters)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    if (engine::SceneObject* o = highlighters[size_t(id)].Get()) o->SetActive(true);
}

}  // namespace game

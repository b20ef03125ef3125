#pragma once
// The city's one train, driven from its on-screen buttons while the hero is aboard: the
// engine, accelerate, brake and reverse commands (each of the last three switches the other
// two off), the horn and the button highlights. Every frame the current command eases the
// speed of the train's spline follower toward its target: the top speed ahead, standing, or
// the top speed in reverse; the train's front lights show while it runs ahead or stands, its
// rear ones while it backs. It sits on the hub's object; the hub boards and lands the hero.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/splines/SplineFollower.h"
#include "game/vehicles/train/TrainSpecific.h"

namespace engine {
class SceneObject;
}

namespace game {

class TrainManager : public engine::Component {
public:
    // How quickly each command closes the gap to its target, per second of game time.
    static constexpr float AcceleratorRate = 0.1f;
    static constexpr float BrakeRate = 0.5f;
    static constexpr float ReverseRate = 0.05f;

    // Top speed ahead and in reverse, in track units per second.
    float trainMaxSpeed = 30.f;
    // While off, only the engine command is heard.
    bool trainEngine = false;
    bool trainAccelerator = false;
    bool trainBrake = false;
    bool trainReverse = false;
    engine::Ref<engine::SplineFollower> trainSpline;
    engine::Ref<engine::SceneObject> forwarTrain;
    engine::Ref<engine::SceneObject> backwardTrain;
    engine::Ref<TrainSpecific> trainSpecific;
    // The buttons' highlights; one shows at a time.
    std::vector<engine::Ref<engine::SceneObject>> highlighters;

    void OnStart() override;
    void OnFrame() override;

    // Running: stops the engine and brakes. Stopped: starts it, the command as it was.
    void TrainEngine();
    void TrainAccelerator();
    void TrainBrake();
    void TrainReverse();
    // The hero leaves: the train brakes.
    void GetOutOfTrain() { TrainBrake(); }
    // Sounds the horn unless it is sounding.
    void Horn();
    // Shows highlight `id` alone; an id outside the list is logged and changes nothing.
    void HandleHighlighters(int id);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("trainMaxSpeed", &TrainManager::trainMaxSpeed);
        v.Field("trainEngine", &TrainManager::trainEngine);
        v.Field("trainAccelerator", &TrainManager::trainAccelerator);
        v.Field("trainBrake", &TrainManager::trainBrake);
        v.Field("trainReverse", &TrainManager::trainReverse);
        v.Field("trainSpline", &TrainManager::trainSpline);
        v.Field("forwarTrain", &TrainManager::forwarTrain);
        v.Field("backwardTrain", &TrainManager::backwardTrain);
        v.Field("trainSpecific", &TrainManager::trainSpecific);
        v.Field("highlighters", &TrainManager::highlighters);
        v.Method("TrainEngine", &TrainManager::TrainEngine);
        v.Method("TrainAccelerator", &TrainManager::TrainAccelerator);
        v.Method("TrainBrake", &TrainManager::TrainBrake);
        v.Method("TrainReverse", &TrainManager::TrainReverse);
        v.Method("GetOutOfTrain", &TrainManager::GetOutOfTrain);
        v.Method("Horn", &TrainManager::Horn);
    }

private:
    // Only one of the three commands is set at a time.
    void Command(bool accelerator, bool brake, bool reverse);
};

// One frame's easing of a speed toward a target at `rate` per second.
float EaseTrainSpeed(float speed, float target, float rate, float dt);

}  // namespace game

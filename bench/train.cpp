// The city's train driven round its loop: a kinematic carriage on the spline follower, its
// speed eased every frame by the train's drive commands (accelerating, then braking, then
// reversing, each for a third of the run) and its lights switched for the way it runs,
// beside the same carriage on the same track moved by the follower alone at a speed a bare
// component sets each frame the same way. The difference is what the drive commands cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/vehicles/train/TrainManager.h"

#include "MeasureFrames.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kFrames = 50 * 90;

// The command the driver gives: a third of the run each, as the drive buttons would.
struct ScriptedDriver : engine::Component {
    game::TrainManager* train = nullptr;
    int frame = 0;
    void OnFrame() override {
        const int third = kFrames / 3;
        if (frame == 0) train->TrainAccelerator();
        if (frame == third) train->TrainBrake();
        if (frame == 2 * third) train->TrainReverse();
        frame = (frame + 1) % kFrames;
    }
};

// The same easing without the train: the follower's speed set from a plain target.
struct BareDriver : engine::Component {
    engine::SplineFollower* follower = nullptr;
    int frame = 0;
    void OnFrame() override {
        const int third = kFrames / 3;
        const float target = frame < third ? 30.f : frame < 2 * third ? 0.f : -30.f;
        const float rate = frame < third ? 0.1f : frame < 2 * third ? 0.5f : 0.05f;
        follower->SetSpeed(game::EaseTrainSpeed(follower->Speed(), target, rate, engine::Time::DeltaTime()));
        frame = (frame + 1) % kFrames;
    }
};

struct Line {
    engine::World world;
    Line(bool withTrain) {
        engine::Log::SetQuiet(true);
        engine::PhysicsWorld::Install(world);
        auto* track = world.CreateObject("Track").AddComponent<engine::Spline>();
        std::vector<engine::Vec3> points;
        for (int i = 0; i < 40; ++i) {
            const float a = float(i) / 40.f * 6.2831853f;
            points.push_back({200.f * std::cos(a), 6.f, 200.f * std::sin(a)});
        }
        track->SetPoints(points);
        track->SetClosed(true);
        engine::SceneObject& carriage = world.CreateObject("Train");
        auto* body = carriage.AddComponent<engine::Body>();
        body->SetIsKinematic(true);
        carriage.AddComponent<engine::BoxCollider>()->SetSize({2.8f, 1.f, 14.f});
        auto* follower = carriage.AddComponent<engine::SplineFollower>();
        follower->SetTrack(track);
        engine::SceneObject& front = world.CreateObject("Front Lights");
        engine::SceneObject& rear = world.CreateObject("Rear Lights");
        engine::SceneObject& hub = world.CreateObject("Hub");
        if (withTrain) {
            auto* train = hub.AddComponent<game::TrainManager>();
            train->trainSpline.Reset(follower);
            train->forwarTrain.Reset(&front);
            train->backwardTrain.Reset(&rear);
            hub.AddComponent<ScriptedDriver>()->train = train;
        } else {
            hub.AddComponent<BareDriver>()->follower = follower;
        }
    }
};

void Run(benchmark::State& state, bool withTrain) {
    Line line(withTrain);
    MeasureFrames(state, line.world, 2, kStep);
}

void TheTrainDrivenRoundItsLoop(benchmark::State& state) { Run(state, true); }
BENCHMARK(TheTrainDrivenRoundItsLoop)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
void TheSameCarriageOnTheFollowerAlone(benchmark::State& state) { Run(state, false); }
BENCHMARK(TheSameCarriageOnTheFollowerAlone)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// The driver of an ordinary traffic car: a pooled object the traffic manager hangs under the
// car at its driver point and starts on a lane of the road graph. It drives the car itself,
// without the car's driving controller: it pushes and turns the body with forces and torques
// along its lane segment, turns the steered wheels and gives them motor torque, and moves on
// to the next edge near each segment's end. A sensor box ahead of it (a trigger, stretched
// with the speed) stops the car for whatever stands in the way and makes it honk after 6 s;
// a car placed behind another joins it at its speed. Every 0.5 s it sends the car back to the
// pool once it is outside the active sectors and out of the camera's view.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/WheelCollider.h"
#include "game/population/traffic/TrafficDriving.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/vehicles/TrafficDriverLink.h"

#include <optional>
#include <vector>

namespace engine {
class Body;
class BoxCollider;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

struct RoadPoint;
class DrivableVehicle;
class SteeringWheels;

class TrafficDriver : public engine::Component, public IInitable, public TrafficDriverLink {
public:
    // Seconds between two looks at the sensor's reach and the car's range; seconds the
    // start-speed phase waits for a car ahead.
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float StartSpeedBudget = 1.f;
    // Nearer than this to the segment's end, the driver takes the next edge.
    static constexpr float NextSegmentDistance = 3.f;
    // The number of the layer "TrafficPseudoObstacles", looked up by the first driver made.
    static inline int32_t PseudoObstacleLayerNumber = -1;

    // --- fields, in declaration order
    engine::Ref<engine::Body> RootBody;
    engine::Ref<engine::Transform> InitialPoint;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    bool IsControlled = true;
    int32_t pullForce = 300000;
    int32_t engineTorque = 10000;
    int32_t rotateForce = 10000;
    float brakeTorque = 50.f;
    int32_t steerMaxAngle = 60;
    // Points of the traffic manager's lane network, which outlives every driver.
    RoadPoint* fromPoint = nullptr;
    RoadPoint* toPoint = nullptr;
    glm::vec3 target{0.f};
    glm::vec3 startLine{0.f};
    int32_t line = 1;
    float cruiseVel = 20.f;  // km/h
    engine::Ref<DrivableVehicle> drivableVehicle;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    engine::Ref<game::SteeringWheels> steeringWheels;
    float speed = 0.f;  // forward, m/s
    float stayTimeout = 0.f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ref<engine::BoxCollider> trigger;
    traffic_driving::Klaxon klaxon;
    float initTime = 0.f;
    glm::vec3 initPoint{0.f};
    bool roadBlocked = false;
    float accelerationImitation = 1.f;
    float steer = 0.f;
    engine::Ref<DrivableVehicle> lastVehicle;
    engine::Ref<engine::SceneObject> pseudoObsacleObject;
    bool calculateStartSpeed = false;
    float onBrakeForceMultiplier = 3.f;
    uint32_t ignore4RoadBlock = ~0u;  // layers that do not block the road

    // Starts driving the car on lane `line` of the edge from `from` to `to`.
    void Init(engine::Body* rootBody, engine::Transform* initialPoint, RoadPoint* from, RoadPoint* to, int32_t lane);
    void Init() override {}
    // The engine sound stops; no control, no car.
    void DeInit() override;
    // No more control: the wheels lose their torque and brake.
    void DisableControll();
    // Through the traffic manager: the car goes back to the pool.
    void DestroyVehicle() override;
    // The wanted speed in m/s.
    float CalcCurrentCruiseVel() const;
    void Klaxon();
    void ProceedEnginePitchSound();

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    // For the traffic's own checks and tools.
    engine::Body* Car() const { return RootBody.Get(); }
    RoadPoint* From() const { return fromPoint; }
    RoadPoint* To() const { return toPoint; }
    int32_t Line() const { return line; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("EngineAudioSource", &TrafficDriver::EngineAudioSource);
        v.Field("onBrakeForceMultiplier", &TrafficDriver::onBrakeForceMultiplier);
        v.Field("ignore4RoadBlock", &TrafficDriver::ignore4RoadBlock);
    }

private:
    void SlowUpdate();
    void Drive(float dt);
    void SetWheels(float motor, float brake);
    engine::Routine CalculateStartSpeed(float budget);
};

}  // namespace game

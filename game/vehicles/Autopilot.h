#pragma once
// The driver of cars that chase the hero (police cars and robot cars in disguise) and of race
// opponents: a pooled object the traffic manager hangs under the car and starts on a chase or
// a race. It does not use the road graph: a navigation agent on its child object plans the way
// and only tells the direction to go; the autopilot turns that direction and a wanted speed
// into forces and torques on the car's body and into motor and steering values on its wheels,
// every physics step. Five trigger boxes ahead of and beside the car (`CollisionTrigger`),
// stretched with the speed, make it slow down, keep off what stands beside it and, when it has
// stood stuck for 3 s, back out and drive off. Near a slow or standing target a police chase
// stops and lets its officer out; a race runs its laps over the checkpoints and hands the car
// to the traffic at the finish.
//
// A template that lacks what driving needs (the agent, a sensor of each kind, the car's model
// data), an unknown mode, a missing way point or a race car without a driver is logged once:
// the car stops for good; a race or tour car, where the traffic runs, carries on as an
// ordinary traffic car. The hero taking the wheel ends the autopilot's drive.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/vehicles/autopilot/AutopilotDriving.h"

namespace engine {
class AudioSource;
class Body;
class Collider;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace game {

class DrivableVehicle;
class HitEntity;
class Racer;
class SteeringWheels;

class Autopilot : public engine::Component, public IInitable {
public:
    enum class Tactic : int32_t { Chase = 0, WaypointTour = 1, Race = 2 };
    using Sensor = autopilot_driving::Sensor;

    static constexpr const char* WaterAreaName = "Water";

    // --- fields, in declaration order
    float lastTimeSetDestination = 0.f;
    // Parent of the five sensor boxes.
    engine::Ref<engine::SceneObject> Triggers;
    // The child agent that plans the way; only its desired velocity is read.
    engine::Ref<engine::NavMeshAgent> NavMeshAgent;
    // Layers that block the door when the driver is let out.
    uint32_t DropPassengersBlockingLayer = 0;
    // The driver has been let out (or the car turned into its robot).
    bool DriverExit = false;
    // The driver was dead when let out, or died afterwards.
    bool DriverWasKilled = false;
    // Nearer than this (horizontally) to a slow target, the chase stops to let its driver out.
    float MaxDistanceToDrop = 20.f;
    std::shared_ptr<Racer> racer;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    int32_t waypointIndex = 0;
    float distanceToPoint = 0.f;
    int32_t laps = 0;
    int32_t lapIndex = 0;
    Tactic tactic = Tactic::Chase;
    engine::Ref<engine::Body> target;
    int32_t waterMask = 0;
    engine::Ref<DrivableVehicle> drivableVehicle;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    engine::Ref<SteeringWheels> steeringWheels;
    engine::Ref<engine::Body> rootBody;
    engine::Ref<engine::AudioSource> engineAudioSource;
    engine::Ref<HitEntity> instanceDriver;
    float speed = 0.f;  // forward, m/s
    std::optional<SlowUpdateProc> slowUpdateProc;
    float cruiseVel = 20.f;  // km/h
    bool frontS = false, leftS = false, leftBlockS = false, rightS = false, rightBlockS = false;
    // The stuck timer, whether the recovery runs, and its steering side.
    autopilot_driving::Stuck stuck;
    bool isWorking = false;
    float exitBlockTime = 0.f;
    std::array<engine::Ref<engine::BoxCollider>, autopilot_driving::SensorCount> sensors;

    // --- virtual operations, in slot order
    // Stops the car for good and lets its driver out.
    virtual void DropPassangers();
    // The let-out driver died.
    virtual void DropedCopKillEvent();
    // No longer listens for the let-out driver's death.
    virtual void ChangeDropedCopKillEvent();

    // Chases the hero with the car that owns `vehicleBody`, launched at its top speed (at
    // most 100 km/h).
    void InitChase(engine::Body* vehicleBody);
    // Races the racer's car over the way points for `rounds` laps.
    void InitRace(std::vector<engine::Ref<engine::Transform>> points, std::shared_ptr<Racer> racerRecord, int32_t rounds);
    // Loops over the way points from the nearest one.
    void InitWaypointTour(std::vector<engine::Ref<engine::Transform>> points, engine::Body* vehicleBody);
    void Init() override {}
    void DeInit() override;
    // Called by the sensor boxes for whatever stays inside them.
    void OnSensorStay(engine::Collider& otherCollider, Sensor sensor);
    void DropSensorsStatus();

    bool IsWorking() const { return isWorking; }
    autopilot_driving::SensorFlags SensorHits() const { return {frontS, rightS, leftS, rightBlockS, leftBlockS}; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Triggers", &Autopilot::Triggers);
        v.Field("NavMeshAgent", &Autopilot::NavMeshAgent);
        v.Field("DropPassengersBlockingLayer", &Autopilot::DropPassengersBlockingLayer);
        v.Field("DriverExit", &Autopilot::DriverExit);
        v.Field("DriverWasKilled", &Autopilot::DriverWasKilled);
        v.Field("MaxDistanceToDrop", &Autopilot::MaxDistanceToDrop);
    }

protected:
    // Whether the car can be driven; logs what is missing once.
    bool Init(Tactic mode, engine::Body* vehicleBody);
    void InitSensors();
    void UpdateSensors();
    void SlowUpdate() { UpdateSensors(); }
    void Drowning();
    // One physics step of each mode; false when the step ended early (the car let go).
    bool ChaseFixedUpdate(float dt);
    bool RaceFixedUpdate(float dt);
    bool WaypointTourFixedUpdate(float dt);
    void Finish();
    void ProceedSensors(float& resultThrottle, float& resultSteer, float shouldBeSpeed);
    void ProceedStack(float& resultThrottle, float& resultSteer, float dt);
    void ThrottleFixedUpdate(float throttle, float dt);
    void SteeringFixedUpdate(float steer, float dt);
    void SetDestination(const glm::vec3& point, float timeOut);
    void KeepNavigatorPlace();
    // A car that cannot be driven (the reason logged once): it stops for good and goes to the
    // traffic where there is one.
    void GiveUp(const std::string& reason);
    // Brake on every wheel, no motor.
    void HoldWheels(float brake);
    // The agent's way as a unit direction; straight for the goal when it has none.
    glm::vec3 AgentWay(const glm::vec3& goal) const;
    // Steer along the agent's way, then the sensors, the recovery and the wheels.
    void FollowAgent(const glm::vec3& goal, float shouldBeSpeed, float dt);
    // The car's own forward direction.
    glm::vec3 Forward() const;

    engine::EventHandle driverDiedHandle;
    bool templateLogged = false;
};

// One sensor box under the autopilot's `Triggers`: whatever stays inside it is told to the
// autopilot above it.
class CollisionTrigger : public engine::Component {
public:
    using Sensor = autopilot_driving::Sensor;

    Sensor SensorType = Sensor::Front;
    engine::Ref<game::Autopilot> autopilot;

    void OnCreate() override { FindAutopilot(); }
    void OnFrame() override { FindAutopilot(); }
    void OnTriggerStay(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SensorType", &CollisionTrigger::SensorType);
    }

private:
    void FindAutopilot();
};

}  // namespace game

namespace game::autopilot_driving {
inline constexpr engine::EnumEntry<Sensor> kSensorNames[] = {{Sensor::Front, "Front"},
                                                             {Sensor::Right, "Right"},
                                                             {Sensor::Left, "Left"},
                                                             {Sensor::RightBlocking, "RightBlocking"},
                                                             {Sensor::LeftBlocking, "LeftBlocking"}};
constexpr std::span<const engine::EnumEntry<Sensor>> EnumMembers(Sensor) { return kSensorNames; }
}  // namespace game::autopilot_driving

namespace game {
inline constexpr engine::EnumEntry<Autopilot::Tactic> kTacticNames[] = {{Autopilot::Tactic::Chase, "Chase"},
                                                                        {Autopilot::Tactic::WaypointTour, "WaypointTour"},
                                                                        {Autopilot::Tactic::Race, "Race"}};
constexpr std::span<const engine::EnumEntry<Autopilot::Tactic>> EnumMembers(Autopilot::Tactic) { return kTacticNames; }
}  // namespace game

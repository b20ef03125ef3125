#pragma once
// The driver of cars that chase the hero (police cars and robot cars in disguise) and of race
// opponents: a pooled object the traffic manager hangs under the car and starts on a chase or
// a race. For now it only remembers its target or its route, and whether its driver got out or
// was killed, which the traffic manager's counts read; the car stands where it was spawned.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/runtime/IInitable.h"

namespace engine {
class Body;
}

namespace game {

class DrivableVehicle;

class Autopilot : public engine::Component, public IInitable {
public:
    // The driver has been let out (or the car turned into its robot).
    bool DriverExit = false;
    // The driver was dead when let out, or died afterwards.
    bool DriverWasKilled = false;

    // --- in slot order
    // Stops the car for good and lets its driver out.
    virtual void DropPassangers();
    virtual void DropedCopKillEvent();
    // The let-out driver's death will count as a killed cop.
    virtual void ChangeDropedCopKillEvent() {}

    void InitChase(engine::Body* target);
    void InitRace(std::vector<engine::Ref<engine::Transform>> wayPoints, DrivableVehicle* racer, int32_t rounds);
    void Init() override {}
    void DeInit() override;

    engine::Body* ChaseTarget() const { return chaseTarget.Get(); }
    int32_t Rounds() const { return rounds; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DriverExit", &Autopilot::DriverExit);
        v.Field("DriverWasKilled", &Autopilot::DriverWasKilled);
    }

protected:
    engine::Ref<engine::Body> chaseTarget;
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    engine::Ref<DrivableVehicle> racer;
    int32_t rounds = 0;
};

// The chase driver of a robot car in disguise: at the end of its chase it turns the car into
// its robot instead of letting a driver out.
class TransformerAutopilot : public Autopilot {
public:
    // The robot that replaced the car.
    engine::Ref<engine::SceneObject> transformer;

    void DeInit() override;

    template <class V>
    static void DescribeFields(V& v) {
        Autopilot::DescribeFields(v);
    }
};

// Marks a traffic car that is a robot in disguise.
class CarTransformer : public engine::Component {
public:
    // The robot NPC the car turns into; its health is the car's.
    engine::Ref<engine::SceneObject> NPCRobotPrefab;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NPCRobotPrefab", &CarTransformer::NPCRobotPrefab);
    }
};

}  // namespace game

#pragma once
// The car world with a navigation mesh of roads (area 3) between grass, the entry manager
// whose last vehicle is what a chase follows, and autopilots built as the templates are: the
// agent on its own child, five sensor boxes under "Triggers", hung at the car's nose.

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../CarFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/Autopilot.h"

namespace vehicle_testing {

struct RoadRect {
    float minX, minZ, maxX, maxZ;
    bool Holds(const glm::vec3& p, float margin) const {
        return p.x >= minX - margin && p.x <= maxX + margin && p.z >= minZ - margin && p.z <= maxZ + margin;
    }
};

class AutopilotWorld : public CarWorld {
protected:
    static constexpr int kRoadArea = 3;

    void SetUp() override {
        CarWorld::SetUp();
        entry = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
    }

    // The mesh over the roads, with grass around them from -200 to 200.
    void BuildRoads(const std::vector<RoadRect>& rects) {
        roads = rects;
        engine::NavMeshGeometry g;
        auto quad = [&](float x0, float z0, float x1, float z1, int area) {
            g.AddTriangle({x0, 0.f, z0}, {x0, 0.f, z1}, {x1, 0.f, z1}, area);
            g.AddTriangle({x0, 0.f, z0}, {x1, 0.f, z1}, {x1, 0.f, z0}, area);
        };
        quad(-200.f, -200.f, 200.f, 200.f, 0);
        for (const RoadRect& r : rects) quad(r.minX, r.minZ, r.maxX, r.maxZ, kRoadArea);
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.tileSize = 64;
        ASSERT_TRUE(engine::NavMesh::Build(g, settings));
    }

    bool OnRoad(const glm::vec3& p, float margin = 0.5f) const {
        for (const RoadRect& r : roads)
            if (r.Holds(p, margin)) return true;
        return false;
    }

    // A car facing `yaw` degrees (0: +z) at `at`, its top speed `maxSpeed`.
    game::DrivableCar& CarAt(const glm::vec3& at, float yaw = 0.f, float maxSpeed = 60.f) {
        game::DrivableCar& car = Car(at);
        car.GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
        car.MaxSpeed = maxSpeed;
        return car;
    }

    // An autopilot as its template is made, at the car's nose; `without` leaves a sensor out.
    game::Autopilot& Pilot(game::DrivableVehicle& car, int without = -1) {
        engine::SceneObject& o = world->CreateObject("Autopilot");
        o.SetActive(false);
        o.GetTransform().SetParent(&car.GetTransform(), false);
        o.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.8f, 2.f));
        engine::SceneObject& agentObject = world->CreateObject("Agent");
        agentObject.GetTransform().SetParent(&o.GetTransform(), false);
        auto* agent = agentObject.AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(10.f);
        agent->SetAcceleration(40.f);
        agent->SetRadius(2.f);
        agent->SetAreaMask(1 << kRoadArea);
        agent->SetUpdateRotation(false);
        engine::SceneObject& triggers = world->CreateObject("Triggers");
        triggers.GetTransform().SetParent(&o.GetTransform(), false);
        auto* pilot = o.AddComponent<game::Autopilot>();
        pilot->NavMeshAgent.Reset(agent);
        pilot->Triggers.Reset(&triggers);
        pilot->MaxDistanceToDrop = 8.f;
        for (int i = 0; i < game::autopilot_driving::SensorCount; ++i) {
            if (i == without) continue;
            engine::SceneObject& s = world->CreateObject("Sensor" + std::to_string(i));
            s.SetLayer(engine::Layers::NameToLayer("CollisionSensor"));
            s.GetTransform().SetParent(&triggers.GetTransform(), false);
            auto* box = s.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(glm::vec3(0.5f, 1.f, 1.f));
            s.AddComponent<game::CollisionTrigger>()->SensorType = game::autopilot_driving::Sensor(i);
        }
        o.SetActive(true);
        return *pilot;
    }

    float Flat(const glm::vec3& a, const glm::vec3& b) const { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

    game::PlayerInteractionsManager* entry = nullptr;
    std::vector<RoadRect> roads;
};

}  // namespace vehicle_testing

/*
 * Builds a scene in which a traffic manager can spawn cars: the templates are switched off, then
 * handed to the manager through its reference fields. Roads are left out of SetUp, so a derived
 * fixture calls FarRoads afterwards; that call needs the sector manager made in SetUp, because
 * points are filed by its grid. Around a spawn, tests use SetPolice to choose how hostile the
 * police are and InPool to see how many pooled items are out.
 */
#pragma once
// A world for the traffic manager: the camera at the origin in the middle of the default
// sector grid, the pool, the relation table, templates of an ordinary car, a police car (with
// its siren), a seated driver, the three drivers, and a pedestrian; and road networks made by
// hand, their points far enough from the camera to be used.

#include <memory>
#include <string>
#include <vector>

#include "../../vehicles/VehicleFixture.h"
#include "RoadGraphFixture.h"
#include "engine/render/Camera.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/traffic/CivilianWeightObject.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/transformer/CarTransformer.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"

namespace traffic_testing {

class TrafficWorld : public vehicle_testing::VehicleWorld {
protected:
    void SetUp() override {
        // The base provides the world used from the next line on, so it runs first.
        VehicleWorld::SetUp();
        engine::SceneObject& camera = world->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        sectors = world->CreateObject("Sectors").AddComponent<game::SectorManager>();
        engine::SceneObject& traffic = world->CreateObject("TrafficManager");
        manager = traffic.AddComponent<game::TrafficManager>();
        manager->TrafficDriverPrefab.Reset(Inactive("Traffic Driver").AddComponent<game::TrafficDriver>());
        manager->AutopilotPrefab.Reset(Inactive("Police Autopilot").AddComponent<game::Autopilot>());
        saloon = &Car("Saloon");
        police = &Car("Police Car");
        police->Owner().AddComponent<game::PoliceSiren>();
        manager->VehiclesPrefab.emplace_back(saloon);
        manager->CopVehiclesPrefab.emplace_back(police);
        engine::SceneObject& driver = Inactive("Driver");
        npcTemplate = &Pedestrian("Driver NPC");
        auto* dummy = driver.AddComponent<game::DummyDriver>();
        // The dummy refers to the pedestrian who can get out and, separately, to the model in the
        // seat. That model is a pooled item of its own, so a spawned saloon takes four: car,
        // traffic driver, dummy and model.
        dummy->DriverNPC.Reset(npcTemplate);
        dummy->DriverModel.Reset(&Inactive("Seated Model"));
        drivers = world->CreateObject("Drivers").AddComponent<game::VehicleDriversWeight>();
        drivers->DefaultDriver.Reset(dummy);
        manager->VehicleDriversWeight.Reset(drivers);
        // Small starting caps, which let a test reach the limit in a few ticks; many tests
        // override them.
        manager->MaxCountVehicles = 4;
        manager->MaxCountPedestrians = 7;
    }

    engine::SceneObject& Inactive(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    game::DrivableCar& Car(const std::string& name) {
        // The template is parked 100 m below the camera and then switched off, so it takes no part
        // in the scene itself.
        game::DrivableCar& car = Vehicle<game::DrivableCar>(glm::vec3(0.f, -100.f, 0.f), name);
        car.Owner().SetActive(false);
        engine::SceneObject& seat = world->CreateObject("Traffic Driver Point");
        seat.GetTransform().SetParent(&car.GetTransform(), false);
        // Set after parenting, so the offset is relative to the car: 0.4 to the side and 0.5 up
        // from its origin.
        seat.GetTransform().SetLocalPosition(glm::vec3(-0.4f, 0.5f, 0.f));
        car.VehiclePoints.TrafficDriverPosition.Reset(&seat.GetTransform());
        return car;
    }
    // A pedestrian template of the civilians.
    engine::SceneObject& Pedestrian(const std::string& name) {
        engine::SceneObject& o = Inactive(name);
        auto* npc = o.AddComponent<game::BaseNPC>();
        auto* status = o.AddComponent<game::BaseStatusNPC>();
        status->Faction = game::Faction::Civilian;
        // The NPC reaches its status through this reference, so the component has to be linked by
        // hand as well as added.
        npc->StatusNpc.Reset(status);
        return o;
    }
    // Lane and pavement chains along x = 150 (active sectors, 150 m from the camera).
    void FarRoads(int lanes = 2) {
        // Both networks are filled locally and moved into the manager together, replacing the
        // roads it had. The points belong to the graph member, so they outlive this call, and a
        // test may call it again with another lane count.
        game::RoadNetwork roads, walks;
        const game::SectorGrid grid = sectors->Grid();
        for (game::RoadPoint* p : graph.Chain({{150, 0, -40}, {150, 0, 0}, {150, 0, 40}}, lanes)) roads.AddPoint(p, grid);
        for (game::RoadPoint* p : graph.Chain({{160, 0, -40}, {160, 0, 0}, {160, 0, 40}}, 1)) walks.AddPoint(p, grid);
        manager->SetRoadPoints(std::move(roads), std::move(walks));
    }
    void SetPolice(float value) {
        game::FactionsManager& f = game::FactionsManager::Instance();
        f.FindPlayerRelations(game::Faction::Police).RelationValue = value;
    }
    // Despite the name, this is the number of items out of the pool and in use. Tests take it
    // before a spawn and expect the same number once everything has gone back.
    int InPool() const { return pool->ItemInUseCount; }

    game::SectorManager* sectors = nullptr;
    game::TrafficManager* manager = nullptr;
    game::DrivableCar* saloon = nullptr;
    game::DrivableCar* police = nullptr;
    engine::SceneObject* npcTemplate = nullptr;
    game::VehicleDriversWeight* drivers = nullptr;
    testing_support::RoadGraph graph;
};

}  // namespace traffic_testing

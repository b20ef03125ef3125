// The demo city's traffic cars driving: ten cars out at once for two minutes around the hero
// standing at his start. Every car keeps within a lane width of the lane segment its driver
// follows, stays on its wheels on the ground, and none drives through another or the hero.
// And two of its drivers on a lane without length in a car without top speed, and with their
// sensor meeting things of several layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/player/Player.h"
#include "game/population/traffic/RoadPoint.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "GameSceneFixture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// The distance from `p` to the segment from `a` to `b`, measured across the ground.
float FromSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    p.y = a.y = b.y = 0.f;
    const glm::vec3 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.f ? std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f) : 0.f;
    return glm::distance(p, a + ab * t);
}

class TrafficDriveTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("traffic-drive", 7u);
    }
};

TEST_F(TrafficDriveTest, TenCarsKeepTheirLanesForTwoMinutes) {
    WithoutAdBreaks();  // the break would stop the clock and every car a minute in
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    SceneObject* heroObject = world->FindWithTag("Player");
    ASSERT_NE(heroObject, nullptr);
    // The traffic density slider at ten, once the scene's start has applied the stored densities.
    world->Frame(0.02f);
    traffic->ChangeTrafficDensity(10.f);
    struct Seen {
        glm::vec3 from{0.f}, to{0.f}, lastFrom{0.f}, lastTo{0.f};
        float travelled = 0.f;
        float started = -1.f;
    };
    std::map<uint64_t, Seen> seen;
    // Drives of more than 50 m, each time a car is out: the pool issues a copy again once it
    // has left, and its earlier drive still counts.
    constexpr float kDrive = 50.f;
    int drove = 0;
    const double startedAt = Time::GameTime();
    int mostCars = 0;
    float farthestFromLane = 0.f, nearest = 1e9f, nearestHero = 1e9f, lowestUp = 1.f, highest = -1e9f;
    for (int f = 0; f < 120 * 50; ++f) {
        world->Frame(0.02f);
        const auto& cars = traffic->spawnedVehicle;
        mostCars = std::max(mostCars, int(cars.size()));
        const glm::vec3 hero = heroObject->GetTransform().Position();
        for (size_t i = 0; i < cars.size(); ++i) {
            game::DrivableVehicle* car = cars[i].Get();
            ASSERT_NE(car, nullptr);
            const game::TrafficDriver* driver = car->GetComponentInChildren<game::TrafficDriver>();
            ASSERT_NE(driver, nullptr) << "a car without its driver";
            const glm::vec3 at = car->GetTransform().Position();
            Seen& s = seen[uint64_t(car->Id().index) << 32 | car->Id().generation];
            if (s.started != driver->initTime) {  // issued again
                drove += s.travelled > kDrive ? 1 : 0;
                s = Seen{.started = driver->initTime};
            }
            if (s.to != driver->target) {
                s.lastFrom = s.from == glm::vec3(0.f) ? driver->startLine : s.from;
                s.lastTo = s.to == glm::vec3(0.f) ? driver->target : s.to;
                s.from = driver->startLine;
                s.to = driver->target;
            }
            // The lane the car follows: this segment, the last, and the turn between them.
            const float off = std::min({FromSegment(at, s.from, s.to), FromSegment(at, s.lastFrom, s.lastTo),
                                        FromSegment(at, s.lastTo, s.from)});
            farthestFromLane = std::max(farthestFromLane, off);
            lowestUp = std::min(lowestUp, car->GetTransform().Up().y);
            highest = std::max(highest, at.y);
            s.travelled += glm::length(car->MainRigidbody()->Velocity()) * 0.02f;
            nearestHero = std::min(nearestHero, glm::distance(at, hero));
            for (size_t j = i + 1; j < cars.size(); ++j)
                if (const game::DrivableVehicle* other = cars[j].Get())
                    nearest = std::min(nearest, glm::distance(at, other->GetTransform().Position()));
        }
    }
    EXPECT_NEAR(Time::GameTime() - startedAt, 120.0, 0.1) << "play ran the whole two minutes, unpaused";
    EXPECT_EQ(mostCars, 10);
    EXPECT_LE(farthestFromLane, traffic->RoadLineSize) << "within a lane width of the lane followed";
    EXPECT_GT(nearest, 2.f) << "no car drives through another";
    EXPECT_GT(nearestHero, 1.5f) << "nor through the hero";
    EXPECT_GT(lowestUp, 0.9f) << "on its wheels";
    EXPECT_LT(highest, 1.f) << "on the ground";
    for (const auto& [key, s] : seen) drove += s.travelled > kDrive ? 1 : 0;
    EXPECT_GE(drove, 10) << "cars drive their lanes rather than stand";
}

// A driver started on an edge whose ends coincide, in a car without a top speed, and one whose
// sensor meets a collider: what an ignored layer meets never blocks, anything else blocks
// until 0.3 s after it was last met.
TEST_F(TrafficDriveTest, DegenerateLanesAndTheSensorsHold) {
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    world->Frame(0.02f);  // the scene's start applies the stored densities
    traffic->ChangeTrafficDensity(2.f);
    for (int f = 0; f < 5 * 50 && traffic->spawnedVehicle.size() < 2; ++f) world->Frame(0.02f);
    ASSERT_EQ(traffic->spawnedVehicle.size(), 2u);

    game::DrivableVehicle* still = traffic->spawnedVehicle[0].Get();
    game::TrafficDriver* stuck = still->GetComponentInChildren<game::TrafficDriver>();
    ASSERT_NE(stuck, nullptr);
    game::RoadPoint here, there;
    here.Point = there.Point = still->GetTransform().Position();
    here.LineCount = there.LineCount = 1;
    still->MaxSpeed = 0.f;
    stuck->Init(still->MainRigidbody(), still->VehiclePoints.TrafficDriverPosition.Get(), &here, &there, 1);
    for (int f = 0; f < 100; ++f) world->Frame(0.02f);
    const glm::vec3 at = still->GetTransform().Position(), v = still->MainRigidbody()->Velocity();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(at[i]) && std::isfinite(v[i]));
    }
    EXPECT_TRUE(std::isfinite(stuck->steer));
    EXPECT_FLOAT_EQ(stuck->cruiseVel, 0.f);
    EXPECT_LT(glm::length(v), 1.f) << "a car without a top speed stays put";

    game::DrivableVehicle* car = traffic->spawnedVehicle[1].Get();
    game::TrafficDriver* driver = car->GetComponentInChildren<game::TrafficDriver>();
    ASSERT_NE(driver, nullptr);
    // Only the contacts below reach it: its own box stops seeing the street.
    ASSERT_NE(driver->trigger.Get(), nullptr);
    driver->trigger->SetEnabled(false);
    for (int f = 0; f < 100; ++f) world->Frame(0.02f);  // on its wheels on the street
    driver->OnTriggerEnd(*driver->trigger.Get());
    SceneObject& crate = world->CreateObject("Crate");
    auto* box = crate.AddComponent<BoxCollider>();
    const struct {
        const char* layer;
        bool blocks;
    } cases[] = {{"Terrain", false}, {"Pickup", false}, {"Character", true}, {"Vehicle", true}, {"TrafficPseudoObstacles", true}};
    for (const auto& c : cases) {
        crate.SetLayer(Layers::NameToLayer(c.layer));
        driver->OnTriggerStay(*box);
        EXPECT_EQ(driver->roadBlocked, c.blocks) << c.layer;
        if (!c.blocks) continue;
        for (int f = 0; f < 14; ++f) world->Frame(0.02f);
        EXPECT_TRUE(driver->roadBlocked) << c.layer << " 0.28 s after";
        for (int f = 0; f < 3; ++f) world->Frame(0.02f);
        EXPECT_FALSE(driver->roadBlocked) << c.layer << " past 0.3 s";
    }
    world->Destroy(&crate);
}

}  // namespace

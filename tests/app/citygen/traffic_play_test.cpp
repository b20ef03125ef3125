// The demo city's traffic over two minutes of play: the hero sprints along his street, a finger
// on the on-screen move stick and one on the sprint button, then back. Traffic stays within its maxima, never
// appears within the dynamic sector size of the camera, and what goes back to the pool gives
// its counts back: at every moment the cars out of the pool are the manager's cars, each with
// its driver and its seated driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "GameSceneFixture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

constexpr const char* kControls = "UI/Canvas/Game/Controls";
constexpr int kStickFinger = 4, kButtonFinger = 5;

class TrafficPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("traffic-play", 3u);
    }
    Vec2 Control(const std::string& path) {
        SceneObject* controls = world->Find(kControls);
        Transform* t = controls ? controls->GetTransform().FindChild(path) : nullptr;
        if (!t) throw std::runtime_error("no control " + path);
        return Vec2(t->Position());
    }

};

TEST_F(TrafficPlayTest, TwoMinutesOfTrafficAroundTheRunningHero) {
    WithoutAdBreaks();
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    game::SectorManager* sectors = game::SectorManager::InstanceOrNull();
    game::PoolManager* pool = game::PoolManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    ASSERT_NE(sectors, nullptr);
    ASSERT_NE(pool, nullptr);
    const glm::vec3 start = sectors->DynamicWorldCenter();
    std::set<uint64_t> seen;
    std::set<int32_t> visited;
    float farthest = 0.f;
    int spawnedCars = 0, mostCars = 0, mostPedestrians = 0, carsHome = 0;
    InputSystem& in = InputSystem::Of(*world);
    const Vec2 stick = Control("Character/Walk/MoveStick");
    in.BeginTouch(kStickFinger, stick);
    world->Frame(0.02f);
    in.MoveTouch(kStickFinger, stick + Vec2(0.f, 100.f));
    in.BeginTouch(kButtonFinger, Control("Character/Walk/Sprint"));
    const int frames = 120 * 50;
    for (int f = 0; f < frames; ++f) {
        if (f == frames / 2) in.MoveTouch(kStickFinger, stick - Vec2(0.f, 100.f));
        world->Frame(0.02f);
        ASSERT_EQ(game::TrafficManager::InstanceOrNull(), traffic);
        const glm::vec3 camera = sectors->DynamicWorldCenter();
        visited.insert(sectors->GetSector(camera));
        farthest = std::max(farthest, glm::distance(start, camera));
        ASSERT_LE(traffic->currentVehicleCount, traffic->MaxCountVehicles) << "frame " << f;
        ASSERT_LE(traffic->currentPedestrianCount, traffic->MaxCountPedestrians) << "frame " << f;
        mostCars = std::max(mostCars, traffic->currentVehicleCount);
        mostPedestrians = std::max(mostPedestrians, traffic->currentPedestrianCount);
        ASSERT_EQ(int32_t(traffic->spawnedVehicle.size()), traffic->currentVehicleCount) << "frame " << f;
        for (const Ref<game::DrivableVehicle>& ref : traffic->spawnedVehicle) {
            game::DrivableVehicle* car = ref.Get();
            ASSERT_NE(car, nullptr);
            if (!seen.insert(uint64_t(car->Id().index) << 32 | car->Id().generation).second) continue;
            ++spawnedCars;
            const game::TrafficDriver* driver = car->GetComponentInChildren<game::TrafficDriver>();
            ASSERT_NE(driver, nullptr);
            ASSERT_NE(driver->From(), nullptr);
            EXPECT_GT(glm::distance(driver->From()->Point, camera), sectors->DynamicSectorSize() - 1.f)
                << car->Owner().Name() << " spawned by the camera";
            EXPECT_TRUE(sectors->IsInActiveSector(driver->From()->Point));
        }
        // A car seen before and gone is back in the pool.
        carsHome = spawnedCars - traffic->currentVehicleCount;
    }
    in.EndTouch(kButtonFinger);
    in.EndTouch(kStickFinger);
    EXPECT_GT(farthest, sectors->DynamicSectorSize()) << "the hero ran away from his start";
    EXPECT_GE(visited.size(), 3u) << "the hero crossed several sectors";
    EXPECT_GE(spawnedCars, traffic->MaxCountVehicles);
    EXPECT_GE(carsHome, 1) << "cars left behind go back to the pool";
    EXPECT_EQ(mostCars, traffic->MaxCountVehicles);
    EXPECT_GT(mostPedestrians, 0);
    // Nothing leaks: the cars, traffic drivers and seated drivers out of the pool are the
    // manager's cars and theirs.
    game::DrivableVehicle* inUse[64] = {};
    const int32_t cars = pool->GetItemInUse<game::DrivableVehicle>(std::span(inUse));
    game::TrafficDriver* drivers[64] = {};
    game::DummyDriver* seated[64] = {};
    EXPECT_EQ(cars, traffic->currentVehicleCount);
    EXPECT_EQ(pool->GetItemInUse<game::TrafficDriver>(std::span(drivers)), traffic->currentVehicleCount);
    EXPECT_EQ(pool->GetItemInUse<game::DummyDriver>(std::span(seated)), traffic->currentVehicleCount);
}

}  // namespace

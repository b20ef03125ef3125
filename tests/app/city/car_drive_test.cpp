// The parked car of the game scene as a player meets it, played in a window with keys and
// mouse: a real car standing on its four wheels beside the hero's start; W walks him up to it,
// a click on the get-in button seats him, W drives it down the street under the vehicle
// camera, S brakes it to a stop, a click on the get-out button puts him out beside it, and the
// car stays where it stopped.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "city/DesktopPlay.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/window/DesktopEvents.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/pickups/PickUp.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"
#include "game/runtime/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/damage/CarDamage.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/car/DrivableCar.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"
#include "DesktopPlayWorld.h"

namespace {

using namespace engine;

// The street the car is parked on runs east and west, 7 wide; its far lane's middle.
constexpr float kStreet = -100.f, kStreetHalfWidth = 3.5f, kFarLane = -101.5f;

class CarDriveTest : public testing_support::DesktopPlayWorld {
protected:
    void SetUp() override {
        DesktopPlayWorld::SetUp();
        SceneObject* o = world->Find("Vehicles/Test Car");
        ASSERT_NE(o, nullptr);
        car = o->GetComponent<game::DrivableCar>();
        ASSERT_NE(car, nullptr);
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
    }
    void SteerTowardsLane(float laneZ, bool steering = true) {
        DesktopPlayWorld::SteerTowardsLane(car->GetTransform(), laneZ, steer, steering);
    }
    // Pooled copies the city's traffic holds: its cars and NPCs and whatever of the pool sits
    // on them (drivers, seated drivers, hit boxes).
    static int32_t PooledIn(const game::PoolManager& pool, Transform& t) {
        int32_t n = pool.PrefabOf(&t.Owner()) ? 1 : 0;
        for (Transform* child : t.Children()) n += PooledIn(pool, *child);
        return n;
    }
    // The traffic's copies and the city's pick-ups and NPCs, which come and go with the sectors.
    static int32_t TrafficItemsInUse(const game::PoolManager& pool) {
        std::array<game::PickUp*, 64> pickUps{};
        int32_t n = pool.GetItemInUse<game::PickUp>(pickUps);
        const game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
        if (!traffic) return n;
        for (const auto& car : traffic->spawnedVehicle)
            if (car.Get()) n += PooledIn(pool, car->GetTransform());
        for (const auto& npc : traffic->spawnedNpcs)
            if (npc.Get()) n += PooledIn(pool, npc->GetTransform());
        for (game::BaseNPC* npc : engine::World::Current().FindObjectsOfType<game::BaseNPC>())
            if (!npc->GetTransform().IsChildOf(traffic->GetTransform())) n += PooledIn(pool, npc->GetTransform());
        return n;
    }
    // W walks him up the pavement until the car's get-in button shows; a click on it seats
    // him under the vehicle camera.
    void WalkUpAndGetIn() {
        Key(SDLK_w, true);
        const bool offered = FramesUntil(300, [&] { return Shown(entry->GetInVehicleButton.Get()); });
        Key(SDLK_w, false);
        ASSERT_TRUE(offered) << "at " << hero->GetTransform().Position().x << ", " << hero->GetTransform().Position().z;
        EXPECT_EQ(entry->LastDrivableVehicle.Get(), car);
        // The keys' axis eases back to rest; until then he would still be walking.
        ASSERT_TRUE(FramesUntil(100, [&] { return hero->inputs.moveInput == glm::vec2(0.f); }));
        Click(*entry->GetInVehicleButton);
        ASSERT_TRUE(FramesUntil(700, [&] { return entry->inVehicle; }));
        ASSERT_TRUE(FramesUntil(400, [&] { return entry->sitInVehicle; }));
        ASSERT_NE(CurrentMode(), nullptr);
        EXPECT_EQ(CurrentMode()->Type(), game::Modes::Type::ThirdPersonVehicle);
    }
    game::CameraMode* CurrentMode() {
        game::CameraManager* cameras = game::CameraManager::Instance();
        return cameras ? cameras->GetCurrentCameraMode() : nullptr;
    }

    game::DrivableCar* car = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    int steer = 0;
};

TEST_F(CarDriveTest, TheParkedCarRestsOnItsFourWheels) {
    const glm::vec3 start = car->GetTransform().Position();
    Frames(100);
    ASSERT_EQ(car->wheels.size(), 4u);
    for (const auto& wheel : car->wheels) EXPECT_TRUE(wheel->IsGrounded());
    ASSERT_NE(car->steeringWheels.Get(), nullptr);
    EXPECT_EQ(car->steeringWheels->Wheels.size(), 2u);
    EXPECT_FALSE(car->MainRigidbody()->IsKinematic());
    EXPECT_LT(glm::length(car->MainRigidbody()->Velocity()), 0.05f);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), start), 0.3f) << "parked where it was put";
    EXPECT_TRUE(car->OnGround);
    EXPECT_TRUE(car->IsAbleToEnter());
}

TEST_F(CarDriveTest, WalkUpGetInDriveDownTheStreetBrakeAndGetOut) {
    Frames(30);
    const float healthBefore = hero->Health.Current;
    game::CameraMode* onFoot = CurrentMode();
    game::PoolManager& pool = game::PoolManager::Instance();
    const int32_t inUse = pool.ItemInUseCount - TrafficItemsInUse(pool);

    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    auto* controller = dynamic_cast<game::CarController*>(car->controller.Get());
    ASSERT_NE(controller, nullptr);

    // W drives it west down the street, A and D keep it in the far lane, past the car parked
    // behind it at the curb.
    const glm::vec3 parked = car->GetTransform().Position();
    float farthestFromLane = 0.f;
    Key(SDLK_w, true);
    for (int i = 0; i < 300; ++i) {
        SteerTowardsLane(kFarLane);
        Frames(1);
        if (i > 150) farthestFromLane = std::max(farthestFromLane, std::abs(car->GetTransform().Position().z - kFarLane));
    }
    Key(SDLK_w, false);
    SteerTowardsLane(kFarLane, false);
    const glm::vec3 at = car->GetTransform().Position();
    EXPECT_GT(parked.x - at.x, 50.f) << "driven west";
    EXPECT_GT(car->Speed(), 30.f);
    EXPECT_GE(controller->currGear, 2);
    EXPECT_LT(std::abs(at.z - kStreet), kStreetHalfWidth - 1.f) << "on the street";
    EXPECT_LT(farthestFromLane, 1.5f) << "kept its lane";

    // S brakes it to a stop.
    Key(SDLK_s, true);
    Frames(1);
    EXPECT_TRUE(controller->isBraking);
    const bool stopped = FramesUntil(600, [&] { return glm::length(car->MainRigidbody()->Velocity()) < 0.3f; });
    Key(SDLK_s, false);
    ASSERT_TRUE(stopped);

    // Out by the get-out button once it shows; the car stays where it stopped.
    ASSERT_TRUE(FramesUntil(400, [&] { return Shown(entry->GetOutVehicleButton.Get()); }));
    Click(*entry->GetOutVehicleButton);
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    ASSERT_TRUE(FramesUntil(500, [&] {
        return hero->IsActiveAndEnabled() && !hero->GetComponent<game::AnimationController>()->IsGettingInOrOut();
    }));
    const glm::vec3 left = car->GetTransform().Position();
    Frames(200);
    EXPECT_EQ(car->controller.Get(), nullptr);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), left), 0.5f) << "left where it stopped";
    EXPECT_EQ(CurrentMode(), onFoot);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), left), 6.f) << "beside the car";
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(hero->Health.Current, healthBefore) << "unhurt";
    EXPECT_EQ(pool.ItemInUseCount - TrafficItemsInUse(pool), inUse) << "the controller and the model data are back in the pool";
}

// D turns the car off the street into the houses along it: the blow dents its body where it
// struck. A car takes no harm from walls (a motorcycle does), so its health stays full.
TEST_F(CarDriveTest, RammingAHouseDentsTheCarsBody) {
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    game::VehicleStatus* status = car->GetVehicleStatus();
    auto* damage = car->GetComponent<game::CarDamage>();
    ASSERT_TRUE(status && damage);
    ASSERT_EQ(damage->meshfilters.size(), 2u) << "the lower body and the cabin";
    // How far the body's vertices have moved from where they were, at most.
    auto deepest = [&] {
        float depth = 0.f;
        for (size_t k = 0; k < damage->meshfilters.size(); ++k) {
            const auto now = damage->meshfilters[k]->GetMesh().Vertices();
            const auto& first = damage->originalMeshData[k].permaVerts;
            for (size_t v = 0; v < first.size() && v < now.size(); ++v)
                depth = std::max(depth, glm::length(damage->meshfilters[k]->GetTransform().TransformVector(now[v] - first[v])));
        }
        return depth;
    };
    const float full = status->Health.Current;
    // Down the street's far lane past the car parked at the curb, then hard right.
    Key(SDLK_w, true);
    for (int i = 0; i < 200; ++i) {
        SteerTowardsLane(kFarLane);
        Frames(1);
    }
    SteerTowardsLane(kFarLane, false);
    EXPECT_EQ(deepest(), 0.f) << "unhurt down the street";
    Key(SDLK_d, true);
    const bool struck = FramesUntil(300, [&] {
        return deepest() > 0.05f;
    });
    Key(SDLK_d, false);
    Key(SDLK_w, false);
    ASSERT_TRUE(struck) << "at " << car->GetTransform().Position().x << ", " << car->GetTransform().Position().z;
    EXPECT_GT(damage->hits, 0.f);
    EXPECT_LT(deepest(), damage->maxMoveDelta + 1e-3f);
    EXPECT_EQ(status->Health.Current, full);
}

}  // namespace

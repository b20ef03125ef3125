// The parked car of the game scene as a player meets it: a real car standing on its four
// wheels beside the hero's start.

#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/Constants.h"
#include "game/vehicles/DrivableCar.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Loads the full game scene into a fresh world and holds the parked car found in it; simulated
// time advances only through Frames, so the test decides how long physics runs.
class CarDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("car-drive"));
        // The store's path is built from the persistent folder, so that folder must be set first.
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow(EnumName(game::Constants::Scenes::Game)), nullptr);
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        SceneObject* o = world->Find("Vehicles/Test Car");
        // A fatal failure in SetUp makes googletest skip the test body, which can then use car
        // unchecked.
        ASSERT_NE(o, nullptr);
        car = o->GetComponent<game::DrivableCar>();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override {
        // The world goes first, while the store its objects may use is still open; car dangles
        // from here.
        world.reset();
        Preferences().Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }

    std::unique_ptr<World> world;
    game::DrivableCar* car = nullptr;
};

TEST_F(CarDriveTest, TheParkedCarRestsOnItsFourWheels) {
    const glm::vec3 start = car->GetTransform().Position();
    // 100 steps of 0.02 s give the car two seconds to settle.
    Frames(100);
    // Without this count, an empty wheel list would pass the loop below.
    ASSERT_EQ(car->wheels.size(), 4u);
    for (const auto& wheel : car->wheels) EXPECT_TRUE(wheel->IsGrounded());
    ASSERT_NE(car->steeringWheels.Get(), nullptr);
    EXPECT_EQ(car->steeringWheels->Wheels.size(), 2u);
    // A kinematic body could hang still unsupported, so the low speed below counts only for a
    // simulated one.
    EXPECT_FALSE(car->MainRigidbody()->IsKinematic());
    EXPECT_LT(glm::length(car->MainRigidbody()->Velocity()), 0.05f);
    // The distance includes height, so settling and rolling share the 0.3 limit.
    EXPECT_LT(glm::distance(car->GetTransform().Position(), start), 0.3f) << "parked where it was put";
    EXPECT_TRUE(car->OnGround);
    EXPECT_TRUE(car->IsAbleToEnter());
}

}  // namespace

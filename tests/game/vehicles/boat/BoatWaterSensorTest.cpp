// The boat's water sensor: the first contact since a reset decides between water (the body
// free at once) and land (frozen a second later when on the ground); leaving the water looks
// again three seconds later; the sensor switched on again in water, and the boat's reset,
// free the body.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/boat/Boat.h"
#include "game/vehicles/boat/BoatWaterSensor.h"
#include "../CarFixture.h"

namespace {

using game::BoatWaterSensor;

class BoatWaterSensorTest : public vehicle_testing::CarWorld {
protected:
    void SetUp() override {
        CarWorld::SetUp();
        hub = world->CreateObject("Hub").AddComponent<game::GameManager>();
        boatCar = &Car(glm::vec3(0.f, 0.f, 0.f));
        engine::SceneObject& s = world->CreateObject("Water Sensor");
        s.GetTransform().SetParent(&boatCar->GetTransform(), false);
        // Touching nothing of its own accord: its contacts are handed in.
        s.GetTransform().SetLocalPosition(glm::vec3(0.f, 2.f, 0.f));
        trigger = s.AddComponent<engine::BoxCollider>();
        trigger->SetSize(glm::vec3(0.2f));
        trigger->SetIsTrigger(true);
        sensor = s.AddComponent<BoatWaterSensor>();
        body = boatCar->MainRigidbody();
        sensor->rb.Reset(body);
        boat = boatCar->Owner().AddComponent<game::Boat>();
        boat->waterSensor.Reset(sensor);
        engine::SceneObject& w = world->CreateObject("Water");
        w.SetLayer(BoatWaterSensor::WaterLayer);
        water = w.AddComponent<engine::BoxCollider>();
        water->SetIsTrigger(true);
        w.GetTransform().SetPosition(glm::vec3(500.f, 0.f, 0.f));
        land = world->CreateObject("Pier").AddComponent<engine::BoxCollider>();
        land->Owner().GetTransform().SetPosition(glm::vec3(-500.f, 0.f, 0.f));
        Steps(50);  // settled on its wheels
    }
    bool Frozen() const { return body->IsKinematic(); }
    void Lift() {
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.f));
        boatCar->GetTransform().SetPosition(glm::vec3(0.f, 20.f, 0.f));
        Steps(30);
    }

    game::GameManager* hub = nullptr;
    game::DrivableCar* boatCar = nullptr;
    engine::BoxCollider* trigger = nullptr;
    BoatWaterSensor* sensor = nullptr;
    engine::Body* body = nullptr;
    game::Boat* boat = nullptr;
    engine::BoxCollider* water = nullptr;
    engine::BoxCollider* land = nullptr;
};

TEST_F(BoatWaterSensorTest, AFirstContactWithWaterFreesTheBodyAtOnce) {
    body->SetIsKinematic(true);
    engine::LogCapture log;
    sensor->OnTriggerBegin(*water);
    EXPECT_TRUE(sensor->InWater);
    EXPECT_TRUE(sensor->temp);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(hub->playerIsDrivingBoat);
    EXPECT_TRUE(log.Contains("in water"));
    // Later contacts with land change nothing while it floats.
    sensor->OnTriggerBegin(*land);
    Steps(200);
    EXPECT_FALSE(Frozen());
}

TEST_F(BoatWaterSensorTest, SpawnedOnLandItFreezesASecondAfterItsFirstContact) {
    engine::LogCapture log;
    sensor->OnTriggerBegin(*land);
    EXPECT_TRUE(log.Contains("Out of water"));
    EXPECT_FALSE(sensor->InWater);
    Steps(45);
    EXPECT_FALSE(Frozen());
    Steps(10);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(log.Contains("water exit"));
    EXPECT_FALSE(hub->playerIsDrivingBoat);
}

TEST_F(BoatWaterSensorTest, LeavingTheWaterLooksThreeSecondsLaterAndBackInTimeIsNeverFrozen) {
    sensor->OnTriggerBegin(*water);
    // Out and back within the three seconds: never frozen.
    sensor->OnTriggerEnd(*water);
    EXPECT_FALSE(sensor->InWater);
    Steps(100);
    sensor->OnTriggerBegin(*water);
    Steps(200);
    EXPECT_FALSE(Frozen());
    // Out and on the ground: frozen three seconds later, the hub told.
    sensor->OnTriggerEnd(*water);
    Steps(140);
    EXPECT_FALSE(Frozen());
    Steps(20);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(hub->playerIsDrivingBoat);
}

TEST_F(BoatWaterSensorTest, OffTheGroundThreeSecondsLaterItIsNotFrozenAndNotLookedAtAgain) {
    sensor->OnTriggerBegin(*water);
    Lift();
    sensor->OnTriggerEnd(*water);
    Steps(200);
    EXPECT_FALSE(Frozen());
    // Down on the ground it stays free until the next time it leaves the water.
    body->SetUseGravity(true);
    boatCar->GetTransform().SetPosition(glm::vec3(0.f, 0.f, 0.f));
    Steps(300);
    EXPECT_FALSE(Frozen());
}

TEST_F(BoatWaterSensorTest, WaterDoesNotThawAFrozenBoatButTheSensorComingBackOrAResetDoes) {
    sensor->OnTriggerBegin(*land);
    Steps(60);
    ASSERT_TRUE(Frozen());
    sensor->OnTriggerBegin(*water);
    EXPECT_TRUE(sensor->InWater);
    EXPECT_FALSE(hub->playerIsDrivingBoat);
    EXPECT_TRUE(Frozen());
    // The sensor switched off and on while in water.
    sensor->Owner().SetActive(false);
    sensor->Owner().SetActive(true);
    EXPECT_FALSE(Frozen());
    // The reset: frees the body, forgets the water, keeps the first contact handled.
    body->SetIsKinematic(true);
    engine::LogCapture log;
    boat->ResetData();
    EXPECT_TRUE(log.Contains("Reset"));
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(sensor->InWater);
    EXPECT_TRUE(sensor->temp);
    EXPECT_TRUE(trigger->Enabled());
}

TEST_F(BoatWaterSensorTest, TheSensorGoingAwayCallsOffItsPendingLook) {
    sensor->OnTriggerBegin(*land);
    world->DestroyImmediate(&sensor->Owner());
    Steps(100);
    EXPECT_FALSE(Frozen());
}

}  // namespace

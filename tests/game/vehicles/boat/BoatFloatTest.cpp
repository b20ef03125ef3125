// The boat's own floating: its floats hold the hull at its draft in still water and damp its
// bobbing; the water slows it; the throttle pushes it along its heading only while the hero
// drives; out of the water, or frozen on land, the floats do nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/boat/BoatFloat.h"
#include "../CarFixture.h"

namespace {

class BoatFloatTest : public vehicle_testing::CarWorld {
protected:
    static constexpr float kSurface = 5.f;

    void SetUp() override {
        CarWorld::SetUp();
        // Deep water over the ground: its object stands at the surface.
        engine::SceneObject& w = world->CreateObject("Water");
        w.SetLayer(engine::Layers::NameToLayer("Water"));
        w.GetTransform().SetPosition(glm::vec3(0.f, kSurface, 0.f));
        auto* volume = w.AddComponent<engine::BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize(glm::vec3(400.f, 20.f, 400.f));
        volume->SetCenter(glm::vec3(0.f, -10.f, 0.f));
        boat = &Car(glm::vec3(0.f, kSurface - 0.75f, 0.f));
        engine::SceneObject& s = world->CreateObject("Water Sensor");
        s.GetTransform().SetParent(&boat->GetTransform(), false);
        s.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.15f, 0.f));
        auto* trigger = s.AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize(glm::vec3(1.6f, 0.3f, 3.5f));
        boat->WaterSensor.Reset(s.AddComponent<game::WaterSensor>());
        floats = boat->Owner().AddComponent<game::BoatFloat>();
        for (float x : {-1.f, 1.f})
            for (float z : {-2.f, 2.f}) floats->floatPoints.push_back({x, 0.4f, z});
        body = boat->MainRigidbody();
    }
    float Y() const { return boat->GetTransform().Position().y; }

    game::DrivableCar* boat = nullptr;
    game::BoatFloat* floats = nullptr;
    engine::Body* body = nullptr;
};

TEST_F(BoatFloatTest, TheHullRestsAtItsDraftAndABobDiesAway) {
    Steps(250);
    EXPECT_NEAR(Y(), kSurface - 0.75f, 0.03f);
    EXPECT_FLOAT_EQ(floats->Afloat(), 1.f);
    EXPECT_FALSE(boat->DeepInWater);
    // Dropped from a metre up it splashes down and settles again.
    boat->GetTransform().SetPosition(glm::vec3(0.f, kSurface + 0.25f, 0.f));
    Steps(400);
    EXPECT_NEAR(Y(), kSurface - 0.75f, 0.03f);
    EXPECT_LT(std::abs(body->Velocity().y), 0.05f);
}

TEST_F(BoatFloatTest, TheWaterSlowsAnUndrivenBoatAndTheThrottleDrivesOnlyAtTheWheel) {
    Steps(100);
    body->SetVelocity(glm::vec3(0.f, 0.f, 6.f));
    Steps(250);  // five seconds at half the speed lost each second
    EXPECT_LT(glm::length(body->Velocity()), 0.6f);
    // The throttle held without a driver: nothing.
    Pedal(1.f);
    const float z = boat->GetTransform().Position().z;
    Steps(100);
    EXPECT_NEAR(boat->GetTransform().Position().z, z, 1.f);
    // At the wheel: along its heading.
    boat->Drive(nullptr);
    Steps(150);
    EXPECT_GT(boat->GetTransform().Position().z - z, 10.f);
    EXPECT_NEAR(Y(), kSurface - 0.75f, 0.15f);
    // The wheel turned to the right swings the bow to the right (east, +x) under way.
    Steer(1.f);
    Steps(100);
    const glm::vec3 heading = boat->GetTransform().Forward();
    EXPECT_GT(heading.x, 0.3f);
}

TEST_F(BoatFloatTest, FrozenOrOutOfTheWaterTheFloatsDoNothing) {
    body->SetIsKinematic(true);
    Steps(50);
    EXPECT_FLOAT_EQ(floats->Afloat(), 0.f);
    EXPECT_NEAR(Y(), kSurface - 0.75f, 1e-4f);
    body->SetIsKinematic(false);
    boat->GetTransform().SetPosition(glm::vec3(0.f, kSurface + 20.f, 0.f));
    Steps(2);
    EXPECT_FLOAT_EQ(floats->Afloat(), 0.f);
}

}  // namespace

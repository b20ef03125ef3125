// The water and surface sensors: counting overlapping water triggers, the heights of ground and
// water below a character, and drowning at the depth boundary.

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/sensors/CharacterWaterSensor.h"
#include "game/player/body/HitEntity.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/shell/GameManager.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using hero_testing::HeroTest;

class SensorTest : public HeroTest {
protected:
    // A water trigger whose object stands at the surface, as the city's water does.
    engine::Collider& Water(const std::string& name, float surface, float depth, float width) {
        engine::SceneObject& o = Box(name, {0, surface, 0}, {width, depth, width}, "Water", true);
        auto* box = o.GetComponent<engine::BoxCollider>();
        box->SetCenter({0, -depth / 2, 0});
        return *box;
    }
    // A sensor on a kinematic body that the test moves about.
    template <class Sensor>
    Sensor& SensorAt(const glm::vec3& position) {
        engine::SceneObject& o = world->CreateObject("Sensor");
        o.SetLayer(Layer("Character"));
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::Body>()->SetIsKinematic(true);
        o.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        return *o.AddComponent<Sensor>();
    }
};

// Two overlapping water triggers keep the sensor in water until both are left; extra leaves
// never drive the count below 0; entering the last-entered trigger again is not counted.
TEST_F(SensorTest, OverlappingWaterTriggersAreCountedOnce) {
    engine::Collider& pool = Water("Pool", -1.f, 2.f, 10.f);
    engine::Collider& river = Water("River", -0.5f, 1.f, 10.f);
    engine::Collider& wall = *Box("Wall", {20, 0, 0}, {1, 1, 1}, "Default", true).GetComponent<engine::Collider>();
    auto& sensor = SensorAt<game::WaterSensor>({50, 50, 50});
    sensor.OnTriggerBegin(pool);
    sensor.OnTriggerBegin(pool);  // the same trigger again: not counted
    EXPECT_EQ(sensor.waterTriggersCount, 1);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -1.f) << "the trigger object's height";
    sensor.OnTriggerBegin(river);
    sensor.OnTriggerBegin(wall);  // not water
    EXPECT_EQ(sensor.waterTriggersCount, 2);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -0.5f);
    sensor.OnTriggerEnd(pool);
    sensor.CheckSurface();
    EXPECT_TRUE(sensor.InWater());
    sensor.OnTriggerEnd(river);
    sensor.CheckSurface();
    EXPECT_FALSE(sensor.InWater());
    sensor.OnTriggerEnd(river);
    sensor.OnTriggerEnd(pool);
    EXPECT_EQ(sensor.waterTriggersCount, 0);
    // After leaving the last-entered trigger it counts again.
    sensor.OnTriggerBegin(river);
    EXPECT_EQ(sensor.waterTriggersCount, 1);
    sensor.Reset();
    EXPECT_EQ(sensor.waterTriggersCount, 0);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -1000.f);
    EXPECT_EQ(sensor.lastEnteredTrigger.Get(), nullptr);
}

// The physics delivers the water triggers, and the debug lines say what happened.
TEST_F(SensorTest, WaterTriggersReachTheSensorAndAreLogged) {
    Water("Lake", 0.f, 2.f, 10.f);
    auto& sensor = SensorAt<game::WaterSensor>({0, 5, 0});
    sensor.DebugLog = true;
    game::GameManager::ShowDebugs = true;
    engine::LogCapture log;
    Steps(2);
    EXPECT_FALSE(sensor.InWater());
    sensor.GetTransform().SetPosition({0, -0.5f, 0});
    Steps(2);
    EXPECT_TRUE(sensor.InWater());
    EXPECT_TRUE(log.Contains("Entered the trigger: 1 Lake"));
    sensor.GetTransform().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_FALSE(sensor.InWater());
    EXPECT_TRUE(log.Contains("Left the trigger: 0"));
    sensor.SetEnabled(false);
    sensor.SetEnabled(true);
    EXPECT_TRUE(log.Contains("Water sensor woke up."));
    game::GameManager::ShowDebugs = false;
}

// A bridge at 9 over water at 8, the sensor at 10: above both, the ground at the bridge; in the
// water it is in water and no longer above it.
TEST_F(SensorTest, SurfaceSensorSeesABridgeOverWater) {
    Box("Bridge", {0, 8.9f, 0}, {4, 0.2f, 4}, "Terrain");
    Water("Canal", 8.f, 2.f, 10.f);
    auto& sensor = SensorAt<game::SurfaceSensor>({0, 10, 0});
    sensor.SurfaceLayerMask = (1u << Layer("Terrain")) | (1u << Layer("Water"));
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), -1000.f);
    Steps(2);
    EXPECT_TRUE(sensor.AboveGround());
    EXPECT_TRUE(sensor.AboveWater());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 9.f, 1e-4f);
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 8.f, 1e-4f);
    EXPECT_EQ(sensor.surfaceRaycastHits.size(), 2u);

    // Into the canal beside the bridge: in water, not above it; the heights stay.
    sensor.GetTransform().SetPosition({4, 7.5f, 0});
    Steps(2);
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 9.f, 1e-4f);

    // Out again, high above everything: nothing below within 3, the heights kept.
    sensor.GetTransform().SetPosition({0, 30, 0});
    Steps(2);
    EXPECT_FALSE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveGround());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 8.f, 1e-4f);
}

// Records what the drowning sensor tells it.
class Swimmer : public game::HitEntity {
public:
    int drownings = 0;
    float drownHeight = 0.f, drownMult = 0.f;
    void Drowning(float waterHeight, float mult) override {
        ++drownings;
        drownHeight = waterHeight;
        drownMult = mult;
    }
};

// Four times a second the entity drowns when it is the depth or more below the surface.
TEST_F(SensorTest, EntityDrownsFromTheDepthBoundaryDown) {
    auto& sensor = SensorAt<game::CharacterWaterSensor>({0, 0, 0});
    sensor.DepthForDrowning = 1.5f;
    sensor.waterHeight = 2.f;
    engine::SceneObject& body = world->CreateObject("Swimmer");
    auto* swimmer = body.AddComponent<Swimmer>();
    sensor.Init(swimmer);
    struct Case {
        float height;
        bool drowns;
    };
    for (const Case& k : {Case{0.5f, true}, Case{0.f, true}, Case{0.75f, false}, Case{0.5078125f, false}}) {
        SCOPED_TRACE(k.height);
        body.GetTransform().SetPosition({0, k.height, 0});
        swimmer->IsInWater = true;
        swimmer->drownings = 0;
        Steps(13);  // the timer fires once every 0.25 s
        EXPECT_EQ(swimmer->drownings > 0, k.drowns);
        EXPECT_EQ(swimmer->IsInWater, k.drowns);
        if (k.drowns) {
            EXPECT_FLOAT_EQ(swimmer->drownHeight, 0.5f);
            EXPECT_FLOAT_EQ(swimmer->drownMult, 1.f);
        }
    }
    // The entity going away stops the checks.
    world->DestroyImmediate(&body);
    Steps(13);
}

}  // namespace

/*
 * Checks how a car answers a collision, without running the physics for it: the tests build a
 * Collision by hand and pass it to the car's OnCollisionBegin. The sound and particle choice is
 * tested apart from that, by calling CollisionEffectFor with plain values. The fixture sets up one
 * initialized car and runs a frame before the test body, because that frame changes a flag the
 * damage tests depend on. What a hit did is then read from the health of the vehicle struck or
 * striking, from the counting override and from captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/platform/LogCapture.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/damage/VehicleCollisionEffect.h"
#include "../VehicleFixture.h"

using namespace game;
using vehicle_testing::VehicleWorld;

namespace {

int LayerOf(const char* name) { return engine::Layers::NameToLayer(name); }

// A car whose OnCollisionSpecific is counted.
class CountingCar : public DrivableCar {
public:
    int specific = 0;
    void OnCollisionSpecific(const engine::Collision&) override { ++specific; }
};

class VehicleCollisionTest : public VehicleWorld {
protected:
    // The base SetUp has to come first, since it makes the world that Vehicle and Frames work on.
    void SetUp() override {
        VehicleWorld::SetUp();
        car = &Vehicle<CountingCar>(glm::vec3(0.f), "Car");
        car->Init();
        Frames(1);  // the first-frame step clears DamagingFromCollision
    }

    // A contact from `other` along the car's +x with relative speed `impact` along the normal.
    void Hit(engine::SceneObject& other, float impact) {
        contact.point = glm::vec3(1.f, 0.5f, 0.f);
        contact.normal = glm::vec3(1.f, 0.f, 0.f);
        engine::Collision c;
        c.object = &other;
        c.collider = other.GetComponent<engine::Collider>();
        c.body = other.GetComponent<engine::Body>();
        // The velocity lies wholly along the contact normal, so the speed into the contact is
        // exactly `impact`; a negative value only turns it round.
        c.relativeVelocity = glm::vec3(impact, 0.f, 0.f);
        c.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        car->OnCollisionBegin(c);
    }

    // A Collision refers to its contacts through a span and does not own them, so this storage has
    // to outlive the OnCollisionBegin call that reads it.
    engine::ContactPoint contact;
    CountingCar* car = nullptr;
};

TEST_F(VehicleCollisionTest, TheSoundTableByLayerAndSpeed) {
    struct Case {
        const char* what;
        const char* layer;
        float speed;
        TypeOfSound sound;
        bool particles;
        bool taggedPlayer = false, robot = false, body = false;
        float mass = 0.f, hitTimer = 1.f;
    };
    // The rows sit on both sides of each limit. People and cars are silent at 7 and heard at 8,
    // and walls and cars go over to StrongCarHit between 29.9 and 30. Walls and the default layer
    // sound even at 1, while terrain and water stay silent at 40. For a prop with a body, mass 4
    // counts as light and 5 as heavy.
    const Case cases[] = {
        {"a person at 8", "Character", 8.f, TypeOfSound::CarHitHuman, false},
        {"a person at 7", "Character", 7.f, TypeOfSound::None, false},
        {"the hero at 8", "Character", 8.f, TypeOfSound::CarHitHuman, false, true},
        {"the hero as a robot at 8", "Character", 8.f, TypeOfSound::CarHitCar, false, true, true},
        {"a wall at 8", "SimpleStaticObject", 8.f, TypeOfSound::CarHit, true},
        {"a wall at 29.9", "ComplexStaticObject", 29.9f, TypeOfSound::CarHit, true},
        {"a wall at 30", "ComplexStaticObject", 30.f, TypeOfSound::StrongCarHit, true},
        {"a wall at 1", "SimpleStaticObject", 1.f, TypeOfSound::CarHit, true},
        {"a car at 8", "BigDynamic", 8.f, TypeOfSound::CarHitCar, true},
        {"a car at 29.9", "BigDynamic", 29.9f, TypeOfSound::CarHitCar, true},
        {"a car at 30", "BigDynamic", 30.f, TypeOfSound::StrongCarHit, true},
        {"a car at 7", "BigDynamic", 7.f, TypeOfSound::None, false},
        {"the default layer at 1", "Default", 1.f, TypeOfSound::CarHitCar, true},
        {"the terrain at 40", "Terrain", 40.f, TypeOfSound::None, false},
        {"a light prop, timer run down", "SmallDynamic", 8.f, TypeOfSound::CarHitHuman, false, false, false, true, 4.f, -0.1f},
        {"a light prop, timer running", "SmallDynamic", 8.f, TypeOfSound::None, false, false, false, true, 4.f, 0.5f},
        {"a heavy prop", "SmallDynamic", 8.f, TypeOfSound::None, false, false, false, true, 5.f, -0.1f},
        {"a prop without a body at 30", "SmallDynamic", 30.f, TypeOfSound::StrongCarHit, true},
        {"a prop at 2", "SmallDynamic", 2.f, TypeOfSound::None, false},
        {"water", "Water", 40.f, TypeOfSound::None, false},
    };
    // The car made for the test resolved the layer numbers.
    for (const Case& c : cases) {
        // The braces fill CollisionOther by position, so the order here has to follow the order of
        // its fields.
        CollisionOther other{LayerOf(c.layer), c.taggedPlayer, c.robot, c.body, c.mass};
        const VehicleCollisionEffect effect = CollisionEffectFor(other, c.speed, c.hitTimer);
        EXPECT_EQ(effect.sound, c.sound) << c.what;
        EXPECT_EQ(effect.particles, c.particles) << c.what;
        // The human sound alone does not restart the timer. The light prop of mass 4 restarts it
        // because its row has a body, but the person at 8 gets the same sound without a restart.
        EXPECT_EQ(effect.restartsHitTimer, c.sound == TypeOfSound::CarHitHuman && c.body) << c.what;
    }
}

// The health object of a vehicle as something to hit: a box on the vehicle layer.
engine::SceneObject& Hull(DrivableVehicle& vehicle) {
    // The contact is reported against the object that holds the VehicleStatus, so that object
    // needs the layer and a collider of its own. A second call adds no second box.
    engine::SceneObject& health = vehicle.GetVehicleStatus()->Owner();
    health.SetLayer(LayerOf("BigDynamic"));
    if (!health.GetComponent<engine::BoxCollider>()) health.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f, 1.5f, 4.f));
    return health;
}

TEST_F(VehicleCollisionTest, AnotherCarTakesTheImpactTimesDamagePerSpeedWhateverItsSign) {
    auto& other = Vehicle<DrivableCar>(glm::vec3(0.f, 0.f, 20.f), "Other");
    other.Init();
    VehicleStatus& hit = *other.GetVehicleStatus();
    engine::SceneObject& hull = Hull(other);
    Human& hero = Hero();
    car->Drive(&hero);
    auto* driver = world->CreateObject("Driver").AddComponent<DriverStatus>();
    // Set after Drive, so that the driver expected in LastHitOwner below is this one whatever
    // Drive itself puts there.
    car->CurrentDriver.Reset(driver);
    struct Case {
        float impact;
        float damage;
    };
    // Each unit of speed costs ten health: 10 and -10 both take 100. The limit is 7 and includes
    // it, so 7 takes 70 while 6.9 takes nothing and does not reach OnCollisionSpecific.
    for (const Case c : {Case{10.f, 100.f}, Case{-10.f, 100.f}, Case{6.9f, 0.f}, Case{-6.9f, 0.f}, Case{7.f, 70.f}}) {
        // Health is refilled before each hit, so 1000 minus what is left is the damage of this hit
        // alone.
        hit.Health.Setup(1000.f, 1000.f);
        const int specificBefore = car->specific;
        Hit(hull, c.impact);
        EXPECT_FLOAT_EQ(1000.f - hit.Health.Current, c.damage) << c.impact;
        EXPECT_EQ(car->specific - specificBefore, c.damage > 0.f ? 1 : 0) << "OnCollisionSpecific at " << c.impact;
        if (c.damage > 0.f) {
            EXPECT_EQ(hit.LastHitOwner.Get(), driver) << c.impact;
        }
    }
}

TEST_F(VehicleCollisionTest, WallsHurtOnlyAVehicleThatKeepsDamagingFromCollision) {
    engine::SceneObject& wall = world->CreateObject("Wall");
    wall.SetLayer(LayerOf("ComplexStaticObject"));
    wall.AddComponent<engine::BoxCollider>();
    VehicleStatus& own = *car->GetVehicleStatus();
    own.Health.Setup(1000.f, 1000.f);
    EXPECT_FALSE(car->DamagingFromCollision) << "cleared before the first frame";
    Hit(wall, 20.f);
    EXPECT_FLOAT_EQ(own.Health.Current, 1000.f);
    // With the flag set, the same wall costs the car 20 times 10, which brings 1000 down to 800;
    // the negative speed shows that the sign is dropped here too.
    car->DamagingFromCollision = true;
    Hit(wall, -20.f);
    EXPECT_FLOAT_EQ(own.Health.Current, 800.f);
}

TEST_F(VehicleCollisionTest, PlayerIsDrivingIsLoggedOnlyWhileTheHeroDrives) {
    auto& other = Vehicle<DrivableCar>(glm::vec3(0.f, 0.f, 20.f), "Other");
    other.Init();
    engine::SceneObject& hull = Hull(other);
    {
        // This capture ends with its block, and the next one starts only after Drive, so each
        // holds the lines of a single hit.
        engine::LogCapture log;
        Hit(hull, 10.f);
        EXPECT_FALSE(log.Contains("Player is driving"));
        EXPECT_TRUE(log.Contains("vehicle: Other"));
    }
    car->Drive(&Hero());
    engine::LogCapture log;
    Hit(hull, 10.f);
    EXPECT_TRUE(log.Contains("Player is driving"));
}

}  // namespace

// A vehicle's health: smoke levels, fire and the death that leaves a wreck and an explosion.

#include <gtest/gtest.h>

#include "game/combat/explosions/Explosion.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../VehicleFixture.h"

namespace {

using game::VehicleStatus;
using Smoke = VehicleStatus::SmokeState;

TEST(VehicleSmokeLevels, ShareRoundsToOneDecimalTiesToEven) {
    struct Case {
        float health;
        Smoke expected;
    };
    // The shares that matter are the ties: 0.75 rounds up to 0.8 and is None, while 0.25 rounds
    // down to 0.2 and is Critical. Rounding halves upwards would make it 0.3, which is Medium.
    // 0.74 becomes 0.7 and is Low.
    const Case cases[] = {{100.f, Smoke::None}, {75.f, Smoke::None},   {74.f, Smoke::Low},
                          {60.f, Smoke::Low},   {50.f, Smoke::Medium}, {30.f, Smoke::Medium},
                          {25.f, Smoke::Critical}, {10.f, Smoke::Critical}};
    for (const Case& c : cases)
        EXPECT_EQ(VehicleStatus::CalculateSmokeState(VehicleStatus::RoundShare(c.health / 100.f), Smoke::None),
                  c.expected)
            << c.health;
    // No rate lies below an empty share: the level stays what it was.
    EXPECT_EQ(VehicleStatus::CalculateSmokeState(0.f, Smoke::Medium), Smoke::Medium);
}

class VehicleStatusTest : public vehicle_testing::VehicleWorld {
protected:
    VehicleStatus& Status(game::DrivableVehicle& v) { return *v.GetVehicleStatus(); }
};

TEST_F(VehicleStatusTest, HealthShareWithNoMaximumReadsAsZero) {
    auto& v = Vehicle<game::DrivableVehicle>();
    VehicleStatus& s = Status(v);
    // The share is current over maximum, so a maximum of zero has to be caught before the
    // division.
    s.Health.Max = 0.f;
    EXPECT_EQ(s.HealthProcent(), 0.f);
}

TEST_F(VehicleStatusTest, ABurningCarLosesTenAtOnceAndTenASecondUntilRepaired) {
    auto& v = Vehicle<game::DrivableVehicle>();
    VehicleStatus& s = Status(v);
    Frames(1);
    s.Health.Setup(100.f, 100.f);
    // 100 less 75 leaves 25, and lighting the car takes another 10 at once, which gives the 15
    // expected below.
    s.OnHit(game::DamageType::Instant, nullptr, 75.f, glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f), 0.f);
    s.IgniteCar();
    ASSERT_TRUE(s.burned);
    const float lit = s.Health.Current;
    EXPECT_FLOAT_EQ(lit, 15.f);
    // One frame more than a second at 60 a second: long enough for one loss of 10 and too short
    // for a second.
    Frames(61);
    EXPECT_FLOAT_EQ(s.Health.Current, 5.f);
    s.Repair(50.f);
    EXPECT_FALSE(s.burned);
    // Three more seconds would cost 30 if the fire were still going; the 5 left and the 50
    // repaired stay at 55.
    Frames(180);
    EXPECT_FLOAT_EQ(s.Health.Current, 55.f);
}

// Switching the car off must not end the fire for good. The check asks only for less than 90 at
// the end, so it leaves open whether health also falls during the two seconds the car is off.
TEST_F(VehicleStatusTest, ABurningCarSwitchedOffAndOnBurnsOn) {
    auto& v = Vehicle<game::DrivableVehicle>();
    VehicleStatus& s = Status(v);
    Frames(1);
    s.Health.Setup(100.f, 100.f);
    s.IgniteCar();
    ASSERT_FLOAT_EQ(s.Health.Current, 90.f);
    v.Owner().SetActive(false);
    Frames(120);
    v.Owner().SetActive(true);
    Frames(61);
    EXPECT_TRUE(s.burned);
    EXPECT_LT(s.Health.Current, 90.f) << "the fire goes on after the car comes back";
}

TEST_F(VehicleStatusTest, DeathLeavesAWreckAndAnExplosionAndPoolsTheVehicle) {
    engine::SceneObject& wreck = world->CreateObject("Wreck");
    wreck.SetActive(false);
    wreck.AddComponent<engine::Body>()->SetUseGravity(false);
    engine::SceneObject& blast = world->CreateObject("Blast");
    blast.SetActive(false);
    blast.AddComponent<game::Explosion>();
    // The pools are made once both templates have their components, so what they issue has them
    // too.
    pool->InitPoolingPrefab(&wreck, 1);
    pool->InitPoolingPrefab(&blast, 1);

    auto& v = Vehicle<game::DrivableVehicle>();
    VehicleStatus& s = Status(v);
    Frames(1);
    s.DestroyReplace.object.Reset(&wreck);
    s.Explosion.object.Reset(&blast);
    // The offset lifts the wreck by one from where the vehicle stood, which is the height checked
    // below.
    s.DestroyOffset = glm::vec3(0.f, 1.f, 0.f);
    s.Health.Setup(50.f, 100.f);
    s.OnHit(game::DamageType::Instant, nullptr, 500.f, glm::vec3(0.f), glm::vec3(1.f, 0.f, 0.f), 0.f);
    ASSERT_TRUE(s.Dead);
    engine::SceneObject* issued = s.destroyedObject.Get();
    ASSERT_NE(issued, nullptr);
    EXPECT_TRUE(issued->ActiveInHierarchy());
    EXPECT_NEAR(issued->GetTransform().Position().y, 1.f, 1e-4f);
    // Thrown up by (0, 250000, 0) and along the last hit by its damage.
    Frames(2);
    const glm::vec3 thrown = issued->GetComponent<engine::Body>()->Velocity();
    ASSERT_GT(thrown.y, 0.f);
    // Both pushes act on the same body and gravity is off, so its mass drops out and the ratio of
    // the speeds equals the ratio of the pushes: 500 to 250000, or 0.002.
    EXPECT_NEAR(thrown.x / thrown.y, 500.f / VehicleStatus::WreckLift, 1e-4f);
    EXPECT_NEAR(thrown.z, 0.f, 1e-3f);
    // Six more seconds at 60 frames each, by which time the wreck has to be back in its pool.
    Frames(6 * 60);
    EXPECT_FALSE(issued->ActiveInHierarchy());
}

// A car issued from its pool, with a wreck and an explosion of their own pools.
class PooledCarTest : public vehicle_testing::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        wreck = &world->CreateObject("Wreck");
        wreck->SetActive(false);
        wreck->AddComponent<engine::Body>()->SetUseGravity(false);
        blast = &world->CreateObject("Blast");
        blast->SetActive(false);
        blast->AddComponent<game::Explosion>();
        // Wreck, blast and health are set on the template before its pool is made, so each car
        // issued carries them without further setup.
        auto& tmpl = Vehicle<game::DrivableVehicle>(glm::vec3(0.f), "CarTemplate");
        VehicleStatus& s = *tmpl.GetVehicleStatus();
        s.DestroyReplace.object.Reset(wreck);
        s.Explosion.object.Reset(blast);
        s.Health.Setup(100.f, 100.f);
        carTemplate = &tmpl.Owner();
        carTemplate->SetActive(false);
        pool->InitPoolingPrefab(wreck, 1);
        pool->InitPoolingPrefab(blast, 1);
        pool->InitPoolingPrefab(carTemplate, 1);
    }
    // Takes a car from the pool at the origin, unturned, and runs one frame so that its
    // first-frame work is done before a test changes its health.
    VehicleStatus& Issue() {
        engine::SceneObject* car = pool->GetFromPool(carTemplate, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(car, nullptr);
        Frames(1);
        return *car->GetComponent<game::DrivableVehicle>()->GetVehicleStatus();
    }
    engine::SceneObject* wreck = nullptr;
    engine::SceneObject* blast = nullptr;
    engine::SceneObject* carTemplate = nullptr;
};

TEST_F(PooledCarTest, ThePoolsResetMakesTheCarWholeAndClearsAnUnansweredOffersImmortal) {
    VehicleStatus& s = Issue();
    s.Health.Current = 30.f;
    s.Immortal = true;
    s.IgniteCar();
    ASSERT_TRUE(s.burned);
    // The pool deals in the car's root object, so that is what goes back, not the object holding
    // the status. The status outlives the return and can still be read through `s`.
    ASSERT_TRUE(pool->ReturnToPool(s.rootObject.Get()));
    EXPECT_FALSE(s.Immortal);
    EXPECT_FALSE(s.burned);
    EXPECT_FLOAT_EQ(s.Health.Current, 100.f);
}

TEST_F(PooledCarTest, TwentyDeathsAndWrecksLeaveThePoolsAsTheyWere) {
    int32_t before = 0;
    size_t objects = 0;
    for (int i = 0; i < 20; ++i) {
        // The baseline is taken on the second pass, so the remaining lives have to manage with the
        // objects that already exist.
        if (i == 1) {  // the first life makes the pools' copies
            before = pool->ItemInUseCount;
            objects = world->ObjectCount();
        }
        VehicleStatus& s = Issue();
        EXPECT_FLOAT_EQ(s.Health.Current, 100.f) << i;
        s.OnHit(game::DamageType::Explosion, nullptr, 500.f, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
        // Back in the pool at once, and made whole there for its next life.
        EXPECT_FALSE(s.Owner().ActiveInHierarchy()) << i;
        EXPECT_FALSE(s.Dead) << i;
        // The reset leaves destroyedObject alone, so the wreck can still be followed after its car
        // has gone back.
        ASSERT_NE(s.destroyedObject.Get(), nullptr) << i;
        EXPECT_TRUE(s.destroyedObject.Get()->ActiveInHierarchy()) << i;
        // Ten frames past the wreck's time, so that it is back before the next life asks for one.
        Frames(int(s.ReplacementDestroyTime * 60.f) + 10);
        EXPECT_FALSE(s.destroyedObject.Get()->ActiveInHierarchy()) << i;
    }
    // A wreck, blast or car not given back would raise the count in use, and a copy made anew
    // would raise the number of objects.
    EXPECT_EQ(pool->ItemInUseCount, before);
    EXPECT_EQ(world->ObjectCount(), objects);
}

}  // namespace

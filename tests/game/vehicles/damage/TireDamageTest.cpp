// A tyre that bursts on a fast blow: the car's speed in miles per hour, what counts as a
// blow, the loose tyre from the pool, and the whole tyre the car comes back with.

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/SpeedCalculator.h"
#include "game/vehicles/damage/TireDamageScript.h"
#include "../VehicleFixture.h"

namespace {

// Builds a car template with one wheel, registers it and a loose tyre with the pool, and works on
// the issued copy, because returning that copy to the pool is part of what is tested.
class TireDamageTest : public vehicle_testing::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        looseTyre = &world->CreateObject("LooseTyre");
        looseTyre->SetActive(false);
        engine::SceneObject& tmpl = world->CreateObject("Car");
        auto* body = tmpl.AddComponent<engine::Body>();
        // Without gravity the car keeps the velocity it is given and needs no ground beneath it.
        body->SetUseGravity(false);
        tmpl.AddComponent<game::SpeedCalculator>();
        engine::SceneObject& wheel = Child(tmpl, "Wheel");
        // The radius a mended wheel must come back to; a burst sets it to zero.
        wheel.AddComponent<engine::WheelCollider>()->SetRadius(0.35f);
        Child(wheel, "Tyre");
        Child(tmpl, "Spawn").GetTransform().SetLocalPosition(glm::vec3(1.f, 0.4f, 1.f));
        engine::SceneObject& trigger = Child(tmpl, "TyreTrigger");
        trigger.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* tyre = trigger.AddComponent<game::TireDamageScript>();
        // In miles per hour, while Drive takes metres per second: 40 mph is about 17.9 m/s.
        tyre->TirePopSpeed = 40.f;
        tyre->TireRigid.object.Reset(looseTyre);
        tmpl.SetActive(false);
        // Both templates are registered before the car is issued, so a burst finds a loose tyre to
        // take.
        pool->InitPoolingPrefab(looseTyre, 1);
        pool->InitPoolingPrefab(&tmpl, 1);
        car = pool->GetFromPool(&tmpl, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        ASSERT_NE(car, nullptr);
        script = car->GetComponentInChildren<game::TireDamageScript>();
        // The references of the issued copy, as its template would carry them.
        script->Player.Reset(car->GetComponent<game::SpeedCalculator>());
        script->TireMesh.Reset(&car->GetTransform().FindChild("Wheel/Tyre")->Owner());
        script->TheWheelCollider.Reset(car->GetComponentInChildren<engine::WheelCollider>());
        script->PopedTireSpawnPos.Reset(&car->GetTransform().FindChild("Spawn")->Owner());
        // Out of the way: the test strikes it by hand.
        engine::SceneObject& away = world->CreateObject("Wall");
        away.GetTransform().SetPosition(glm::vec3(0.f, -1000.f, 0.f));
        wall = away.AddComponent<engine::BoxCollider>();
    }
    // The false keeps the child's local pose, so a new child sits at its parent's origin until it
    // is moved.
    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // The car at a speed in metres per second for a few physics steps.
    void Drive(float metresPerSecond) {
        car->GetComponent<engine::Body>()->SetVelocity(glm::vec3(0.f, 0.f, metresPerSecond));
        // SpeedCalculator needs time to take in the new velocity before the script reads its
        // speed.
        Frames(3);
    }

    engine::SceneObject* looseTyre = nullptr;
    engine::SceneObject* car = nullptr;
    game::TireDamageScript* script = nullptr;
    engine::BoxCollider* wall = nullptr;
};

TEST_F(TireDamageTest, OnlyASolidBlowAboveThePopSpeedBurstsTheTyre) {
    Drive(20.f);
    EXPECT_NEAR(car->GetComponent<game::SpeedCalculator>()->Speed, 20.f * 2.2369363f, 1e-3f);
    struct Case {
        const char* tag;
        float speed;  // metres per second
        bool bursts;
    };
    // Against a limit of 40, 17 m/s is 38.0 mph and 20 m/s is 44.7. The bursting case has to come
    // last, because a burst tyre stays burst and would spoil any case after it.
    const Case cases[] = {{"Untagged", 17.f, false},  // 38 mph
                          {"Player", 20.f, false},
                          {"Trigger", 20.f, false},
                          {"Untagged", 20.f, true}};  // 45 mph
    for (const Case& c : cases) {
        Drive(c.speed);
        wall->Owner().SetTag(c.tag);
        // Called directly, so that the outcome depends on the speed and the tag alone and not on
        // where physics would make the two meet.
        script->OnTriggerBegin(*wall);
        EXPECT_EQ(script->Burst(), c.bursts) << c.tag << " at " << c.speed;
    }
    EXPECT_FALSE(script->TireMesh.Get()->ActiveSelf());
    // The collider remains but has no size, so the wheel no longer holds the car up at that
    // corner.
    EXPECT_EQ(script->TheWheelCollider.Get()->Radius(), 0.f);
    EXPECT_FALSE(script->Owner().ActiveSelf());
    engine::SceneObject* loose = script->popedTire.Get();
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->ActiveInHierarchy());
    EXPECT_LT(glm::distance(loose->GetTransform().Position(), script->PopedTireSpawnPos.Get()->GetTransform().Position()), 1e-4f);
}

TEST_F(TireDamageTest, TheCarGoesBackToThePoolWithItsLooseTyreAndComesBackWhole) {
    // The car issued in SetUp is already in this count. The burst adds the loose tyre, and
    // returning the car takes off both, which leaves one less than at the start.
    const int32_t before = pool->ItemInUseCount;
    Drive(30.f);
    script->OnTriggerBegin(*wall);
    ASSERT_TRUE(script->Burst());
    ASSERT_EQ(pool->ItemInUseCount, before + 1);
    // Fetched before the return, as the script need not keep its reference once the tyre has gone
    // back.
    engine::SceneObject* loose = script->popedTire.Get();
    ASSERT_TRUE(pool->ReturnToPool(car));
    EXPECT_FALSE(loose->ActiveInHierarchy());
    EXPECT_EQ(pool->ItemInUseCount, before - 1);
    // The car is not issued again before these checks, so the mending must happen on the way into
    // the pool.
    EXPECT_FALSE(script->Burst());
    EXPECT_TRUE(script->TireMesh.Get()->ActiveSelf());
    EXPECT_EQ(script->TheWheelCollider.Get()->Radius(), 0.35f);
    EXPECT_TRUE(script->Owner().ActiveSelf());
}

}  // namespace

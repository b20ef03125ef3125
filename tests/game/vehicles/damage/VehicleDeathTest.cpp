// What a vehicle's death leaves: the hub's count of it, the wreck whose wheels fly off and come
// back, the hero thrown out of a car that blows up around him, and the robot form's heal offer
// in place of the repair.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/combat/explosions/Explosion.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/DestroyedCar.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../HeldOffers.h"
#include "../SeatFixture.h"

namespace {

using game::VehicleStatus;

using vehicle_testing::HeldOffers;

class KillCountersTest : public testing_support::WorldTest {};

// The event is due at kill 1 and then at 5, 10 and so on up to 30. Kill 31 logs the limit instead
// and leaves the counter at 30, so the counter stops there and does not run on.
TEST_F(KillCountersTest, EventsAtTheFirstAndEveryFifthKillUpToThirty) {
    auto* hub = world->CreateObject("GameManager").AddComponent<game::GameManager>();
    // Ties together the event's prefix, the call that reports a kill and the hub's own counter, so
    // one loop can check the four kinds by the same rule.
    struct Kind {
        const char* prefix;
        std::function<void()> kill;
        int32_t* counter;
    };
    const Kind kinds[] = {
        {"Total_Vehicle_Destroyed_", [&] { hub->CarExplosedByPlayer(nullptr); }, &hub->carExplosed},
        {"Total_Dino_Destroyed_", [&] { hub->DinoKilledByPlayer(nullptr); }, &hub->dinoKilled},
        {"Total_Shark_Destroyed_", [&] { hub->SharkKilledByPlayer(nullptr); }, &hub->sharkKilled},
        {"Total_NPC_Killed_", [&] { hub->NPCDeathByPlayer(nullptr); }, &hub->npDeath}};
    for (const Kind& kind : kinds) {
        std::vector<int> logged;
        for (int n = 1; n <= 31; ++n) {
            // A new capture for each kill ties a logged event to its number n; a shared one would
            // keep finding the first event again.
            engine::LogCapture log;
            kind.kill();
            if (log.Contains(std::string("Events: ") + kind.prefix)) logged.push_back(n);
            if (n == 31) {
                EXPECT_TRUE(log.Contains("Limit exceeded")) << kind.prefix;
            }
        }
        EXPECT_EQ(logged, (std::vector<int>{1, 5, 10, 15, 20, 25, 30})) << kind.prefix;
        EXPECT_EQ(*kind.counter, 30) << kind.prefix;
    }
}

// The vehicle world with the hub and pooled wrecks and explosions.
class VehicleDeathTest : public vehicle_testing::SeatWorld {
protected:
    // The wreck and the blast are switched-off templates, so they take no part in the world
    // themselves; a death brings in copies of them from the pool. The tests can still add parts to
    // the wreck here, as long as they do so before calling Car.
    void SetUp() override {
        SeatWorld::SetUp();
        hub = world->CreateObject("GameManager").AddComponent<game::GameManager>();
        wreck = &world->CreateObject("Wreck");
        wreck->SetActive(false);
        wreck->AddComponent<engine::Body>()->SetUseGravity(false);
        blast = &world->CreateObject("Blast");
        blast->SetActive(false);
        blast->AddComponent<game::Explosion>();
    }
    // A car whose death leaves the wreck and the blast (their pools made now, the wreck's
    // parts added before).
    game::DrivableVehicle& Car(const glm::vec3& at = glm::vec3(0.f, 0.f, 10.f)) {
        pool->InitPoolingPrefab(wreck, 1);
        pool->InitPoolingPrefab(blast, 1);
        auto& car = Vehicle<game::DrivableVehicle>(at, "Car");
        car.carName = "Sedan";
        // Replacements and health are set after the first frame, so they stand whatever the
        // vehicle does in that frame.
        Frames(1);
        VehicleStatus& s = *car.GetVehicleStatus();
        s.DestroyReplace.object.Reset(wreck);
        s.Explosion.object.Reset(blast);
        // Full health is 100, so the hits of 500 in these tests kill at once, while 85 leaves 15.
        s.Health.Setup(100.f, 100.f);
        return car;
    }
    // A car the player drives in robot form.
    game::DrivableVehicle& RobotFormIn() {
        auto& car = Car();
        // The driving state is written straight into the entry and the hero without the steps of
        // getting in. The hero is not put under the car here; a test that needs him there has to
        // parent him itself.
        entry->LastDrivableVehicle.Reset(&car);
        entry->inVehicle = true;
        hero->IsTransformer = true;
        return car;
    }
    static void Hit(VehicleStatus& s, float damage) {
        // The hit has no owner, so a death it causes cannot be put down to the player through the
        // attacker.
        s.OnHit(game::DamageType::Bullet, nullptr, damage, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
    }
    // A wheel of the wreck: a free body at the side.
    engine::Body& Wheel(const char* name, float x) {
        engine::SceneObject& w = world->CreateObject(name);
        // Parenting with false takes the transform as local to the wreck, so the x given here is
        // the side: negative is left and positive is right.
        w.GetTransform().SetParent(&wreck->GetTransform(), false);
        w.GetTransform().SetLocalPosition(glm::vec3(x, 0.f, 1.f));
        auto* body = w.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        body->SetMass(10.f);
        return *body;
    }

    game::GameManager* hub = nullptr;
    engine::SceneObject* wreck = nullptr;
    engine::SceneObject* blast = nullptr;
};

TEST_F(VehicleDeathTest, EveryDeathIsCountedWhoeverCausedIt) {
    engine::LogCapture log;
    game::GameManager::ShowDebugs = true;
    Hit(*Car().GetVehicleStatus(), 500.f);
    // ShowDebugs is static and would stay on for the tests that run after this one, so it is put
    // back straight after the hit.
    game::GameManager::ShowDebugs = false;
    EXPECT_EQ(hub->carExplosed, 1);
    EXPECT_TRUE(log.Contains("Total_Vehicle_Destroyed_Sedan1"));
    EXPECT_TRUE(log.Contains("Events: Total_Vehicle_Destroyed_1"));
}

TEST_F(VehicleDeathTest, TheWrecksWheelsFlyOffAndComeBackBeforeItGoesBackToThePool) {
    engine::Body& left = Wheel("WheelL", -1.f);
    engine::Body& right = Wheel("WheelR", 1.f);
    auto* destroyed = wreck->AddComponent<game::DestroyedCar>();
    destroyed->LeftWheels.emplace_back(&left);
    destroyed->RightWheels.emplace_back(&right);
    destroyed->WheelPushStrength = 2000.f;
    VehicleStatus& s = *Car().GetVehicleStatus();
    Hit(s, 500.f);
    // This is the copy issued by the pool, not the template. Its wheels are copies as well, so
    // they have to be found through its own startedTranforms; `left` and `right` still belong to
    // the template.
    engine::SceneObject* issued = s.destroyedObject.Get();
    ASSERT_NE(issued, nullptr);
    auto* copy = issued->GetComponent<game::DestroyedCar>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->startedTranforms.size(), 2u);
    // The places are recorded with the left wheels first, so index 0 is the left wheel and index 1
    // the right.
    engine::SceneObject* l = copy->startedTranforms[0].Object.Get();
    engine::SceneObject* r = copy->startedTranforms[1].Object.Get();
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->GetTransform().Parent(), nullptr);
    Frames(30);
    // Speed is measured along the wreck's own right axis, so the check holds even if the wreck has
    // turned: the left wheel must come out negative and the right one positive.
    const glm::vec3 side = issued->GetTransform().Right();
    EXPECT_LT(glm::dot(l->GetComponent<engine::Body>()->Velocity(), side), -0.1f) << "left wheel thrown left";
    EXPECT_GT(glm::dot(r->GetComponent<engine::Body>()->Velocity(), side), 0.1f) << "right wheel thrown right";

    // The time is in seconds and 60 turns it into frames. The 30 frames already run put this past
    // the moment the wreck is due back.
    Frames(int(s.ReplacementDestroyTime * 60.f));
    EXPECT_FALSE(issued->ActiveInHierarchy());
    // A wheel has to be under the wreck again, exactly at its recorded place and without speed, or
    // the next car to die would get a wreck already in pieces.
    for (const auto& place : copy->startedTranforms) {
        const engine::Transform& t = place.Object.Get()->GetTransform();
        EXPECT_EQ(t.Parent(), &issued->GetTransform());
        EXPECT_EQ(t.LocalPosition(), place.LocalPosition);
        EXPECT_EQ(glm::length(place.Object.Get()->GetComponent<engine::Body>()->Velocity()), 0.f);
    }
}

TEST_F(VehicleDeathTest, AWreckTakenBackEarlyTakesItsWheelsAlong) {
    engine::Body& left = Wheel("WheelL", -1.f);
    wreck->AddComponent<game::DestroyedCar>()->LeftWheels.emplace_back(&left);
    VehicleStatus& s = *Car().GetVehicleStatus();
    Hit(s, 500.f);
    engine::SceneObject* issued = s.destroyedObject.Get();
    ASSERT_NE(issued, nullptr);
    auto* copy = issued->GetComponent<game::DestroyedCar>();
    ASSERT_NE(copy, nullptr);
    engine::SceneObject* wheel = copy->startedTranforms.at(0).Object.Get();
    // The wheel must be loose at this point, or finding it under the wreck after the return would
    // prove nothing.
    ASSERT_EQ(wheel->GetTransform().Parent(), nullptr);
    ASSERT_TRUE(pool->ReturnToPool(issued));
    EXPECT_EQ(wheel->GetTransform().Parent(), &issued->GetTransform());
    // The wheel is off because it hangs under the switched-off wreck again; one left loose would
    // stay in the world.
    EXPECT_FALSE(wheel->ActiveInHierarchy());
}

TEST_F(VehicleDeathTest, AHeroStillUnderTheCarWhenItBlowsUpIsThrownOutToItsLeftDead) {
    auto& car = Car();
    hero->Health.Setup(100.f, 100.f);
    hero->GetTransform().SetParent(&car.GetTransform(), false);
    hero->GetTransform().SetLocalPosition(glm::vec3(0.f, 0.5f, 0.f));
    // Both are read before the hit, since the death moves the hero and switches the car off. He
    // should land one unit to the car's left: from (0, 0.5, 10) to (-1, 0.5, 10) when the car is
    // not turned.
    const glm::vec3 before = hero->GetTransform().Position(), left = -car.GetTransform().Right();
    Hit(*car.GetVehicleStatus(), 500.f);
    EXPECT_TRUE(car.GetVehicleStatus()->Dead);
    EXPECT_NE(car.GetVehicleStatus()->destroyedObject.Get(), nullptr);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(hero->Dead);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), before + left), 1e-3f);
    EXPECT_FALSE(car.Owner().ActiveInHierarchy());
}

TEST_F(VehicleDeathTest, InRobotFormThePlayersCarNeitherSmokesNorBurnsAndItsDeathOffersAHealOnce) {
    auto* offers = world->CreateObject("Offers").AddComponent<HeldOffers>();
    auto& car = RobotFormIn();
    VehicleStatus& s = *car.GetVehicleStatus();
    hero->Health.Setup(100.f, 100.f);
    hero->GetTransform().SetParent(&car.GetTransform(), false);

    // 85 of 100 leaves 15, a share that would count as critical smoke outside robot form, yet
    // nothing burns and no offer is made.
    Hit(s, 85.f);
    EXPECT_EQ(offers->offers, 0) << "no repair offer in robot form";
    EXPECT_FALSE(s.burned);
    EXPECT_FLOAT_EQ(s.Health.Current, 15.f);

    // 20 is more than the 15 left, so this hit would be the death; the heal is offered in its
    // place and the car stays in the world until the answer comes.
    Hit(s, 20.f);
    EXPECT_EQ(offers->offers, 1);
    EXPECT_EQ(offers->asked, game::HelpfullAdsType::Heal);
    Hit(s, 20.f);
    EXPECT_EQ(offers->offers, 1) << "asked once while the answer waits";
    EXPECT_TRUE(car.Owner().ActiveInHierarchy());

    // Declined: the car explodes with him.
    auto answer = std::move(offers->pending);
    // The answer was moved out of the offer object first, so anything the call does to `pending`
    // cannot touch the function while it runs.
    answer(false);
    // Either sign will do, because a car that goes back to a pool is reset and no longer reads as
    // dead.
    EXPECT_TRUE(s.Dead || !car.Owner().ActiveInHierarchy());
    EXPECT_NE(s.destroyedObject.Get(), nullptr);
    // Three hits and a refusal still make one death in the count.
    EXPECT_EQ(hub->carExplosed, 1);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(hero->Dead);
}

TEST_F(VehicleDeathTest, InRobotFormAnAcceptedHealLeavesTheCarInPlay) {
    auto* offers = world->CreateObject("Offers").AddComponent<HeldOffers>();
    auto& car = RobotFormIn();
    VehicleStatus& s = *car.GetVehicleStatus();
    // 150 is beyond the full 100, so a single hit leads straight to the offer, with no smaller hit
    // before it.
    Hit(s, 150.f);
    ASSERT_TRUE(offers->pending);
    auto answer = std::move(offers->pending);
    answer(true);
    EXPECT_TRUE(car.Owner().ActiveInHierarchy());
    // After a yes there must be no trace of a death: no wreck issued and nothing added to the
    // hub's count.
    EXPECT_EQ(s.destroyedObject.Get(), nullptr);
    EXPECT_EQ(hub->carExplosed, 0);
}

}  // namespace

/*
 * Tests the whole ride of the hero: choosing a vehicle, the entry gate, the walk to the door, the
 * seating, the exits, death in the seat and the vehicle unlocked by a reward. Most tests call the
 * entry manager or the hero directly, then run frames of a fixed length and compare the state of
 * hero, vehicle and manager. Delays are pinned from both sides, with one check shortly before the
 * due time and one shortly after. Helpers in the derived fixtures bring the hero into the seat or
 * onto the walk, and tests with several rows undo the state of a row before the next one starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "game/services/RewardedVideoCheck.h"
#include "engine/ui/Canvas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/player/PlayerDieManager.h"
#include "game/runtime/sound/BackgroundMusic.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "SeatFixture.h"

using namespace game;
using vehicle_testing::SeatWorld;

namespace {

class VehicleEntryTest : public SeatWorld {};

// --- choosing the vehicle -------------------------------------------------------------------

TEST_F(VehicleEntryTest, TheLastCandidateNoFartherThanTheFirstIsChosen) {
    // The rows fix two rules. A candidate at 6.0 is out of range and leaves the list, while 5.9
    // stays; so 3 then 7 keeps one candidate. Among those in range the nearer wins in either
    // order, and the loser remains listed, hence two left for 5 then 3.
    struct Case {
        const char* what;
        std::vector<float> distances;  // in list order, ahead of the hero
        int chosen;                    // index, -1 = none
        bool getInShown;
        size_t candidatesLeft;
    };
    const Case cases[] = {
        {"5 then 3", {5.f, 3.f}, 1, true, 2},
        {"3 then 5", {3.f, 5.f}, 0, true, 2},
        {"one at 6.0", {6.f}, -1, false, 0},
        {"one at 5.9", {5.9f}, 0, true, 1},
        {"3 then 7", {3.f, 7.f}, 0, true, 1},
    };
    for (const Case& c : cases) {
        // The rows share one manager, so the former choice, the candidates and the button are
        // cleared before each.
        entry->LastDrivableVehicle.Reset();
        entry->ClearNearestVehicle();
        getIn->Owner().SetActive(false);
        std::vector<DrivableVehicle*> vehicles;
        for (float d : c.distances) {
            // The pointer difference is the row's index, which gives each row its own lane 40
            // apart: the third row stands at x = 80. Cars of earlier rows are thus far outside the
            // range of 6.
            auto& v = Vehicle<DrivableCar>(glm::vec3(40.f * float(&c - cases), 0.f, d));
            vehicles.push_back(&v);
            // Offered twice on purpose; a count of two left for two cars shows that the second
            // offer added nothing.
            entry->NewNearestVehicle(&v);
            entry->NewNearestVehicle(&v);  // no duplicates
        }
        // No frames run in this test, so the sensor plays no part and the choice rests on the
        // positions set here.
        hero->GetTransform().SetPosition(glm::vec3(40.f * float(&c - cases), 0.f, 0.f));
        entry->ChooseVehicle();
        EXPECT_EQ(entry->LastDrivableVehicle.Get(), c.chosen < 0 ? nullptr : vehicles[size_t(c.chosen)]) << c.what;
        EXPECT_EQ(getIn->Owner().ActiveSelf(), c.getInShown) << c.what;
        EXPECT_EQ(entry->nearestVehicles.size(), c.candidatesLeft) << c.what;
    }
}

TEST_F(VehicleEntryTest, TheSensorOffersVehiclesOrMakesThemObstaclesDuringAWalk) {
    // At 2 ahead the car is within the sensor's radius of 4, and it stays there for the whole
    // test.
    auto& car = Vehicle<DrivableCar>(glm::vec3(0.f, 0.f, 2.f));
    Frames(3, 0.02f);
    EXPECT_EQ(entry->nearestVehicles.size(), 1u);
    entry->ClearNearestVehicle();
    // With the walk flag up the same contact no longer makes a candidate: the car gets an obstacle
    // instead, which lasts until RemoveObstacles.
    hero->MoveToCar = true;
    Frames(2, 0.02f);
    EXPECT_TRUE(entry->nearestVehicles.empty());
    EXPECT_NE(car.obstacle.Get(), nullptr);
    entry->RemoveObstacles();
    EXPECT_EQ(car.obstacle.Get(), nullptr);
}

// --- the entry gate ------------------------------------------------------------------------------

TEST_F(VehicleEntryTest, AnEntryInTheAirIsRefusedWithTheEightLines) {
    auto& car = ChosenVehicle();
    // The one condition that is spoilt here; the other gate conditions keep the values that allow
    // an entry.
    locomotion->AnimOnGround = false;
    // Capture begins after the car is made, so messages from building it cannot get into the exact
    // list below.
    engine::LogCapture log;
    entry->GetIntoVehicle();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // The first line tells that the car needs no reward, and the eight conditions follow. Names
    // with a leading exclamation mark print the negated value, so True after AnimOnGround is what
    // blocks the entry, while False after IsAbleToEnter means the car can be entered. The whole
    // list is compared, so order, wording and any extra line matter.
    const std::vector<std::string> expected = {
        "Non Rewarded vehicle",
        "LastDrivableVehicle Vehicle",
        "animationController.tweakStart False",
        "inVehicle False",
        "MovePlayerToVehicle False",
        "!LastDrivableVehicle.IsAbleToEnter() False",
        "SuperKick.isInKickState False",
        "!animationController.AnimOnGround True",
        "!Player.isActiveAndEnabled False",
    };
    EXPECT_EQ(lines, expected);
    // A refusal must leave no trace: no walk, no seat and no obstacle on the car.
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_EQ(car.obstacle.Get(), nullptr);
}

TEST_F(VehicleEntryTest, AFreeDoorStartsTheWalkAndABlockedOneSeatsAtOnce) {
    auto& car = ChosenVehicle();
    // With nothing in front of the door the call only begins the walk: it sets the first entry
    // point as the goal, the alignment time to 1 and an obstacle on the car.
    entry->GetIntoVehicle();
    EXPECT_TRUE(hero->MoveToCar);
    EXPECT_EQ(hero->CarToMove.Get(), car.VehiclePoints.EnterFromPositions[0].Get());
    EXPECT_FLOAT_EQ(entry->tweakTimeOut, 1.f);
    EXPECT_NE(car.obstacle.Get(), nullptr);

    // Ends the first walk by hand, so that the second entry starts from a hero who is not walking.
    hero->MoveToCar = false;
    auto& blocked = ChosenVehicle(glm::vec3(30.f, 0.f, 3.f));
    engine::SceneObject& wall = world->CreateObject("Wall");
    // The wall is 0.5 thick, so it fills x from 28.25 to 28.75, on the left of the car at x = 30.
    wall.GetTransform().SetPosition(glm::vec3(28.5f, 1.f, 3.f));
    wall.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f, 4.f, 4.f));
    // Bit 0 selects layer 0. The wall keeps the layer it was created with, and the door check must
    // have that layer in its mask to notice it.
    hero->BlockedLayerMask = 1u << 0;
    // No frame runs between placing the wall and the entry, so the physics world has to be given
    // the new transforms before it is queried.
    engine::PhysicsWorld::Of(*world)->SyncTransforms();
    entry->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_TRUE(entry->inVehicle);
    EXPECT_EQ(blocked.controller.Get() != nullptr, true);
    // The hero hangs on the vehicle when the call returns, with no frames in between.
    EXPECT_EQ(hero->GetTransform().Parent(), &blocked.GetTransform());
}

// --- seating --------------------------------------------------------------------------------------

TEST_F(VehicleEntryTest, SeatingBindsTheVehicleTheProxyAndDefersTheGetOutButton) {
    auto& car = ChosenVehicle();
    // This is the seating step itself, called without the gate and the walk.
    entry->InteractionWithVehicle();
    ASSERT_TRUE(entry->inVehicle);
    EXPECT_TRUE(entry->MovePlayerToVehicle);
    EXPECT_NE(car.controller.Get(), nullptr);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::Player);
    // Car and hero must hold the very same proxy, since hits on it are passed on and the hero is
    // the one who gives it back.
    DriverStatus* proxy = car.CurrentDriver.Get();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy, hero->InitiatedDriverStatus.Get());
    EXPECT_EQ(proxy->GetTransform().LocalPosition(), glm::vec3(0.f, 1.f, 0.2f));
    EXPECT_TRUE(proxy->IsPlayer());
    EXPECT_TRUE(hero->IsSeated());
    EXPECT_EQ(players->PlayerAsTarget(), proxy) << "enemies aim at the seat";
    // While seated the hero's own component is off and his body is kinematic, so neither moves him
    // apart from the car.
    EXPECT_FALSE(hero->Enabled());
    EXPECT_TRUE(hero->rigidbody->IsKinematic());
    EXPECT_NE(entry->DriverHips(), nullptr) << "the hero's seat rig of the model data";
    // The get-out button must still be hidden at 60 x 0.05 = 3 s and visible at 110 x 0.05 = 5.5
    // s, which puts its delay between the two.
    Frames(60, 0.05f);  // 3 s
    EXPECT_FALSE(getOut->Owner().ActiveSelf());
    Frames(50, 0.05f);  // 5.5 s
    EXPECT_TRUE(getOut->Owner().ActiveSelf());
    EXPECT_FALSE(entry->MovePlayerToVehicle) << "the hero reached the door point";
}

TEST_F(VehicleEntryTest, WithTheControllersPoolAtItsMaximumTheHeroStaysOnFoot) {
    auto& car = ChosenVehicle();
    // Takes 100 controllers and gives none back, which uses up the pool's maximum for this
    // template, so the seating below asks for one too many.
    for (int i = 0; i < 100; ++i) ASSERT_NE(pool->GetFromPool(&ControllerTemplate()), nullptr);
    engine::LogCapture log;
    entry->InteractionWithVehicle();
    EXPECT_TRUE(log.Contains("has no driving controller: the hero stays on foot"));
    // Seating is all or nothing: without a controller the car keeps no driver and no player
    // faction, and the hero stays enabled, unparented and free.
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_FALSE(entry->MovePlayerToVehicle);
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(hero->Enabled());
    EXPECT_FALSE(hero->IsSeated());
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::NoneFaction);
}

TEST_F(VehicleEntryTest, HitsOnTheProxyReachTheHeroAndTheVehicleUntilItIsReturned) {
    // Sums the damage the car is told of through its driver, so that a later hit on the proxy can
    // be noticed.
    struct CountingCar : public DrivableCar {
        float received = 0.f;
        void OnDriverStatusDamageEvent(float damage, HitEntity*) override { received += damage; }
    };
    auto& car = ChosenVehicle<CountingCar>();
    entry->InteractionWithVehicle();
    DriverStatus* proxy = car.CurrentDriver.Get();
    ASSERT_NE(proxy, nullptr);
    // A hit of 10 on the proxy is taken from the hero's health, which goes from 100 to 90.
    proxy->OnHit(DamageType::Bullet, nullptr, 10.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 90.f);
    hero->ProceedDriverStatus(&car, false, 0.f);
    EXPECT_EQ(hero->initiatedDriverStatusGO.Get(), nullptr);
    // Read after the proxy has been returned. The object lives on in the pool, so the old pointer
    // can still be hit, and the sum has to stay as it is here.
    const float before = car.received;
    proxy->OnHit(DamageType::Bullet, nullptr, 10.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(car.received, before) << "a returned proxy relays nothing";
}

TEST_F(VehicleEntryTest, GettingOutCancelsTheProxysDelayedWakeUp) {
    auto& moto = ChosenVehicle<DrivableMotorcycle>();
    // The last argument delays the wake-up: the proxy is handed out at once but stays inactive for
    // 2 s.
    hero->ProceedDriverStatus(&moto, true, 2.f);
    engine::SceneObject* proxy = hero->initiatedDriverStatusGO.Get();
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->ActiveSelf());
    // One second in, the wake-up is still pending when the proxy is given back. The 2 s that
    // follow carry the clock to 3 s, past the moment it would have fired.
    Frames(10, 0.1f);
    hero->ProceedDriverStatus(&moto, false, 0.f);
    Frames(20, 0.1f);
    EXPECT_FALSE(proxy->ActiveSelf()) << "the proxy stays in the pool";
}

// The hero's body is handed back 4 s after it was held, or at once when the entry manager goes
// off meanwhile (its delayed call is dropped with it).
TEST_F(VehicleEntryTest, TheHerosBodyIsHandedBackWhenTheEntryManagerGoesOffMeanwhile) {
    engine::SceneObject& bodyObject = world->CreateObject("HeroBody");
    auto* body = bodyObject.AddComponent<engine::Body>();
    body->SetIsKinematic(true);
    engine::SceneObject& sensor = world->CreateObject("HeroSensor");
    sensor.SetActive(false);
    // A separate body and sensor take the place of the hero's, so that nothing else in the scene
    // changes the two states under test.
    entry->rb.Reset(body);
    entry->sensor.Reset(&sensor);
    entry->HandlePlayerRgidbody();
    // One second is well short of the 4 s, so the body must still be held here.
    Frames(10, 0.1f);
    EXPECT_TRUE(body->IsKinematic());
    // Switching the manager off drops its delayed call, so the release has to happen during the
    // switch itself; no frame runs before the checks.
    entry->Owner().SetActive(false);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(sensor.ActiveSelf());
    entry->Owner().SetActive(true);
}

// --- exits -----------------------------------------------------------------------------------------

class VehicleExitTest : public SeatWorld {
protected:
    // Seats the hero in the vehicle and lets the seating finish.
    template <class T>
    T& Seated(float speed) {
        // EXPECT is used in this helper because the ASSERT macros return without a value and do
        // not compile in a function that returns a reference.
        T& vehicle = ChosenVehicle<T>();
        entry->InteractionWithVehicle();
        EXPECT_TRUE(entry->inVehicle);
        // These two flags otherwise need many frames to drop. Clearing them by hand lets a test
        // ask for the exit in the same frame.
        entry->MovePlayerToVehicle = false;
        locomotion->tweakStart = false;
        // The speed is set last and no frame follows, so the exit sees exactly the number the test
        // passed, even right at a threshold.
        vehicle.MainRigidbody()->SetVelocity(glm::vec3(0.f, 0.f, speed));
        return vehicle;
    }
    // Compares world positions, so the point moves along with a rolling vehicle; the tests ask
    // right after the first frame of the exit.
    bool AtJumpOutPoint(DrivableVehicle& vehicle) const {
        return glm::distance(hero->GetTransform().Position(), vehicle.VehiclePoints.JumpOutPosition->Position()) < 1e-3f;
    }
};

TEST_F(VehicleExitTest, ACarIsLeftByAJumpFrom15AndByTheDoorBelow) {
    // Exactly 15 already counts as fast. The controller and the proxy are given up within the
    // call, while the move to the jump point shows after one frame.
    auto& fast = Seated<DrivableCar>(15.f);
    engine::LogCapture log;
    entry->GetOutFromVehicle(false);
    EXPECT_TRUE(log.Contains("GetOutTo"));
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_TRUE(entry->outFromCar);
    EXPECT_EQ(fast.controller.Get(), nullptr);
    EXPECT_EQ(hero->initiatedDriverStatusGO.Get(), nullptr);
    Frames(1, 0.02f);
    EXPECT_TRUE(AtJumpOutPoint(fast));
    // With the frame before, 51 x 0.02 = 1.02 s have passed, just short of the 1.05 s jump. Three
    // more frames make 1.08 s, and the ragdoll must be there.
    Frames(50, 0.02f);  // 1.02 s
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr) << "1.05 s of jump";
    Frames(3, 0.02f);
    EXPECT_NE(hero->CurrentRagdoll(), nullptr);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);

    // The ragdoll is removed and the hero's object switched on again, so the second half starts
    // with him whole.
    hero->ClearCurrentRagdoll();
    hero->Owner().SetActive(true);
    // Just below the threshold the hero is put at the door during the call itself, with his body
    // free again.
    auto& slow = Seated<DrivableCar>(14.9f);
    entry->GetOutFromVehicle(false);
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_NEAR(glm::distance(hero->GetTransform().Position(), slow.GetExitPosition(false)), 0.f, 1e-4f)
        << "out at the door";
    EXPECT_FALSE(hero->rigidbody->IsKinematic());
    // 1.2 s is longer than the jump of a fast exit, so a ragdoll that was wrongly scheduled would
    // have shown by now.
    Frames(60, 0.02f);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
}

TEST_F(VehicleExitTest, AMotorcycleThrowsItsRiderFrom7AndIntoARagdollFrom20) {
    struct Case {
        float speed;
        bool jump, ragdoll;
    };
    // Both limits belong to the faster side: 6.9 is a plain exit, 7 throws the rider without a
    // ragdoll, and 20 throws him into one.
    for (const Case& c : {Case{6.9f, false, false}, Case{7.f, true, false}, Case{20.f, true, true}}) {
        auto& moto = Seated<DrivableMotorcycle>(c.speed);
        entry->GetOutFromVehicle(false);
        EXPECT_FALSE(entry->inVehicle) << c.speed;
        Frames(1, 0.02f);
        EXPECT_EQ(AtJumpOutPoint(moto), c.jump) << c.speed;
        if (c.jump) {
            // After a throw the motorcycle's body is left without constraints, so nothing holds it
            // upright.
            EXPECT_EQ(moto.MainRigidbody()->Constraints(), engine::BodyConstraints::None) << c.speed;
        }
        // Sixteen frames of 0.02 make 0.32 s, by which time the ragdoll of the fastest row must
        // exist, far earlier than the 1.05 s of a car jump.
        Frames(15, 0.02f);
        EXPECT_EQ(hero->CurrentRagdoll() != nullptr, c.ragdoll) << c.speed;
        // Brings the hero back for the next row, whether or not this one ended in a ragdoll.
        hero->ClearCurrentRagdoll();
        hero->Owner().SetActive(true);
        Frames(1, 0.02f);
    }
}

TEST_F(VehicleExitTest, AHelicopterInTheAirIsLeftByAJumpThatEndsFacingBack) {
    engine::SceneObject& flightTemplate = world->CreateObject("HeliController");
    flightTemplate.SetActive(false);
    // The flag is set on the template, so that the controller made from it for the seating starts
    // in the air.
    flightTemplate.AddComponent<HelicopterController>()->isGrounded = false;
    auto& heli = ChosenVehicle<DrivableHelicopter>();
    // The template must be in place before the seating takes its controller, which is why Seated,
    // doing both steps in one, is not used here.
    heli.VehicleControllerPrefab.Reset(&flightTemplate);
    entry->InteractionWithVehicle();
    entry->MovePlayerToVehicle = false;
    locomotion->tweakStart = false;
    // Without rotation the hero faces +z, so the turn at the end of the jump reads as a change of
    // sign.
    hero->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    entry->GetOutFromVehicle(false);
    Frames(1, 0.02f);
    EXPECT_TRUE(AtJumpOutPoint(heli));
    // 131 frames give 2.62 s, just before the jump ends at 2.7 s, and the hero still faces
    // forward. Ten more give 2.82 s, after the turn.
    Frames(130, 0.02f);  // 2.62 s
    EXPECT_NEAR(hero->GetTransform().Forward().z, 1.f, 1e-3f) << "2.7 s of jump";
    Frames(10, 0.02f);
    EXPECT_NEAR(hero->GetTransform().Forward().z, -1.f, 1e-3f);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
}

TEST_F(VehicleExitTest, ABlockedDoorPutsTheHeroOutAtTheOffsetThenTellsOfTheExit) {
    auto& car = Seated<DrivableCar>(0.f);
    engine::SceneObject& wall = world->CreateObject("Wall");
    // The car stands at x = 0 and the wall fills x from -1.75 to -1.25 beside it, which shuts the
    // door on the left.
    wall.GetTransform().SetPosition(glm::vec3(-1.5f, 1.f, 3.f));
    wall.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f, 4.f, 4.f));
    hero->BlockedLayerMask = 1u << 0;
    engine::PhysicsWorld::Of(*world)->SyncTransforms();
    std::vector<bool> told;
    // Keeps each announcement, so the comparison below also fails if the exit is told twice or an
    // entry is told as well.
    hero->PlayerGetInOutVehicleEvent.Add([&](bool isIn) { told.push_back(isIn); });
    entry->GetOutFromVehicle(false);
    EXPECT_EQ(told, std::vector<bool>{false});
    // An open door leaves the hero on the car while he steps out. Here he is let go within the
    // call, 2 to the right of the car's centre.
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(hero->GetTransform().Position().x, car.GetTransform().Position().x + 2.f, 1e-4f) << "the right side";
    EXPECT_FALSE(locomotion->IsGettingInOrOut()) << "started and ended at once";
    EXPECT_TRUE(hero->Enabled());
}

// The step-out's end is a delayed call, which its object going off cancels: the hero knocked
// out of his body or the car sent away with him still on it gets his step, collider and
// freedom back, and a seat taken before the end is not left by it.
TEST_F(VehicleExitTest, AnExitCutShortStillEndsAndNeverUnseatsTheNextRide) {
    // Each row cuts the step-out short in one way: the hero's object goes off, the car's object
    // goes off, or another car is entered.
    struct Case {
        const char* what;
        bool heroOff, carOff, reenter;
    };
    for (const Case& c : {Case{"hero off and on", true, false, false}, Case{"car sent away", false, true, false},
                          Case{"another seat at once", false, false, true}}) {
        SCOPED_TRACE(c.what);
        auto& car = Seated<DrivableCar>(0.f);
        entry->GetOutFromVehicle(false);
        // The row means something only if the step-out is still running, so a failure here stops
        // the test.
        ASSERT_TRUE(locomotion->IsGettingInOrOut());
        ASSERT_EQ(hero->GetTransform().Parent(), &car.GetTransform()) << "on the car while he steps out";
        if (c.heroOff) hero->Owner().SetActive(false);
        if (c.carOff) car.Owner().SetActive(false);
        // The second seating happens before any frame, while the end of the first step-out is
        // still due.
        DrivableCar* next = c.reenter ? &Seated<DrivableCar>(0.f) : nullptr;
        // Together with the two frames below this makes 0.24 s, longer than a step-out takes, so
        // the first exit's end would have come by then and must not have unseated the hero.
        Frames(10, 0.02f);
        if (c.heroOff) hero->Owner().SetActive(true);
        Frames(2, 0.02f);
        if (next) {
            EXPECT_TRUE(entry->inVehicle);
            EXPECT_EQ(hero->GetTransform().Parent(), &next->GetTransform());
            EXPECT_FALSE(hero->Enabled()) << "still seated";
            entry->GetOutFromVehicle(false);
            Frames(10, 0.02f);
        }
        // Whatever cut the exit short, the hero ends up the same: active, enabled, with his
        // collider on, no exit under way and no parent.
        EXPECT_TRUE(hero->Owner().ActiveInHierarchy());
        EXPECT_TRUE(hero->Enabled());
        EXPECT_TRUE(hero->collider->Enabled());
        EXPECT_FALSE(locomotion->IsGettingInOrOut());
        EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
        // The car is switched on again and the hero goes back to the origin, where the next row
        // expects him.
        car.Owner().SetActive(true);
        hero->GetTransform().SetPosition(glm::vec3(0.f));
    }
}

TEST_F(VehicleExitTest, AButtonChangeAskedRightAfterAnExitShowsFiveSecondsAfterIt) {
    Seated<DrivableCar>(0.f);
    entry->GetOutFromVehicle(false);
    Frames(50, 0.02f);  // 1 s: the car beside the hero keeps asking for the get-in button
    // The hero walks away: the candidate drops and the buttons are asked to go off.
    hero->GetTransform().SetPosition(glm::vec3(0.f, 0.f, 20.f));
    // The latest request starts the wait anew. Asked at about 1 s, it is due at about 6 s, so the
    // state is still pending at 5.5 s and settled at 6.5 s.
    Frames(225, 0.02f);  // 5.5 s after the exit
    EXPECT_TRUE(entry->outFromCar) << "the first state never showed";
    EXPECT_FALSE(getIn->Owner().ActiveSelf());
    Frames(50, 0.02f);  // 6.5 s
    EXPECT_FALSE(entry->outFromCar);
    EXPECT_FALSE(getIn->Owner().ActiveSelf());
    EXPECT_FALSE(getOut->Owner().ActiveSelf());
}

TEST_F(VehicleExitTest, DrivingSwitchesTheCameraToTheVehicleAndEveryExitBackToDefault) {
    // The cameras must exist before the seating, because that is when the switch to the vehicle
    // mode happens.
    CameraRig();
    auto& car = Seated<DrivableCar>(0.f);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), driving);
    EXPECT_EQ(cameras->CameraTarget.Get(), &car.GetTransform());
    // Reading the last configuration needs at least one on record, so the mode must have been
    // asked for one during the seating.
    EXPECT_EQ(driving->configurations.back(), "Default") << "the controller's configuration";
    entry->GetOutFromVehicle(false);
    // The on-foot mode, its configuration and the hero as target are back when the call returns,
    // without a frame.
    EXPECT_EQ(cameras->GetCurrentCameraMode(), onFoot);
    EXPECT_EQ(onFoot->configurations.back(), "Default");
    EXPECT_EQ(cameras->CameraTarget.Get(), &hero->GetTransform());
}

TEST_F(VehicleExitTest, DyingInACarShowsTheDeadCameraAndThrowsTheBodyOut) {
    CameraRig();
    Seated<DrivableCar>(0.f);
    // Death runs through an exit that gives up the seat and the proxy, yet it must not bring the
    // on-foot camera back as other exits do.
    entry->DieInCar();
    EXPECT_EQ(cameras->GetCurrentCameraMode(), dead) << "the exit keeps the dead camera";
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_EQ(hero->initiatedDriverStatusGO.Get(), nullptr);
    // The car is standing still, which would normally mean the door. After 1.2 s there must be a
    // ragdoll all the same, so death throws the body out at any speed.
    Frames(60, 0.02f);
    EXPECT_NE(hero->CurrentRagdoll(), nullptr);
    entry->DieInCar();  // on foot: nothing
}

TEST_F(VehicleExitTest, DecliningTheReviveInACarIsTheSeatedDeath) {
    CameraRig();
    auto* deaths = world->CreateObject("PlayerDieManager").AddComponent<PlayerDieManager>();
    Seated<DrivableCar>(0.f);
    engine::LogCapture log;
    // False stands for the declined revive. It has to take the path of death in a car, so that
    // event is logged and the one for dying on foot is not.
    hero->OnDieAction(false);
    EXPECT_TRUE(log.Contains("Events: Player_Die_In_Car"));
    EXPECT_FALSE(log.Contains("Events: Player_Died"));
    EXPECT_TRUE(hero->Dead);
    EXPECT_TRUE(deaths->dieInCar);
    EXPECT_TRUE(deaths->deadEventTriggered);
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), dead);
}

TEST_F(VehicleExitTest, TheRadioPlaysFromSeatingToEveryExitInAVehicleWithOne) {
    engine::SceneObject& music = world->CreateObject("Music");
    // The source must not start by itself, so that music does not play before something asks for
    // it.
    music.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    music.AddComponent<BackgroundMusic>();
    auto* radio = world->CreateObject("Radio").AddComponent<RadioManager>();
    RadioManager::RadioStation station;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 100.f;
    // The station is filled before it goes into the radio's list, because the list takes a copy.
    station.AudioClips = {clip};
    radio->Stations = {station};
    struct Case {
        const char* what;
        bool hasRadio;
        bool instant;
    };
    for (const Case& c : {Case{"seated", true, false}, Case{"instant", true, true}, Case{"no radio", false, false}}) {
        SCOPED_TRACE(c.what);
        // Seated is not used, because the radio flag must be set before the hero gets in. Each car
        // has its own model data, so the flag does not carry over to the next row.
        auto& car = ChosenVehicle<DrivableCar>();
        car.VehicleSpecificPrefab->HasRadio = c.hasRadio;
        if (c.instant) entry->InstantEnterVehicle(&car, false);
        else entry->InteractionWithVehicle();
        // Both ways in must start the radio, and a vehicle without one must leave it silent.
        EXPECT_EQ(radio->isPlay, c.hasRadio);
        entry->MovePlayerToVehicle = false;
        locomotion->tweakStart = false;
        if (c.instant) entry->InstantExitVehicle();
        else entry->GetOutFromVehicle(false);
        EXPECT_FALSE(radio->isPlay);
        EXPECT_FALSE(entry->inVehicle);
        // The step-out is ended by hand and the hero taken off the car before it is destroyed,
        // since destroying an object takes its children with it.
        locomotion->ExitAnimEnd();
        hero->GetTransform().SetParent(nullptr, true);
        world->DestroyImmediate(&car.Owner());
    }
}

TEST_F(VehicleExitTest, MissingButtonsAreReportedAndNothingElseHappens) {
    entry->GetOutVehicleButton.Reset();
    engine::LogCapture log;
    // Asks for a change with one of the two buttons gone. The warning is all that may happen: the
    // button that is still there must not be switched alone.
    entry->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GetOutButton or GetInButton is not set"));
    EXPECT_FALSE(getIn->Owner().ActiveSelf());
}

// --- the walk to a vehicle ----------------------------------------------------------------------------

class WalkToVehicleTest : public SeatWorld {
protected:
    // The default of 8 is far enough that the walk does not end at the door at once, and near
    // enough that it is not given up.
    DrivableCar& Walking(const glm::vec3& at = glm::vec3(0.f, 0.f, 8.f)) {
        auto& car = ChosenVehicle(at);
        entry->GetIntoVehicle();
        EXPECT_TRUE(hero->MoveToCar);
        return car;
    }
};

TEST_F(WalkToVehicleTest, AWalkOfTenSecondsEntersAtOnce) {
    auto& car = Walking();
    // A hundredth short of ten seconds, so the time added by the next call reaches the limit.
    hero->MoveToCarTimer = 9.99f;
    hero->MoveToCarFunction(glm::vec2(0.f));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_TRUE(entry->inVehicle);
    // The timer is cleared along with the walk, so the next walk begins with its full ten seconds.
    EXPECT_FLOAT_EQ(hero->MoveToCarTimer, 0.f);
    EXPECT_FALSE(car.AnimateGetInOut) << "the instant entry";
}

TEST_F(WalkToVehicleTest, AMovingVehicleResetsTheTimerAndTheStickCancels) {
    auto& car = Walking();
    car.MainRigidbody()->SetVelocity(glm::vec3(8.f, 0.f, 0.f));
    // Just as close to the limit as in the test before, but a car on the move sets the clock back
    // to 0. The hero keeps walking instead of being seated.
    hero->MoveToCarTimer = 9.99f;
    hero->MoveToCarFunction(glm::vec2(0.f));
    EXPECT_TRUE(hero->MoveToCar);
    EXPECT_FLOAT_EQ(hero->MoveToCarTimer, 0.f);
    EXPECT_NE(car.obstacle.Get(), nullptr);
    // Even a push of 0.01 on the stick cancels the walk, and the obstacle on the car goes with it.
    hero->MoveToCarFunction(glm::vec2(0.01f, 0.f));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_EQ(car.obstacle.Get(), nullptr);
}

TEST_F(WalkToVehicleTest, AVehicleSixteenAwayIsGivenUp) {
    // The walk does start at this distance, as the helper checks; it is the first step that gives
    // it up.
    Walking(glm::vec3(0.f, 0.f, 16.f));
    hero->MoveToCarFunction(glm::vec2(0.f));
    EXPECT_FALSE(hero->MoveToCar);
}

TEST_F(WalkToVehicleTest, ReachingTheDoorSeatsTheHero) {
    auto& car = Walking();
    // Half a unit from the entry point counts as having arrived, so one step is enough to be
    // seated.
    hero->GetTransform().SetPosition(car.VehiclePoints.EnterFromPositions[0]->Position() + glm::vec3(0.5f, 0.f, 0.f));
    hero->MoveToCarFunction(glm::vec2(0.f));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_TRUE(entry->inVehicle);
    // The mark that tells this entry from the one after ten seconds, which leaves the flag false.
    EXPECT_TRUE(car.AnimateGetInOut) << "the animated entry";
}

TEST_F(WalkToVehicleTest, TheSteeringIsSmoothedToAUnitVector) {
    // The height of 5 is dropped and the rest brought to length 1, so steering stays level.
    const glm::vec3 first = hero->SmoothVelocityVector(glm::vec3(0.f, 5.f, 3.f));
    EXPECT_NEAR(glm::length(first), 1.f, 1e-5f);
    EXPECT_NEAR(first.y, 0.f, 1e-6f);
    // With the filter emptied, a zero input has no direction to scale. The result must be plain
    // zero and not a division by zero length.
    hero->velocityFilter.Reset(glm::vec2(0.f));
    EXPECT_EQ(hero->SmoothVelocityVector(glm::vec3(0.f)), glm::vec3(0.f));
}

// --- the rewarded vehicle --------------------------------------------------------------------------------

class RewardedVehicleTest : public SeatWorld {
protected:
    void SetUp() override {
        SeatWorld::SetUp();
        hub = world->CreateObject("Hub").AddComponent<GameManager>();
        // The button is wired as in play: a press leads to the entry. The counter sits in the
        // listener, so calls made directly by a test are not counted.
        getIn->OnClick().AddListener([this] {
            ++clicks;
            entry->GetIntoVehicle();
        });
    }
    // The device data are global to the test program, so they are put back to their defaults
    // before the next test can read them.
    void TearDown() override {
        engine::Device() = engine::DeviceInfo{};
        SeatWorld::TearDown();
    }
    GameManager* hub = nullptr;
    int clicks = 0;
};

TEST_F(RewardedVehicleTest, TheRewardUnlocksTheVehicleAndPressesGetInAgain) {
    // The reward is given with and without a connection; only the logged line differs.
    for (auto reach : {engine::Reachability::ViaLocalNetwork, engine::Reachability::NotReachable}) {
        engine::Device().internetReachability = reach;
        hero->MoveToCar = false;
        clicks = 0;
        // The value of the enumeration picks the lane, so the second round's car stands apart from
        // the first one's.
        auto& car = ChosenVehicle(glm::vec3(40.f * float(reach), 0.f, 3.f));
        hero->GetTransform().SetPosition(glm::vec3(40.f * float(reach), 0.f, 0.f));
        // This component is what makes the car a rewarded one; its flag stays false until the
        // reward is given.
        auto* check = car.Owner().AddComponent<RewardedVideoCheck>();
        engine::LogCapture log;
        // One call runs the full chain without a frame: the reward sets the flag, the button is
        // pressed once, and the entry it calls now finds the car unlocked and starts the walk.
        entry->GetIntoVehicle();
        EXPECT_TRUE(log.Contains("Rewarded vehicle"));
        EXPECT_TRUE(log.Contains(reach == engine::Reachability::NotReachable ? "Internet not avaiable"
                                                                              : "Internet avaiable"));
        EXPECT_TRUE(check->rewardedVideoBool);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(log.Contains("Non Rewarded vehicle"));
        EXPECT_TRUE(hero->MoveToCar) << "the replayed click went on to the walk";
        EXPECT_FALSE(getIn->GetTransform().Child(0)->Owner().ActiveSelf()) << "the badge is hidden";
    }
}

TEST_F(RewardedVehicleTest, WithoutTheHubTheVehicleStaysLocked) {
    world->Destroy(&hub->Owner());
    // Destroy takes effect with the frame, so one has to pass before the hub is really gone.
    Frames(1);
    auto& car = ChosenVehicle();
    auto* check = car.Owner().AddComponent<RewardedVideoCheck>();
    entry->GetIntoVehicle();
    // With no hub to give the reward the flag stays false, and the entry stops before the walk.
    EXPECT_FALSE(check->rewardedVideoBool);
    EXPECT_FALSE(hero->MoveToCar);
}

// --- the seat and the driver pose ---------------------------------------------------------------------------

TEST_F(VehicleEntryTest, TheBodyIsBentIntoTheDriverPoseBoneByBoneByName) {
    engine::SceneObject& driverRoot = world->CreateObject("DriverRoot");
    engine::SceneObject& heroRoot = world->CreateObject("HeroRoot");
    // Both skeletons use the same bone names at different heights, so bones can be paired by name
    // and a move can be measured.
    Skeleton(driverRoot, glm::vec3(0.f, 1.f, 0.f));
    Skeleton(heroRoot, glm::vec3(0.f, 0.5f, 0.f));
    engine::SceneObject& extra = world->CreateObject("Prop");
    // A child of the hero's hips with no counterpart in the driver rig.
    extra.GetTransform().SetParent(heroRoot.GetTransform().FindChild("metarig/mixamorig:Hips"), false);
    engine::Transform* sample = driverRoot.GetTransform().FindChild("metarig/mixamorig:Hips");
    engine::Transform* body = heroRoot.GetTransform().FindChild("metarig/mixamorig:Hips");
    const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
    // Only the spine of the sample is turned, so a matching turn in the hero's spine must have
    // come from there.
    sample->FindChild("Spine")->SetRotation(turned);

    entry->MoveCharacterToSitPosition(body, sample, 0.5f);
    // The hips change parent already at the first partial step, and from then on they move within
    // the driver's rig.
    EXPECT_EQ(body->Parent(), sample->Parent());
    EXPECT_NEAR(body->Position().y, 1.5f, 1e-4f) << "halfway from 1 to 2";
    entry->MoveCharacterToSitPosition(body, sample, 1.f);
    EXPECT_NEAR(glm::distance(body->Position(), sample->Position()), 0.f, 1e-5f);

    entry->TweakingSkeleton(body, sample, 1.f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(body->FindChild("Spine")->Rotation(), turned), 1.f, 1e-5f);
    EXPECT_EQ(extra.GetTransform().Rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "no namesake, untouched";
}

TEST_F(VehicleEntryTest, BoneAlignmentRunsItsTimeOutThenTheHeroSits) {
    ChosenVehicle();
    entry->InteractionWithVehicle();
    // One second is the same time a free door sets; fixing it here makes the frame counts below
    // exact.
    entry->tweakTimeOut = 1.f;
    locomotion->StartTweak();
    // After 0.9 s of the one second the alignment is still running. The animator is off meanwhile,
    // so it does not write over the bones being bent.
    Frames(45, 0.02f);
    EXPECT_TRUE(locomotion->tweakStart);
    EXPECT_FALSE(locomotion->MainAnimator->Enabled());
    EXPECT_EQ(entry->CharacterHips()->Parent(), entry->DriverHips()->Parent()) << "the hips sit in the seat rig";
    // A total of 1.3 s is past the limit: the alignment has stopped, the hero sits, and the timer
    // is back at 0 for the next ride.
    Frames(20, 0.02f);
    EXPECT_FALSE(locomotion->tweakStart);
    EXPECT_TRUE(entry->sitInVehicle);
    EXPECT_FLOAT_EQ(entry->tweakTimer, 0.f);
    // Getting out must not be possible while the hero is still being moved to the vehicle.
    EXPECT_FALSE(entry->IsPossibleGetOut() && entry->MovePlayerToVehicle);
}

}  // namespace

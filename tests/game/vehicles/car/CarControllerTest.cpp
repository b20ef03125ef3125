/*
 * Drives cars through a simulated world with pedal and steering input, then reads back the wheels,
 * the controller, the door models and the object pool. Most tests make a car with Car(), seat the
 * hero with Drive, after which Controller(car) yields the controller, and then advance time in
 * steps of 0.02 s. GetOut clears the car's controller at once, but on a car with a door animation
 * the controller object itself is released only about 3 s later, and several tests act inside that
 * gap. The pool's ItemInUseCount serves as the leak check: it is read before the action and must
 * return to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "engine/platform/LogCapture.h"
#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "../CarFixture.h"

using namespace game;
using vehicle_testing::CarWorld;

namespace {

class CarControllerTest : public CarWorld {
protected:
    // Forward speed in km/h.
    static float Kmh(DrivableVehicle& car) { return car.Speed(); }
};

TEST_F(CarControllerTest, ThePedalDrivesTheCarUpTheGearsAndTheReversedPedalBrakesIt) {
    auto& car = Car();
    Steps(50);  // settle on the springs
    car.Drive(&Hero());
    CarController& controller = *Controller(car);
    ASSERT_TRUE(controller.IsInitialized);
    // These two values belong to a top speed of 100: a gear spans 14 km/h, and the pause between
    // shifts is 100 / (14 x 6) = 1.19 s.
    EXPECT_NEAR(controller.speedToNextGear, 14.f, 1e-4f);
    EXPECT_NEAR(controller.shiftGearTimeOut, 1.19f, 0.005f);
    Pedal(1.f);
    Steps(250);  // 5 s
    const float fast = Kmh(car);
    EXPECT_GT(fast, 40.f);
    EXPECT_GE(controller.currGear, 2);
    EXPECT_FALSE(controller.isBraking);
    EXPECT_NEAR(car.GetTransform().Position().x, 0.f, 0.5f) << "straight ahead";
    EXPECT_FALSE(controller.carSpecific->Taillights[0]->ActiveSelf());
    Pedal(-1.f);
    // One step is enough, because braking is decided from the throttle's sign against the current
    // speed and is not built up over time.
    Steps(1);
    EXPECT_TRUE(controller.isBraking);
    EXPECT_TRUE(controller.carSpecific->Taillights[0]->ActiveSelf()) << "the brake lights";
    EXPECT_FLOAT_EQ(wheels[0]->BrakeTorque(), 800000.f);
    EXPECT_FLOAT_EQ(wheels[0]->MotorTorque(), 0.f);
    // The loop gives up at 500 steps, so a car that never stops fails the check below instead of
    // hanging the run. The limit of 300 steps is 6 s at 0.02 s each.
    int steps = 0;
    while (Kmh(car) >= 1.f && steps < 500) Steps(1), ++steps;
    EXPECT_LT(steps, 300) << "stopped within 6 s from " << fast << " km/h";
}

TEST_F(CarControllerTest, NoPushAtTheTopSpeedAndTheSteeringTurnsTheFrontWheelsAndTheCar) {
    auto& car = Car();
    // Set before Drive, so the controller never runs with another limit.
    car.MaxSpeed = 30.f;
    Steps(50);
    car.Drive(&Hero());
    Pedal(1.f);
    // 12 s of full throttle, long enough to settle at the limit. The band of 25 to 32 leaves room
    // for a small overshoot above 30 and for losses below it.
    Steps(600);
    EXPECT_LT(Kmh(car), 32.f);
    EXPECT_GT(Kmh(car), 25.f);
    Steer(1.f);
    // A single frame must bring the full 30 degrees, so the steering is not eased in. Wheels 0 and
    // 1 are the front pair; wheel 2 must stay straight.
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(wheels[0]->SteerAngle(), 30.f);
    EXPECT_FLOAT_EQ(wheels[1]->SteerAngle(), 30.f);
    EXPECT_FLOAT_EQ(wheels[2]->SteerAngle(), 0.f);
    const float yaw = car.GetTransform().EulerAngles().y;
    Steps(100);
    // Adding 360 before the remainder keeps the difference between 0 and 360 when the heading
    // wraps: from 350 to 15 it gives 25, not -335.
    EXPECT_GT(std::fmod(car.GetTransform().EulerAngles().y - yaw + 360.f, 360.f), 20.f) << "turned right";
}

TEST_F(CarControllerTest, AnOverturnedCarIsSetUprightAfterThreeSecondsOnItsSide) {
    auto& car = Car(glm::vec3(0.f, 1.2f, 0.f));
    // Rolled by 90 degrees to lie on its side, with a heading of 40 so that the end of the test
    // can tell whether righting the car keeps its direction.
    car.GetTransform().SetEulerAngles(glm::vec3(0.f, 40.f, 90.f));
    Steps(50);  // 1 s on its side
    // Some time must have been counted already, or the zero checked below would prove nothing.
    ASSERT_GT(car.resetTime, 0.5f);
    // Back on its wheels for a moment (held by code): the time starts again.
    car.MainRigidbody()->SetIsKinematic(true);
    Steps(1);
    EXPECT_FLOAT_EQ(car.resetTime, 0.f);
    car.MainRigidbody()->SetIsKinematic(false);
    // Together with the 30 steps further down this makes 3.1 s, just past the limit of three. Had
    // the first second still counted, the car would already have been righted at the check between
    // them.
    Steps(125);  // 2.5 s
    const float before = car.GetTransform().Position().y;
    EXPECT_NEAR(std::fmod(car.GetTransform().EulerAngles().z + 360.f, 360.f), 90.f, 15.f) << "still on its side";
    Steps(30);
    const glm::vec3 euler = car.GetTransform().EulerAngles();
    // A nearly upright car may read 0.5 or 359.5 degrees; taking the smaller of the angle and its
    // complement gives 0.5 for both.
    EXPECT_NEAR(std::min(euler.z, 360.f - euler.z), 0.f, 1.f);
    EXPECT_NEAR(euler.y, 40.f, 1.f) << "its heading kept";
    EXPECT_GT(car.GetTransform().Position().y, before + 1.f) << "lifted";
}

// An achievement that counts exits.
class ExitsHeard : public Achievement {
public:
    int exits = 0;
    void GetOutVehicleEvent(DrivableVehicle*) override { ++exits; }
};

TEST_F(CarControllerTest, WithADoorAnimationTheControllerLetsGoWhenTheDoorHasShut) {
    auto* heard = world->CreateObject("Heard").AddComponent<ExitsHeard>();
    // Entered in the manager's list by hand, so that exit events reach the counter.
    GameEventManager::Instance().activeAchievements.emplace_back(heard);
    auto& car = Car(glm::vec3(0.f), true);
    Steps(10);
    // Read before Drive, so the balance also covers what Drive takes from the pool.
    const int32_t inUse = pool->ItemInUseCount;
    car.Drive(&Hero());
    // The pointer is kept from before GetOut, because the car drops its own reference there while
    // the object lives on until the door has shut.
    CarController* controller = Controller(car);
    ASSERT_NE(controller, nullptr);
    car.GetOut();
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_TRUE(controller->Owner().ActiveSelf()) << "still under the car while the door shuts";
    EXPECT_EQ(heard->exits, 0);
    // 2.8 s here and 0.3 s more below put the release between 2.8 and 3.1 s. The exit is announced
    // with that release, not when GetOut is called.
    Frames(140, 0.02f);  // 2.8 s
    EXPECT_EQ(heard->exits, 0);
    Frames(15, 0.02f);
    EXPECT_EQ(heard->exits, 1);
    EXPECT_FALSE(controller->Owner().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(pool->ItemInUseCount, inUse);

    // The car switched off while the door shuts: the release ends then, nothing stays out.
    car.Drive(&Hero());
    controller = Controller(car);
    car.GetOut();
    // No time is stepped before the two checks, so switching the car off has to finish the release
    // and announce the exit within this call.
    car.Owner().SetActive(false);
    EXPECT_EQ(heard->exits, 2);
    EXPECT_EQ(pool->ItemInUseCount, inUse);
}

TEST_F(CarControllerTest, TenDrivesLeaveThePoolAsItWas) {
    auto& car = Car(glm::vec3(0.f), true);
    Steps(10);
    const int32_t inUse = pool->ItemInUseCount;
    // Repetition makes a small leak visible: one object lost per drive would leave the count ten
    // too high.
    for (int i = 0; i < 10; ++i) {
        car.Drive(&Hero());
        Pedal(1.f);
        Steps(20);
        Pedal(0.f);
        car.GetOut();
        // 3.2 s, longer than the door takes to shut, so each drive starts after the previous
        // controller has gone back.
        Steps(160);
    }
    EXPECT_EQ(pool->ItemInUseCount, inUse);
}

TEST_F(CarControllerTest, AStatTheTableLacksDrivesWithAFactorOfOneLoggedOnce) {
    // Opened before the car is made, so that messages from its setup are captured too.
    engine::LogCapture log;
    auto& car = Car();
    car.Drive(&Hero());
    // With a factor of one the top speed is the plain 100 forwards, and half of it, 50, in
    // reverse.
    EXPECT_FLOAT_EQ(Controller(car)->CalcMaxSpeed(false), 100.f);
    EXPECT_FLOAT_EQ(Controller(car)->CalcMaxSpeed(true), 50.f);
    Pedal(1.f);
    Steps(20);
    EXPECT_GT(Kmh(car), 1.f);
    size_t count = 0;
    for (const engine::LogLine& line : log.Lines()) count += line.text.find("DrivingMaxSpeed has no value") != std::string::npos;
    // At most one, not exactly one: the message comes once for the whole run, so an earlier test
    // may already have used it up.
    EXPECT_LE(count, 1u) << "once for the whole game, not each step";
}

TEST_F(CarControllerTest, NobodyGetsOutOfACarWithNoWheelOnTheGround) {
    auto& car = Car(glm::vec3(0.f, 30.f, 0.f));
    car.Drive(&Hero());
    // Two steps are 0.04 s, in which a falling car drops about a centimetre, so from a height of
    // 30 no wheel can have reached the ground.
    Steps(2);
    EXPECT_FALSE(Controller(car)->EnabledToExit());
    EXPECT_FALSE(car.OnGround);
}

}  // namespace

namespace {

TEST_F(CarControllerTest, ACarLeftAfterAPushKeepsNoTorqueAndComesToRest) {
    auto& car = Car();
    Steps(50);
    car.Drive(&Hero());
    Pedal(-1.f);  // reverse from standstill: the wheels are given a backward torque
    Steps(5);
    // The wheels must carry torque at this point, or finding none after GetOut would say nothing.
    ASSERT_LT(wheels[0]->MotorTorque(), 0.f);
    // He gets out with the pedal still pressed, and no step runs before the wheels are read.
    // GetOut itself must therefore clear the torque and set the holding brake of 100, whatever the
    // input says.
    car.GetOut();
    Pedal(0.f);
    for (engine::WheelCollider* wheel : wheels) {
        EXPECT_FLOAT_EQ(wheel->MotorTorque(), 0.f);
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 100.f);
    }
    Steps(150);
    EXPECT_LT(glm::length(car.MainRigidbody()->Velocity()), 0.2f);
}

TEST_F(CarControllerTest, AScrapeAlongTheBodyThrowsScratchesAndAKnockDoesNot) {
    auto& car = Car();
    engine::SceneObject& scratch = world->CreateObject("Scratch");
    // Kept inactive, since it only serves as the template from which the pool issues copies.
    scratch.SetActive(false);
    car.Drive(&Hero());
    CarController& controller = *Controller(car);
    controller.ScratchParticles.Reset(&scratch);
    engine::ContactPoint contact;
    contact.point = glm::vec3(1.f, 0.5f, 0.f);
    contact.normal = glm::vec3(1.f, 0.f, 0.f);
    engine::Collision c;
    // The span only points at the local contact and copies nothing, so the contact has to outlive
    // the collision.
    c.contacts = std::span<const engine::ContactPoint>(&contact, 1);
    const int32_t before = pool->ItemInUseCount;
    // The whole velocity lies along the contact normal, leaving no sliding part, so nothing is
    // taken from the pool.
    c.relativeVelocity = glm::vec3(10.f, 0.f, 0.f);  // straight into the side
    controller.Particles(c);
    EXPECT_EQ(pool->ItemInUseCount, before);
    // Only 0.5 lies along the normal and 10 across it, which makes this a scrape.
    c.relativeVelocity = glm::vec3(0.5f, 0.f, 10.f);  // along it
    controller.Particles(c);
    EXPECT_EQ(pool->ItemInUseCount, before + 1);
    // 1.1 s, just past the second after which the particles go back.
    Steps(55);
    EXPECT_EQ(pool->ItemInUseCount, before) << "back after 1 s";
}

TEST_F(CarControllerTest, TheDoorModelLocksTheEntryForHalfItsTimeAndGoesBack) {
    auto& car = Car(glm::vec3(0.f), true);
    // The low-detail body, which must be hidden while the door model is out and shown again
    // afterwards.
    engine::SceneObject& simple = world->CreateObject("Simple");
    car.SimpleModel.Reset(&simple);
    engine::LogCapture log;
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    VehicleSpecific* shown = car.vehicleSpecific.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform().Parent(), &car.GetTransform());
    EXPECT_TRUE(car.whileDoorOpenLock);
    EXPECT_FALSE(car.IsAbleToEnter());
    EXPECT_FALSE(simple.ActiveSelf());
    car.OpenVehicleDoor(VehicleDoor::RightDoor, true);
    EXPECT_EQ(car.vehicleSpecific.Get(), shown) << "one door model at a time";
    // Half of the 3 s is 1.5 s, so at 1.6 s the lock is gone while the door model is still shown.
    // The next 80 steps reach 3.2 s, past the end.
    Steps(80);  // 1.6 s of 3
    EXPECT_FALSE(car.whileDoorOpenLock);
    EXPECT_TRUE(car.IsAbleToEnter());
    EXPECT_NE(car.vehicleSpecific.Get(), nullptr);
    Steps(80);
    EXPECT_EQ(car.vehicleSpecific.Get(), nullptr);
    EXPECT_FALSE(shown->Owner().ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(simple.ActiveSelf());
    EXPECT_TRUE(log.Contains("Returing to pool"));

    // Taking the wheel while the door opens hands the door model back first.
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    ASSERT_NE(car.vehicleSpecific.Get(), nullptr);
    // No step follows, so Drive itself must return the door model and lift the lock before the
    // controller takes its own model.
    car.Drive(&Hero());
    EXPECT_EQ(car.vehicleSpecific.Get(), nullptr);
    EXPECT_FALSE(car.whileDoorOpenLock);
    EXPECT_NE(Controller(car)->carSpecific.Get(), nullptr);
}

TEST_F(CarControllerTest, ACarGoingOffMidOpeningComesBackEnterableWithItsDoorModelReturned) {
    auto& car = Car(glm::vec3(0.f), true);
    engine::SceneObject& simple = world->CreateObject("Simple");
    car.SimpleModel.Reset(&simple);
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    VehicleSpecific* shown = car.vehicleSpecific.Get();
    ASSERT_NE(shown, nullptr);
    car.Owner().SetActive(false);
    // 4 s against an opening of 3 s. After the car is switched on again no step runs, so it must
    // be enterable at once, without waiting for a leftover timer.
    Steps(200);  // past the whole opening
    car.Owner().SetActive(true);
    EXPECT_FALSE(car.whileDoorOpenLock);
    EXPECT_TRUE(car.IsAbleToEnter());
    EXPECT_EQ(car.vehicleSpecific.Get(), nullptr);
    EXPECT_FALSE(shown->Owner().ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(simple.ActiveSelf());
}

}  // namespace

namespace {

TEST_F(CarControllerTest, ModelDataGoesBackWithItsDoorsShutAndComesOutInTheLastCarsColour) {
    auto& car = Car(glm::vec3(0.f), true);
    game::CarSpecific& tpl = *dynamic_cast<game::CarSpecific*>(car.VehicleSpecificPrefab.Get());
    // The door and the painted part are put on the template before the pool is asked for a copy,
    // because the test looks for both in the issued one.
    engine::SceneObject& door = world->CreateObject("Door");
    door.GetTransform().SetParent(&tpl.GetTransform(), false);
    door.GetTransform().SetLocalPosition(glm::vec3(1.f, 0.f, 0.f));
    engine::SceneObject& part = world->CreateObject("Paint");
    part.GetTransform().SetParent(&tpl.GetTransform(), false);
    auto* paint = part.AddComponent<engine::MeshRenderer>();
    paint->SharedMaterials = {std::make_shared<engine::Material>("Plain")};
    tpl.BodyRenderers.emplace_back(paint);
    car.Tuning = true;
    car.BodyMaterials = {std::make_shared<engine::Material>("Red")};
    auto* entry = world->CreateObject("Interactions").AddComponent<PlayerInteractionsManager>();
    // The colour is taken from the car recorded here, so the record must be set before the model
    // data is issued.
    entry->LastDrivableVehicle.Reset(&car);

    auto* issued = pool->GetFromPool<game::CarSpecific>(&tpl);
    ASSERT_NE(issued, nullptr);
    auto* issuedPaint = issued->BodyRenderers.at(0).Get();
    ASSERT_NE(issuedPaint, nullptr);
    EXPECT_EQ(issuedPaint->SharedMaterials[0]->Name(), "Red") << "the last driven car's colour";
    engine::Transform* issuedDoor = issued->GetTransform().FindChild("Door");
    ASSERT_NE(issuedDoor, nullptr);
    // Moved and turned away from the template's pose, as an open door would be, so that the return
    // has something to undo.
    issuedDoor->SetLocalPosition(glm::vec3(1.5f, 0.f, 0.8f));
    issuedDoor->SetLocalRotation(engine::Quaternion::Euler(0.f, 70.f, 0.f));
    pool->ReturnToPool(issued);
    EXPECT_EQ(issuedDoor->LocalPosition(), glm::vec3(1.f, 0.f, 0.f));
    // A quaternion and its negative are the same rotation, hence the absolute value. Against the
    // identity a shut door gives 1, while one still turned by 70 degrees would give cos 35, about
    // 0.82.
    EXPECT_GT(std::abs(glm::dot(issuedDoor->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f - 1e-5f) << "shut";
}

}  // namespace

namespace {

TEST_F(CarControllerTest, ACarTakenAgainWhileItsOldControllerWaitsForTheDoorKeepsItsWheelsShown) {
    auto& car = Car(glm::vec3(0.f), true);
    engine::SceneObject& wheelSet = world->CreateObject("WheelSet");
    engine::SceneObject& substrate = world->CreateObject("Substrate");
    engine::SceneObject& simple = world->CreateObject("Simple");
    // These three switch together: while the car is driven the wheel set is shown and the other
    // two are hidden, and after the release it is the other way round.
    car.Wheels.Reset(&wheelSet);
    car.VehicleSubstrateColider.Reset(&substrate);
    car.SimpleModel.Reset(&simple);
    car.Drive(&Hero());
    car.GetOut();
    // Only 0.5 s, so the first controller is still waiting for the door when the second one takes
    // over.
    Steps(25);
    car.Drive(&Hero());
    CarController* second = Controller(car);
    ASSERT_NE(second, nullptr);
    // 3.5 s after the first GetOut. The late release must leave alone what the second controller
    // now governs.
    Steps(150);  // the first controller lets go now
    EXPECT_EQ(Controller(car), second);
    EXPECT_TRUE(wheelSet.ActiveSelf());
    EXPECT_FALSE(substrate.ActiveSelf());
    EXPECT_FALSE(simple.ActiveSelf()) << "driven, the low-detail body stays hidden";
    car.GetOut();
    Steps(160);
    EXPECT_FALSE(wheelSet.ActiveSelf());
    EXPECT_TRUE(substrate.ActiveSelf());
    EXPECT_TRUE(simple.ActiveSelf());
}

}  // namespace

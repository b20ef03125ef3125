/*
 * Drives a tank over the ground, aims and fires its gun, and knocks an NPC with it. Drive binds
 * the controller and, where there is a template, the gun; Pedal, Steer and the fire button are
 * then set and take effect in the Steps or Frames that follow. Results are read from the wheels,
 * the body, the turret joint and the pool, and GetOut gives the bound parts back. Most readings
 * depend on the motion left by the lines before them, so the order inside a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Collision.h"
#include "game/population/BaseStatusNPC.h"
#include "TankFixture.h"

using namespace game;
using vehicle_testing::TankWorld;

namespace {

class TankControllerTest : public TankWorld {};

TEST_F(TankControllerTest, TheThrottleDrivesBothTracksAndTheStickTurnsTheTankOnTheSpot) {
    DrivableTank& tank = Tank();
    // The tank settles on its suspension before anybody drives it.
    Steps(50);
    tank.Drive(&Hero());
    TankController& controller = *TankControl(tank);
    ASSERT_TRUE(controller.IsInitialized);
    EXPECT_EQ(controller.allWheelColliders.size(), 8u);
    EXPECT_FLOAT_EQ(tank.MainRigidbody()->MaxAngularVelocity(), 5.f);
    Steps(2);
    for (const auto& wheel : tank.WheelTransformLeft) EXPECT_NEAR(wheel->Position().y, 0.4f, 0.02f) << "a wheel's radius over the ground";
    const glm::vec3 start = tank.GetTransform().Position();
    const float yaw = Yaw(tank.GetTransform());
    Steer(1.f);
    Steps(100);
    // No step runs between letting go and the checks, so the wheel torques read below are still
    // those of the held stick.
    Steer(0.f);
    EXPECT_GT(Yaw(tank.GetTransform()) - yaw, 30.f) << "turned right";
    EXPECT_LT(glm::distance(tank.GetTransform().Position(), start), 1.f) << "on the spot";
    EXPECT_GT(tankWheels[0]->MotorTorque(), 0.f) << "the left track forward";
    EXPECT_LT(tankWheels[4]->MotorTorque(), 0.f) << "the right one back";
    // The spin dies down first; otherwise the heading taken next would not be the one it drives
    // along.
    Steps(50);

    const glm::vec3 turned = tank.GetTransform().Position();
    const glm::vec3 heading = tank.GetTransform().Forward();
    Pedal(1.f);
    Steps(250);
    // The path is split into a part along the old heading and the rest sideways, which may be a
    // fifth of the whole: 4 m in 20.
    const glm::vec3 moved = tank.GetTransform().Position() - turned;
    EXPECT_GT(glm::dot(moved, heading), 10.f) << "driven ahead";
    EXPECT_GT(glm::dot(heading, tank.GetTransform().Forward()), std::cos(glm::radians(15.f))) << "straight ahead";
    EXPECT_LT(glm::length(moved - heading * glm::dot(moved, heading)), 0.2f * glm::length(moved));
    EXPECT_LE(controller.speed, controller.MaxSpeed + 5.f);

    Pedal(0.f);
    Steps(2);
    // The free roll checked next holds only above 25, so this speed is its precondition.
    EXPECT_GT(controller.speed, 25.f);
    EXPECT_FLOAT_EQ(tankWheels[0]->BrakeTorque(), 0.f) << "let go above 25 it rolls freely";
    Pedal(-1.f);
    // Braking stops just under 20, below the 25 threshold but still rolling forward, so
    // `reversing` must be off. The cap of 1,000 steps keeps a brake that fails from looping
    // forever.
    for (int i = 0; i < 1000 && controller.speed >= 20.f; ++i) Steps(1);
    EXPECT_FALSE(controller.reversing) << "pulled back while rolling forward it brakes";
    Pedal(0.f);
    Steps(2);
    EXPECT_FLOAT_EQ(tankWheels[0]->BrakeTorque(), 50.f) << "below 25 a fifth of the brake holds it";
}

TEST_F(TankControllerTest, PulledBackFromACrawlItReversesAndLeftItStandsOnItsBrakes) {
    DrivableTank& tank = Tank();
    Steps(50);
    tank.Drive(&Hero());
    TankController& controller = *TankControl(tank);
    const float z = tank.GetTransform().Position().z;
    // The same pull that brakes a rolling tank reverses this one, because it starts from rest.
    Pedal(-1.f);
    Steps(200);
    EXPECT_TRUE(controller.reversing);
    EXPECT_LT(tank.GetTransform().Position().z, z - 3.f) << "backed up";
    // The margin of 5 allows for overshoot after the motor has cut out.
    EXPECT_LT(controller.speed, 35.f) << "the reverse motor cuts out at 30";
    tank.GetOut();
    // Read with no step in between: GetOut itself must set the brakes and clear the motors, as no
    // controller is left to do it later.
    for (engine::WheelCollider* w : tankWheels) {
        EXPECT_FLOAT_EQ(w->BrakeTorque(), 2500.f);
        EXPECT_FLOAT_EQ(w->MotorTorque(), 0.f) << "no motor left turning against the brakes";
    }
    Steps(200);
    EXPECT_LT(glm::length(tank.MainRigidbody()->Velocity()), 0.3f);
    EXPECT_EQ(tank.controller.Get(), nullptr);
}

TEST_F(TankControllerTest, TheGunComesWithTheDriverLimitsTheTurretAndFiresOnceAReload) {
    DrivableTank& tank = Tank();
    Steps(20);
    // Counted before Drive, so that the controller, gun and launcher are not part of the baseline.
    const int32_t inUse = pool->ItemInUseCount;
    tank.Drive(&Hero());
    TankGunController* gun = tank.gunControll.Get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(&gun->GetTransform().Parent()->Owner(), &tank.Owner());
    ASSERT_NE(gun->joint.Get(), nullptr);
    EXPECT_TRUE(gun->joint->UseLimits());
    EXPECT_FLOAT_EQ(gun->joint->Limits().Min, -160.f);
    EXPECT_FLOAT_EQ(gun->joint->Limits().Max, 160.f);
    EXPECT_FLOAT_EQ(gun->rigidBody->MaxAngularVelocity(), 1.f);
    RangeWeaponProjectile* launcher = gun->tankWeapon.Get();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->GetTransform().Parent(), tank.MainGunOut.Get());
    // The last shot is put well into the past, so the first press isn't held back by the reload.
    launcher->lastAttackTime = -10.f;

    // Counts the shells in flight. The pool fills the span and returns how many it found; eight
    // places are ample for the two expected.
    auto shells = [&] {
        std::vector<BallisticProjectile*> issued(8, nullptr);
        return pool->GetItemInUse<BallisticProjectile>(std::span<BallisticProjectile*>(issued));
    };
    // The button stays down until Released, so the second shell comes from holding it and not from
    // a new press.
    fire->Pressed();
    Frames(1);
    EXPECT_EQ(shells(), 1) << "a shell leaves the muzzle";
    EXPECT_TRUE(launcher->IsRecharging);
    Frames(30);
    EXPECT_EQ(shells(), 1) << "held through the reload, no second shell";
    Frames(100);
    EXPECT_EQ(shells(), 2) << "reloaded, the held button fires again";
    fire->Released();

    tank.GetOut();
    Steps(300);
    EXPECT_EQ(tank.gunControll.Get(), nullptr);
    // Shells may still be in use or already back, so they are taken off the count before it is
    // compared.
    EXPECT_EQ(pool->ItemInUseCount - shells(), inUse) << "controller, gun and launcher back in the pool";
}

TEST_F(TankControllerTest, TheBarrelStaysWithinItsElevationAndTheTurretTurnsToTheAim) {
    DrivableTank& tank = Tank();
    Steps(20);
    tank.Drive(&Hero());
    TankGunController& gun = *tank.gunControll;
    const glm::vec3 barrel = tank.MainGun->Position();
    // The aim lies 50 up and 10 ahead, about 79 degrees, far past the limit. MoveBarrel is
    // repeated before each step because the barrel moves gradually, and the comma keeps both calls
    // in the loop.
    for (int i = 0; i < 200; ++i) gun.MoveBarrel(barrel + glm::vec3(0.f, 50.f, 10.f)), Steps(1);
    // Raising the barrel is a negative pitch and the angles read from 0 to 360, so 25 up appears
    // as 335.
    EXPECT_NEAR(engine::Quaternion::EulerAngles(tank.MainGun->LocalRotation()).x, 360.f - 25.f, 0.5f) << "up to 25";
    for (int i = 0; i < 200; ++i) gun.MoveBarrel(barrel + glm::vec3(0.f, -50.f, 10.f)), Steps(1);
    EXPECT_NEAR(engine::Quaternion::EulerAngles(tank.MainGun->LocalRotation()).x, 10.f, 0.5f) << "down to 10";
    const float towerYaw = Yaw(tank.Tower->GetTransform());
    // The target is level with the turret and due right, 90 degrees from the start and so within
    // the 160 the joint allows.
    for (int i = 0; i < 200; ++i) gun.MoveBarrel(tank.Tower->GetTransform().Position() + glm::vec3(30.f, 0.f, 0.f)), Steps(1);
    EXPECT_GT(Yaw(tank.Tower->GetTransform()) - towerYaw, 45.f) << "the turret turns right toward the aim";
    EXPECT_GT(gun.inputSteer, -1.f);
}

TEST_F(TankControllerTest, WithoutItsGunTemplateTheTankDrivesUnarmed) {
    // The second argument leaves the gun template out.
    DrivableTank& tank = Tank(glm::vec3(0.f), false);
    tank.Drive(&Hero());
    EXPECT_NE(tank.controller.Get(), nullptr);
    EXPECT_EQ(tank.gunControll.Get(), nullptr);
    // Getting out must also work with no gun to give back.
    tank.GetOut();
}

TEST_F(TankControllerTest, AnNpcItRunsIntoTakesAHardHitFromTheDriver) {
    DrivableTank& tank = Tank();
    Human& hero = Hero();
    tank.Drive(&hero);
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f, 0.f, 5.f));
    // With 500 health the NPC survives, so the full 100 of damage can be read as 400 left.
    npc.Health.Max = npc.Health.Current = 500.f;
    engine::Collision c;
    c.object = &npc.Owner();
    // The collision holds only a view of this contact, which therefore has to outlive the call.
    const engine::ContactPoint contact{glm::vec3(0.f, 1.f, 4.f), glm::vec3(0.f, 0.f, -1.f)};
    c.contacts = std::span<const engine::ContactPoint>(&contact, 1);
    tank.OnCollisionSpecific(c);
    EXPECT_FLOAT_EQ(npc.Health.Current, 400.f);
}

}  // namespace

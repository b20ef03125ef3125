/*
 * Flies a helicopter through boarding, spin-up, flight, landing, leaving and shooting in a
 * simulated world. A test sets the virtual sticks and buttons, advances the world by physics steps
 * of 0.02 s or by frames, and then reads the body, the rotor speed and the guns. Boarding creates
 * the flight controller from its template, so Flight gives a usable controller only after Drive.
 * The rotor needs about ten seconds to reach flying speed, and tests that are not about the
 * spin-up set it to full speed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "HelicopterFixture.h"

using namespace game;
using vehicle_testing::HelicopterWorld;

namespace {

// Notes the hits it takes.
class Noting : public HitEntity {
public:
    // Kept in the order of arrival, so front() is the first hit.
    std::vector<DamageType> hits;
    void OnHit(DamageType type, HitEntity*, float, const glm::vec3&, const glm::vec3&, float) override { hits.push_back(type); }
};

class HelicopterControllerTest : public HelicopterWorld {};

TEST_F(HelicopterControllerTest, ParkedItSpinsUpForTenSecondsThenClimbsHoversAndLands) {
    DrivableHelicopter& heli = Helicopter();
    EXPECT_FLOAT_EQ(heli.maxBladeRotateSpeed, 20.f);
    // One second on the ground to settle before anyone boards.
    Steps(50);
    Human& hero = Hero();
    heli.Drive(&hero);
    HelicopterController& flight = *Flight(heli);
    EXPECT_FALSE(flight.IsInitialized);
    Steps(6);
    EXPECT_TRUE(flight.IsInitialized) << "0.1 s after boarding";
    EXPECT_FLOAT_EQ(heli.MainRigidbody()->AngularDrag(), 2.f);
    climb->Update(1.f);
    // The rotor gains about one unit a second, so it is near 4.9 after these five seconds. The
    // climb stick is held the whole time, which shows that the lift is held back by the rotor and
    // not by a missing input.
    Steps(250);  // 5 s
    EXPECT_NEAR(heli.CurrentBladesRotateSpeed(), 4.9f, 0.1f);
    EXPECT_FALSE(flight.avaibleToFly);
    EXPECT_TRUE(heli.MainRigidbody()->UseGravity());
    EXPECT_LT(Height(heli), 0.3f) << "no lift before the rotor is up to speed";
    EXPECT_TRUE(heli.IsGrounded());
    // The pitch is the share of the top speed: 4.9 of 20 gives about 0.245.
    EXPECT_NEAR(heli.bladesAudioSource->Pitch(), heli.CurrentBladesRotateSpeed() / 20.f, 0.01f);
    // With the 250 steps before, this makes 10.2 s, which takes the rotor past 10, half its top
    // speed, where flight begins.
    Steps(260);
    EXPECT_TRUE(flight.avaibleToFly);
    EXPECT_FALSE(heli.MainRigidbody()->UseGravity());
    Steps(200);
    EXPECT_GT(Height(heli), 20.f) << "lifted";
    EXPECT_FALSE(heli.IsGrounded());

    climb->Update(0.f);
    // Five seconds for the climb to ease off before the height is noted; the next second may drift
    // by 1.5 m at most.
    Steps(250);
    const float hover = Height(heli);
    Steps(50);
    EXPECT_NEAR(Height(heli), hover, 1.5f) << "holds its height";

    climb->Update(-1.f);
    // The limit of 1500 steps, 30 s, lets a helicopter that does not come down fail the test
    // instead of hanging it.
    int steps = 0;
    while (!heli.IsGrounded() && steps < 1500) Steps(1), ++steps;
    EXPECT_TRUE(heli.IsGrounded()) << "landed";
    climb->Update(0.f);
    heli.GetOut();
    EXPECT_LE(heli.CurrentBladesRotateSpeed(), 10.f) << "the rotor drops to its flying speed";
    EXPECT_TRUE(heli.MainRigidbody()->UseGravity());
    // 1.2 s, just past the 1 s exit time in the fixture's model data.
    Steps(60);
    EXPECT_EQ(heli.oldController.Get(), nullptr) << "let go after the exit animation's second";
    // From at most 10, losing one unit a second, the rotor has stopped well within the 11.2 s
    // since the exit.
    Steps(500);
    EXPECT_FLOAT_EQ(heli.CurrentBladesRotateSpeed(), 0.f) << "wound down a unit a second";
    EXPECT_FLOAT_EQ(heli.MainRigidbody()->Drag(), 0.f);
}

TEST_F(HelicopterControllerTest, TheCyclicTiltsItForwardAndTheNoseFollowsTheCamera) {
    DrivableHelicopter& heli = Helicopter();
    heli.Drive(&Hero());
    HelicopterController& flight = *Flight(heli);
    // Full rotor speed at once, which skips the spin-up.
    heli.bladesRotateSpeed = 20.f;
    climb->Update(1.f);
    Steps(150);
    climb->Update(0.f);
    ASSERT_FALSE(heli.IsGrounded());
    const glm::vec3 before = heli.GetTransform().Position();
    vertical->Update(1.f);
    Steps(100);
    EXPECT_FLOAT_EQ(flight.xTiltAngle, 30.f);
    EXPECT_GT(heli.GetTransform().Position().z - before.z, 20.f) << "flown forward";
    vertical->Update(0.f);
    // The camera turned to the right: the nose follows.
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, 90.f, 0.f));
    // The camera now looks along +x. A forward x above 0.8 means the nose is within about 37
    // degrees of that direction after three seconds.
    Steps(150);
    EXPECT_GT(heli.GetTransform().Forward().x, 0.8f) << "toward the point 100 m ahead of the camera";
}

TEST_F(HelicopterControllerTest, LeftInTheAirItHoversAMomentThenTipsOverAndFalls) {
    DrivableHelicopter& heli = Helicopter();
    heli.Drive(&Hero());
    heli.bladesRotateSpeed = 20.f;
    climb->Update(1.f);
    Steps(120);
    climb->Update(0.f);
    ASSERT_GT(Height(heli), 10.f);
    heli.GetOut();
    // These 130 steps and the 10 that follow bracket the moment of the fall: at 2.6 s gravity is
    // still off, at 2.8 s it is on.
    Steps(130);  // 2.6 s
    EXPECT_FALSE(heli.MainRigidbody()->UseGravity()) << "still hovering";
    Steps(10);
    EXPECT_TRUE(heli.MainRigidbody()->UseGravity()) << "2.7 s later it falls";
    EXPECT_FLOAT_EQ(heli.MainRigidbody()->AngularDrag(), 0.05f);
    Steps(30);
    // The part of the spin about the helicopter's own long axis; below zero it rolls to one side.
    // As it faces +z, its right is world +x in the next check.
    EXPECT_LT(glm::dot(heli.MainRigidbody()->AngularVelocity(), heli.GetTransform().Forward()), -0.02f) << "tipping sideways";
    EXPECT_GT(heli.MainRigidbody()->Velocity().x, 1.f) << "pushed to its right";
    EXPECT_LT(heli.MainRigidbody()->Velocity().y, -2.f);
}

TEST_F(HelicopterControllerTest, TakingTheStickAgainBeforeItTipsCallsTheFallOff) {
    DrivableHelicopter& heli = Helicopter();
    Human& hero = Hero();
    heli.Drive(&hero);
    heli.bladesRotateSpeed = 20.f;
    climb->Update(1.f);
    Steps(120);
    climb->Update(0.f);
    heli.GetOut();
    // 1.2 s: the exit is over, but the fall at 2.7 s has not begun.
    Steps(60);
    heli.Drive(&hero);
    // 4.2 s after the exit in all, so a fall that had not been called off would show by now.
    Steps(150);
    EXPECT_FALSE(heli.MainRigidbody()->UseGravity());
    EXPECT_GT(Height(heli), 10.f);
}

TEST_F(HelicopterControllerTest, WithoutItsModelDataItLetsGoAtOnce) {
    DrivableHelicopter& heli = Helicopter(glm::vec3(0.f, 0.f, 10.f), -1.f);
    // Counted before boarding, so the check covers whatever Drive took from the pool. No step runs
    // after GetOut, so everything has to be back when that call returns.
    const int32_t inUse = pool->ItemInUseCount;
    heli.Drive(&Hero());
    Steps(10);
    heli.GetOut();
    EXPECT_EQ(heli.oldController.Get(), nullptr);
    EXPECT_EQ(pool->ItemInUseCount, inUse) << "controller and guns back in the pool";
}

TEST_F(HelicopterControllerTest, TheGunsFireInTheAirOnlyRocketsFromThePodsInTurnAndNeverBackwards) {
    DrivableHelicopter& heli = Helicopter(glm::vec3(0.f, 0.f, 0.f));
    Human& hero = Hero(glm::vec3(30.f, 0.f, 0.f));
    StartAiming();
    heli.Drive(&hero);
    HelicopterGunController& gun = *heli.gunControllerLocal;
    ASSERT_NE(gun.minigunInstance.Get(), nullptr);
    ASSERT_NE(gun.launcherInstance.Get(), nullptr);
    EXPECT_EQ(gun.minigunInstance->GetTransform().Parent(), heli.MinigunPoint.Get());
    fire->Pressed();
    Steps(20);
    // Still at its starting value, so the minigun has not fired once.
    EXPECT_EQ(gun.minigunInstance->lastAttackTime, 0.f) << "no shots on the ground";
    fire->Released();

    heli.bladesRotateSpeed = 20.f;
    climb->Update(1.f);
    Steps(60);
    climb->Update(0.f);
    ASSERT_FALSE(heli.IsGrounded());
    // The camera rides along just behind and looks backwards: a target behind it and one at
    // the mirrored place in front.
    const glm::vec3 at = heli.MinigunPoint->Position();
    auto& behind = Target<Noting>("Behind", Faction::Gang, at + glm::vec3(0.f, 0.f, -30.f), glm::vec3(6.f));
    auto& ahead = Target<Noting>("Ahead", Faction::Gang, at + glm::vec3(0.f, 0.f, 30.f), glm::vec3(6.f));
    engine::Body* body = heli.MainRigidbody();
    // Without gravity the helicopter stays at the height where the targets were placed.
    body->SetUseGravity(false);
    // The camera stands 6 m behind the gun and looks along -z, so it aims at the target 30 m
    // behind. Mirrored to +z, the same shot hits the one 30 m ahead.
    camera->GetTransform().SetPosition(at + glm::vec3(0.f, 0.f, -6.f));
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, 180.f, 0.f));
    Sync();
    fire->Pressed();
    Frames(1, 0.02f);
    fire->Released();
    EXPECT_TRUE(behind.hits.empty());
    ASSERT_FALSE(ahead.hits.empty()) << "the shot behind went forward-mirrored";
    EXPECT_EQ(ahead.hits.front(), DamageType::Bullet);

    EXPECT_EQ(gun.currentLauncherPointIndex, 0);
    fire2->Pressed();
    Frames(1, 0.02f);
    EXPECT_EQ(gun.currentLauncherPointIndex, 1) << "the next rocket from the other pod";
    // The index already names the pod for the next rocket, while the muzzle is still the one just
    // used.
    EXPECT_EQ(gun.launcherInstance->Muzzle.Get(), heli.RocketsPoints[0].Get());
    // The button stays held for 0.6 s, time for a second rocket; with two pods the index goes from
    // 1 back to 0.
    Frames(30, 0.02f);
    fire2->Released();
    EXPECT_EQ(gun.currentLauncherPointIndex, 0) << "and back round";
}

TEST_F(HelicopterControllerTest, WithoutAFlightTemplateItsRotorWindsDownWithoutDividingByNothing) {
    DrivableHelicopter& heli = Helicopter();
    // A plain VehicleController carries no flight settings, so there is no top rotor speed to
    // divide by.
    engine::SceneObject& plain = Template("PlainController");
    plain.AddComponent<VehicleController>();
    heli.VehicleControllerPrefab.Reset(&plain);
    heli.maxBladeRotateSpeed = 0.f;  // as its creation finds it with such a template
    heli.bladesRotateSpeed = 2.f;
    // 0.2 s at one unit a second takes the rotor from 2 to 1.8. The pitch, a share of a top speed
    // of 0, has to come out as 0, and the blade's rotation has to stay a finite number.
    Steps(10);
    EXPECT_NEAR(heli.CurrentBladesRotateSpeed(), 1.8f, 1e-3f);
    EXPECT_FLOAT_EQ(heli.MainRigidbody()->Drag(), 0.f);
    EXPECT_FLOAT_EQ(heli.bladesAudioSource->Pitch(), 0.f);
    EXPECT_TRUE(std::isfinite(heli.BigBlade->LocalRotation().w));
}

}  // namespace

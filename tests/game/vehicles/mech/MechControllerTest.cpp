/*
 * Boards mechs of several kinds and checks how they stand up, walk, turn, sound, shoot and sit
 * down again. A test sets the stick or presses a button, lets physics steps or frames run, and
 * reads the result from the animator's state, the body and the guns. The mech's face points along
 * its body's -z, so walking and aiming directions are taken against Forward. Controller and guns
 * are there only after Drive, so what a test wants to change in the controller's template has to
 * be set before boarding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/LogCapture.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "MechFixture.h"

using namespace game;
using vehicle_testing::MechWorld;

namespace {

// Notes the hits it takes.
class MechTarget : public HitEntity {
public:
    std::vector<DamageType> hits;
    void OnHit(DamageType type, HitEntity*, float, const glm::vec3&, const glm::vec3&, float) override { hits.push_back(type); }
};

class MechControllerTest : public MechWorld {
protected:
    // Asks the animator's first layer for each known state in turn and returns the first that
    // matches, or "?" if none does, so a failed check prints the state by name.
    std::string State(DrivableMech& mech) {
        const engine::Animator* a = mech.Owner().GetComponent<engine::Animator>();
        for (const char* name : {"Sitting", "StandUp", "Idle", "Walk", "TurnRight", "TurnLeft", "Right90", "Left90", "Turn180",
                                 "Shoot", "SitDown"})
            if (a->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
        return "?";
    }
};

TEST_F(MechControllerTest, BoardedItStandsUpUprightWalksAndTurnsByItsAnimatorAndLeftItSitsDown) {
    DrivableMech& mech = Mech();
    // Parked with a tilt of 8 degrees, so that boarding has something to level while the heading
    // of 90 has to survive.
    mech.GetTransform().SetRotation(engine::Quaternion::Euler(8.f, 90.f, 0.f));
    Steps(20);
    EXPECT_EQ(State(mech), "Sitting");
    mech.Drive(&Hero());
    ASSERT_NE(Control(mech), nullptr);
    EXPECT_EQ(mech.MainRigidbody()->Constraints(), engine::BodyConstraints(80));
    EXPECT_NEAR(Yaw(mech.GetTransform()), 90.f, 0.5f) << "it stands up facing where it was parked";
    EXPECT_GT(mech.GetTransform().Up().y, 0.999f) << "upright";
    Steps(60);
    EXPECT_EQ(State(mech), "Idle");

    const glm::vec3 start = mech.GetTransform().Position();
    const glm::vec3 facing = -mech.GetTransform().Forward();
    stick->move = glm::vec2(0.f, 1.f);
    Steps(150);
    EXPECT_EQ(State(mech), "Walk");
    const glm::vec3 walked = mech.GetTransform().Position() - start;
    // The dot product counts only the distance covered along the facing, so sliding sideways does
    // not pass. It asks for more than 6 m in three seconds.
    EXPECT_GT(glm::dot(walked, facing), 6.f) << "walked the way it faces, its body's -z";
    EXPECT_LT(std::abs(walked.y), 0.5f);

    stick->move = glm::vec2(1.f, 0.f);
    const float yaw = Yaw(mech.GetTransform());
    Steps(100);
    EXPECT_EQ(State(mech), "TurnRight");
    // The remainder brings the difference into -180 to 180, so crossing the seam does no harm:
    // from 170 to -170 the raw difference is -340 and the result 20.
    EXPECT_GT(std::remainder(Yaw(mech.GetTransform()) - yaw, 360.f), 60.f) << "turned right";
    EXPECT_GT(mech.GetTransform().Up().y, 0.999f) << "no tilt while driven";

    stick->move = glm::vec2(0.f);
    mech.GetOut();
    EXPECT_EQ(mech.MainRigidbody()->Constraints(), engine::BodyConstraints::None);
    EXPECT_EQ(mech.GunController(), nullptr);
    Steps(50);
    EXPECT_EQ(State(mech), "SitDown");
    const auto* animator = mech.Owner().GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.f);
    EXPECT_TRUE(animator->Enabled());
    // With the 50 steps before, three seconds have passed since the exit, just beyond the 2.8 s.
    // At one second the animator was still running, as it has to be to play the sitting down.
    Steps(100);
    EXPECT_FALSE(animator->Enabled()) << "2.8 s after sitting down";
}

TEST_F(MechControllerTest, EachTurnButtonOrAFullPullBackSetsOneTurnUntilReleased) {
    DrivableMech& mech = Mech();
    mech.Drive(&Hero());
    Steps(60);
    auto& animation = *mech.Owner().GetComponent<MechAnimationController>();
    const float yaw = Yaw(mech.GetTransform());
    turnRight->Pressed();
    Steps(2);
    // This flag is the latch: it drops when a turn is taken and comes back only on release, which
    // keeps a held button from turning the mech again and again.
    EXPECT_FALSE(animation.buttonsAvailableForUse);
    // The button is still held for these 2.4 s, more than a single quarter turn needs.
    Steps(120);
    EXPECT_EQ(State(mech), "Idle") << "one quarter turn, held or not";
    // Wrapped as above, but with the expected 90 taken off first, so a perfect quarter turn gives
    // 0.
    EXPECT_NEAR(std::remainder(Yaw(mech.GetTransform()) - yaw - 90.f, 360.f), 0.f, 5.f);
    EXPECT_FALSE(animation.buttonsAvailableForUse);
    turnRight->Released();
    Steps(2);
    EXPECT_TRUE(animation.buttonsAvailableForUse);

    stick->move = glm::vec2(0.f, -1.f);
    Steps(10);
    EXPECT_EQ(State(mech), "Turn180");
    Steps(150);
    EXPECT_NE(State(mech), "Turn180") << "once";
    EXPECT_FALSE(animation.buttonsAvailableForUse);
    // Half a pull is enough to release the latch; the stick need not return to the centre.
    stick->move = glm::vec2(0.f, -0.5f);
    Steps(2);
    EXPECT_TRUE(animation.buttonsAvailableForUse);
}

TEST_F(MechControllerTest, TheFootstepsPitchByTheStick) {
    struct Case {
        glm::vec2 move;
        float pitch;
    } cases[] = {
        {{1.f, 1.f}, 0.4f + std::sqrt(2.f) * 0.7f * 0.8f / 1.2f},
        {{0.f, 1.f}, 0.4f + 0.8f / 1.2f},
        {{1.f, 0.f}, 1.2f},  // turning on the spot
        {{0.5f, 0.5f}, 0.4f + std::sqrt(0.5f) * 0.8f / 1.2f},
    };
    // The stick's length picks a point in the range 0.4 to 1.2, divided by 1.2: straight ahead
    // gives 0.4 + 0.8 / 1.2, about 1.07. The full diagonal is scaled by 0.7 first and gives about
    // 1.06, the half diagonal is not and gives about 0.87. Turning on the spot takes the upper end
    // itself.
    for (const Case& c : cases) EXPECT_NEAR(MechController::FootstepPitch(c.move, 0.4f, 1.2f), c.pitch, 1e-5f);
}

TEST_F(MechControllerTest, TheBigfootShowsItsQuarterTurnButtonsAndItsTurnSoundSilencesTheFootsteps) {
    engine::SceneObject& panelObject = world->CreateObject("MechPanel");
    auto* panel = panelObject.AddComponent<MechControlPanel>();
    engine::SceneObject& right = world->CreateObject("RotateRight");
    engine::SceneObject& left = world->CreateObject("RotateLeft");
    // Hidden at first, so that the checks after Drive show that boarding brought them up.
    right.SetActive(false);
    left.SetActive(false);
    panel->RotateRight.Reset(&right);
    panel->RotateLeft.Reset(&left);
    DrivableMech& mech = Mech<MechBigfootController>();
    // The sounds go on the template, before boarding, because the controller in use is made from
    // it.
    engine::SceneObject* controllerTemplate = mech.VehicleControllerPrefab.Get();
    auto* source = controllerTemplate->AddComponent<engine::AudioSource>();
    auto* bigfoot = controllerTemplate->GetComponent<MechBigfootController>();
    bigfoot->EngineAudioSource.Reset(source);
    bigfoot->toSideRotation = std::make_shared<engine::AudioClip>(engine::AudioClip{"Side", 1.f});
    bigfoot->FootStepsClip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Steps", 0.5f});
    mech.Drive(&Hero());
    EXPECT_TRUE(right.ActiveSelf());
    EXPECT_TRUE(left.ActiveSelf());
    auto& controller = *Control<MechBigfootController>(mech);
    Steps(60);
    // The footsteps come before the step's input is read: the held button sounds a step later.
    turnLeft->Pressed();
    Steps(2);
    turnLeft->Released();
    // The timer starts at the length of the turn clip, 1 s, and has lost only a step or so by now.
    EXPECT_NEAR(controller.timerForSpecialSound, 1.f, 0.03f);
    ASSERT_NE(controller.EngineAudioSource->Clip(), nullptr);
    EXPECT_EQ(controller.EngineAudioSource->Clip()->name, "Side");
    stick->move = glm::vec2(0.f, 1.f);
    // 0.8 s, still within the 1 s clip; the 20 steps after the next check bring it to 1.2 s, when
    // the footsteps may take over.
    Steps(40);
    EXPECT_EQ(controller.EngineAudioSource->Clip()->name, "Side") << "the footsteps wait for the turn sound";
    Steps(20);
    EXPECT_EQ(controller.EngineAudioSource->Clip()->name, "Steps");
    EXPECT_NEAR(controller.EngineAudioSource->Pitch(), 0.4f + 0.8f / 1.2f, 1e-4f);
}

TEST_F(MechControllerTest, WithoutItsPanelTheMechIsBoardedAndDrivenAllTheSame) {
    engine::LogCapture log;
    // The bigfoot is used here because it also asks the panel for its turn buttons, so it has more
    // to miss than the plain mech.
    DrivableMech& mech = Mech<MechBigfootController>();
    mech.Drive(&Hero());
    ASSERT_NE(Control(mech), nullptr);
    ASSERT_NE(mech.GunController(), nullptr);
    EXPECT_EQ(mech.GunController()->RechargeIndicator.Get(), nullptr);
    EXPECT_TRUE(log.Contains("MechControlPanel is not initialized"));
    stick->move = glm::vec2(0.f, 1.f);
    const glm::vec3 start = mech.GetTransform().Position();
    Steps(150);
    EXPECT_GT(glm::distance(mech.GetTransform().Position(), start), 5.f);
}

TEST_F(MechControllerTest, ASpiderOffAnEdgeRightsItselfKeepingItsHeading) {
    DrivableMech& spider = Mech<MechSpiderController>(glm::vec3(0.f, 30.f, 20.f));
    // Without gravity it hangs 30 m up with no ground to stand on, so the righting cannot come
    // from the feet touching down.
    spider.MainRigidbody()->SetUseGravity(false);
    spider.Drive(&Hero());
    Steps(10);
    // Pitch and roll have to go while the heading of 70 stays, which tells righting itself apart
    // from a plain reset of the rotation.
    spider.GetTransform().SetRotation(engine::Quaternion::Euler(25.f, 70.f, 10.f));
    Steps(100);
    EXPECT_GT(spider.GetTransform().Up().y, 0.99f) << "upright";
    EXPECT_NEAR(Yaw(spider.GetTransform()), 70.f, 10.f) << "still heading about where it was, not to world +z";
    ASSERT_NE(spider.rotatedPart.Get(), nullptr);
    // The upper part turns toward the point behind the camera (which looks along +z).
    EXPECT_LT(spider.rotatedPart->Forward().z, -0.5f);
}

TEST_F(MechControllerTest, LimitedLasersFireOnlyIntoTheConeItFacesTheLauncherAnywhere) {
    DrivableMech& mech = Mech(glm::vec3(0.f, 0.f, 20.f), true, true);
    Human& hero = Hero(glm::vec3(50.f, 0.f, 0.f));
    StartAiming();
    mech.Drive(&hero);
    MechGunController& guns = *mech.GunController();
    // Puts the last shot ten seconds before time zero, so that no weapon is still waiting out its
    // interval when the button is pressed.
    for (RangedWeapon* weapon : {guns.rangedWeapon1.Get(), guns.rangedWeapon2.Get(), static_cast<RangedWeapon*>(guns.rangeWeaponProjectile.Get())})
        weapon->lastAttackTime = -10.f;
    struct Case {
        glm::vec3 direction;
        bool permitted;
    } cases[] = {
        {{0.f, 0.f, -1.f}, true},                                    // straight the way it faces
        {glm::vec3(std::sin(glm::radians(20.f)), 0.f, -std::cos(glm::radians(20.f))), true},
        {glm::vec3(-std::sin(glm::radians(30.f)), 0.f, -std::cos(glm::radians(30.f))), false},
        {{1.f, 0.f, 0.f}, false},
        {{0.f, 0.f, 1.f}, false},                                     // behind the mech's face
        {{0.f, 0.f, 0.f}, false},
    };
    // The edge of the cone lies between 20 and 30 degrees from the facing, and it is tried once on
    // each side. A zero direction has no angle and is refused.
    for (const Case& c : cases) EXPECT_EQ(guns.DirectionPermittedForShooting(c.direction), c.permitted) << c.direction.x;
    guns.LimitedShotDirections = false;
    EXPECT_TRUE(guns.DirectionPermittedForShooting(glm::vec3(0.f, 0.f, 1.f)));
    guns.LimitedShotDirections = true;

    // The camera looks along +z, behind the mech's face: the lasers hold, the launcher fires.
    auto& target = Target<MechTarget>("Target", Faction::Gang, glm::vec3(0.f, 3.f, 60.f), glm::vec3(8.f));
    Sync();
    fire->Pressed();
    Frames(3, 0.02f);
    fire->Released();
    EXPECT_TRUE(target.hits.empty());
    // The pose follows an actual shot, not the button: fire was pressed, but the lasers held.
    EXPECT_FALSE(mech.Owner().GetComponent<MechAnimationController>()->makeShoot);
    fire2->Pressed();
    Frames(1, 0.02f);
    fire2->Released();
    EXPECT_TRUE(guns.rangeWeaponProjectile->IsRecharging) << "a rocket left";

    // Turned to look the way the mech faces, the lasers hit with bullets.
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, 180.f, 0.f));
    // In front of the mech, which stands at z 20 and faces -z, so its own body is not between the
    // camera and the target.
    camera->GetTransform().SetPosition(glm::vec3(0.f, 3.f, 15.f));
    auto& ahead = Target<MechTarget>("Ahead", Faction::Gang, glm::vec3(0.f, 3.f, -20.f), glm::vec3(8.f));
    Sync();
    fire->Pressed();
    Frames(3, 0.02f);
    ASSERT_FALSE(ahead.hits.empty());
    EXPECT_EQ(ahead.hits.front(), DamageType::Bullet);
    // Checked while the button is still down; the release comes after it.
    EXPECT_TRUE(mech.Owner().GetComponent<MechAnimationController>()->makeShoot) << "the shooting pose";
    fire->Released();
}

TEST_F(MechControllerTest, AnUnarmedMechNeverTakesTheShootingPose) {
    // The second argument leaves the guns out, so GunController stays null and pressing fire has
    // to get by without it.
    DrivableMech& mech = Mech(glm::vec3(0.f, 0.f, 20.f), false);
    mech.Drive(&Hero());
    EXPECT_EQ(mech.GunController(), nullptr);
    fire->Pressed();
    Steps(5);
    EXPECT_FALSE(mech.Owner().GetComponent<MechAnimationController>()->makeShoot);
    fire->Released();
}

}  // namespace

// Gliding and super-flight: when a fall becomes a glide and what the glide does, the fly
// buttons' cooldown, the immunities flight raises and releases, and the flight movement near
// the ground and after a stop.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/config/FlyConfig.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/FlyCameraMode.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using hero_testing::HeroTest;

// The hero in the air with the camera rig of the game: a start mode and the fly mode.
class FlightTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::SceneObject& root = world->CreateObject("GameCamera");
        root.SetActive(false);
        engine::SceneObject& cam = Child(root, "Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        manager = cam.AddComponent<game::CameraManager>();
        engine::SceneObject& start = Child(root, "Start");
        start.AddComponent<game::DeadConfig>();
        manager->ActivateModeOnStart.Reset(start.AddComponent<game::DeadCameraMode>());
        engine::SceneObject& fly = Child(root, "Fly");
        fly.AddComponent<game::FlyConfig>();
        fly.AddComponent<game::FlyCameraMode>();
        root.SetActive(true);
        Frames(1, 0.02f);
    }
    static engine::SceneObject& Child(engine::SceneObject& root, const char* name) {
        engine::SceneObject& o = root.GetWorld().CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform());
        return o;
    }
    game::Modes::Type CameraMode() const { return manager->GetCurrentCameraMode()->Type(); }
    // One step of the controller alone, the body falling at `vy`.
    void FallingStep(float vy) {
        HeroBody().SetVelocity({0.f, vy, 0.f});
        controller->Move(driver->record);
    }
    // The hero high above the ground, driven by hand.
    AnimationController& HighHero(float x) {
        AnimationController& c = Hero({x, 20.f, 0.f});
        driver->controller = nullptr;
        return c;
    }
    game::CameraManager* manager = nullptr;
};

// Gliding starts exactly when falling faster than 10 with no solid collider within 5 below.
TEST_F(FlightTest, AFastFallWithRoomBelowBecomesAGlide) {
    Ground();
    struct Case {
        const char* what;
        float vy;
        const char* below;  // "solid", "trigger" or none, 4 below the hero
        bool glides;
    };
    const Case cases[] = {
        {"falling at 9.9 in the clear", -9.9f, nullptr, false},
        {"falling at 10.1 in the clear", -10.1f, nullptr, true},
        {"falling at 10.1 over a roof 4 below", -10.1f, "solid", false},
        {"falling at 10.1 over a trigger 4 below", -10.1f, "trigger", true},
    };
    float x = -20.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        x += 8.f;
        if (k.below) Box("Below", {x, 15.5f, 0.f}, {3.f, 1.f, 3.f}, "Terrain", std::string(k.below) == "trigger");
        physics->SyncTransforms();
        AnimationController& c = HighHero(x);
        FallingStep(k.vy);
        EXPECT_EQ(c.IsGliding(), k.glides);
        EXPECT_EQ(c.flyCameraEnabled, k.glides);
        EXPECT_EQ(CameraMode(), k.glides ? game::Modes::Type::Fly : game::Modes::Type::Dead);
        // A slower fall ends the glide and gives the camera back.
        FallingStep(-5.f);
        EXPECT_FALSE(c.IsGliding());
        EXPECT_EQ(CameraMode(), game::Modes::Type::Dead);
        world->DestroyImmediate(hero);
    }
}

// A glide sails forward at 5 without input and adds up to 10 along the stick; the fall goes on.
TEST_F(FlightTest, AGlideSailsForwardAtFiveAndTheStickAddsTen) {
    AnimationController& c = HighHero(0.f);
    hero->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, 90.f, 0.f));  // facing +x
    FallingStep(-12.f);
    ASSERT_TRUE(c.IsGliding());
    EXPECT_NEAR(c.velocity.x, 5.f, 1e-4f);
    EXPECT_NEAR(c.velocity.z, 0.f, 1e-4f);
    EXPECT_LT(c.velocity.y, -10.f);
    driver->record.camMove = {0.f, 0.f, 1.f};
    driver->record.sprint = true;
    FallingStep(-12.f);
    // The stick also turns him towards it: the glide follows his flat forward direction.
    glm::vec3 f = hero->GetTransform().Forward();
    f.y = 0.f;
    f = glm::normalize(f);
    EXPECT_NEAR(c.velocity.x, f.x * 5.f, 1e-3f);
    EXPECT_NEAR(c.velocity.z, f.z * 5.f + 10.f, 1e-3f);
}

// Start and stop within a second toggle the fly buttons once; once the second has passed since
// the toggle, every button is shown again.
TEST_F(FlightTest, FlyButtonsToggleOncePerSecondAndComeBackAfterIt) {
    AnimationController& c = HighHero(0.f);
    c.UseSuperFly = true;
    engine::SceneObject& a = world->CreateObject("Fly button");
    engine::SceneObject& b = world->CreateObject("Fly sprint button");
    b.SetActive(false);
    c.FlyInputs = {engine::Ref<engine::SceneObject>(&a), engine::Ref<engine::SceneObject>(&b)};
    Steps(249);  // at 5 s
    const float t0 = Now();
    c.StartSuperFly();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FLOAT_EQ(c.FlyInputsCDstart, t0);
    Steps(25);  // half a second
    c.StopSuperFly();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FLOAT_EQ(c.FlyInputsCDstart, t0);
    Steps(20);
    EXPECT_FALSE(a.ActiveSelf());
    Steps(6);  // past the second: the step restores them all
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
}

// Flight releases exactly the immunities it raised: a knock-down in flight (the controller's
// reset) and the next take-off leave the counts where they were, and switching one off in
// flight releases it once, never another cause's raise.
TEST_F(FlightTest, FlightReleasesExactlyTheImmunitiesItRaised) {
    AnimationController& c = HighHero(0.f);
    game::Human& human = *hero->GetComponent<game::Human>();
    c.UseSuperFly = true;
    c.RDCollInvulOnFly = true;
    c.RDExpInvulOnFly = true;
    c.StartSuperFly();
    EXPECT_EQ(human.rdCollInvulCount, 1);
    EXPECT_EQ(human.rdExpInvulCount, 1);
    c.Reset();  // a knock-down swaps the body for a ragdoll
    EXPECT_EQ(human.rdCollInvulCount, 0);
    EXPECT_EQ(human.rdExpInvulCount, 0);
    c.StartSuperFly();  // the next step takes off again
    c.Reset();
    c.StartSuperFly();
    c.StopSuperFly();
    EXPECT_EQ(human.rdCollInvulCount, 0);
    EXPECT_EQ(human.rdExpInvulCount, 0);
    EXPECT_FALSE(human.RDCollInvul());

    // Another cause holds the collision immunity throughout.
    human.SetRDCollInvul(true);
    c.StartSuperFly();
    EXPECT_EQ(human.rdCollInvulCount, 2);
    c.SetCollisionInvulStatus(false);
    EXPECT_EQ(human.rdCollInvulCount, 1);
    c.SetCollisionInvulStatus(true);  // grants nothing until the next take-off
    EXPECT_EQ(human.rdCollInvulCount, 1);
    c.StopSuperFly();
    EXPECT_EQ(human.rdCollInvulCount, 1);
    EXPECT_TRUE(human.RDCollInvul());
    EXPECT_EQ(human.rdExpInvulCount, 0);
}

// Stopping flight: drag back, the wall contact forgotten, upright and level, the events.
TEST_F(FlightTest, StoppingFlightRestoresTheWalkingBody) {
    AnimationController& c = HighHero(0.f);
    int starts = 0, stops = 0;
    c.StartSuperFlyEvent.Add([&] { ++starts; });
    c.StopSuperFlyEvent.Add([&] { ++stops; });
    const float drag = HeroBody().Drag();
    c.StartSuperFly();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(HeroBody().Drag(), 1.f);
    c.collisionNormal = {1.f, 0.f, 0.f};
    hero->GetTransform().SetRotation(engine::Quaternion::Euler(30.f, 45.f, 10.f));
    c.StopSuperFly();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(c.IsSuperFlying);
    EXPECT_FLOAT_EQ(HeroBody().Drag(), drag);
    EXPECT_EQ(c.collisionNormal, glm::vec3(0.f));
    EXPECT_TRUE(c.resetNearWalls);
    const glm::vec3 e = hero->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 0.f, 1e-3f);
    EXPECT_NEAR(e.y, 45.f, 1e-3f);
    EXPECT_NEAR(e.z, 0.f, 1e-3f);
}

// Near the ground a sprinting flight's pitch is at most 5 nose-down, also from a nose-up
// attitude; the next flight step after a stop reports the wall contact once.
TEST_F(FlightTest, NearTheGroundTheFlightStaysNearlyLevel) {
    Ground();
    AnimationController& c = Hero({0.f, 0.f, 0.f});
    Steps(20);
    c.UseSuperFly = true;
    c.StartSuperFly();
    driver->controller = nullptr;
    c.input.sprint = true;  // the record of the last step, as the root-motion hook reads it
    for (float pitch : {350.f, 30.f}) {
        SCOPED_TRACE(pitch);
        hero->GetTransform().SetRotation(engine::Quaternion::Euler(pitch, 0.f, 0.f));
        driver->record.lookPos = hero->GetTransform().Position() + hero->GetTransform().Forward() * 100.f;
        ASSERT_TRUE(c.SurfaceSensor->AboveGround());
        c.FlyMovement(hero->GetTransform().InverseTransformDirection(driver->record.lookPos -
                                                                     hero->GetTransform().Position()));
        EXPECT_NEAR(hero->GetTransform().EulerAngles().x, 5.f, 1e-3f);
    }
    c.StopSuperFly();
    c.StartSuperFly();
    c.FlyMovement({0.f, 0.f, 1.f});
    EXPECT_TRUE(c.FlyNearWalls());
    EXPECT_EQ(c.turnAnimMult, -1);
    c.FlyMovement({0.f, 0.f, 1.f});
    EXPECT_FALSE(c.FlyNearWalls());
    EXPECT_EQ(c.turnAnimMult, 1);
}

// Flight follows the hero's flight state each step: on, gliding ends and flight starts; off,
// flight stops. Without the ability nothing follows.
TEST_F(FlightTest, FlightFollowsTheHerosFlightState) {
    AnimationController& c = HighHero(0.f);
    game::Player* owner = hero->GetComponent<game::Player>();
    ASSERT_NE(owner, nullptr);
    owner->defMoveState = game::Player::MoveState::Fly;
    FallingStep(-12.f);
    EXPECT_FALSE(c.IsSuperFlying);  // no ability
    EXPECT_TRUE(c.IsGliding());
    c.UseSuperFly = true;
    FallingStep(-12.f);
    EXPECT_TRUE(c.IsSuperFlying);
    EXPECT_FALSE(c.IsGliding());
    EXPECT_EQ(c.animState, game::AnimState::Fly);
    owner->defMoveState = game::Player::MoveState::Default;
    FallingStep(-12.f);
    EXPECT_FALSE(c.IsSuperFlying);
}

}  // namespace

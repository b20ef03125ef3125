#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonCameraMode.h"
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "game/camera/config/ThirdPersonConfigBIG.h"
#include "game/input/InputManager.h"
#include "game/player/targeting/TargetManager.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// The on-foot mode with the hero's aiming stood in by the test.
class AimedThirdPersonMode : public ThirdPersonCameraMode {
public:
    std::optional<AutoAimView> aim;

protected:
    std::optional<AutoAimView> AutoAimSource() const override { return aim; }
};

float Yaw(const Vec3& dir) {
    float yaw, elevation;
    Math::ToSpherical(dir, yaw, elevation);
    return yaw;
}
float Elevation(const Vec3& dir) {
    float yaw, elevation;
    Math::ToSpherical(dir, yaw, elevation);
    return elevation;
}

// A hero at the origin looking along +z, the camera rig "GameCamera" holding the manager's
// object and the mode objects "OnFoot" (ThirdPerson, activated at start), "Big"
// (ThirdPersonBig) and "Empty" (None); the collision service on its own object. The input
// slots are written by the test (no preset fills them).
class ThirdPersonModeTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PhysicsWorld::Install(*world);
        SceneObject& collisionObject = world->CreateObject("CameraCollision");
        collisionObject.AddComponent<CollisionConfig>();
        collision = collisionObject.AddComponent<CameraCollision>();
        hero = &world->CreateObject("Hero");
    }

    template <class Mode = ThirdPersonCameraMode>
    void Build(bool withCollision = true) {
        if (!withCollision) world->DestroyImmediate(&collision->Owner());
        SceneObject& rig = world->CreateObject("GameCamera");
        SceneObject& managerObject = world->CreateObject("Main Camera");
        managerObject.SetActive(false);
        managerObject.SetTag("MainCamera");
        managerObject.GetTransform().SetParent(&rig.GetTransform());
        camera = managerObject.AddComponent<Camera>();
        camera->GetTransform().SetPosition({3, 4, -6});

        SceneObject& onFoot = world->CreateObject("OnFoot");
        onFoot.GetTransform().SetParent(&rig.GetTransform());
        onFoot.AddComponent<ThirdPersonConfig>();
        mode = onFoot.AddComponent<Mode>();
        SceneObject& big = world->CreateObject("Big");
        big.GetTransform().SetParent(&rig.GetTransform());
        big.AddComponent<ThirdPersonConfigBIG>();
        bigMode = big.AddComponent<ThirdPersonCameraModeBIG>();
        SceneObject& empty = world->CreateObject("Empty");
        empty.GetTransform().SetParent(&rig.GetTransform());
        empty.AddComponent<EmptyConfig>();
        empty.AddComponent<EmptyCameraMode>();

        manager = managerObject.AddComponent<CameraManager>();
        manager->CameraTarget.Reset(&hero->GetTransform());
        manager->ActivateModeOnStart.Reset(mode);
        managerObject.SetActive(true);
        inputs = &InputManager::Instance();
    }

    void Slot(InputType type, InputValue value) {
        Input* slot = inputs->GetInput(type);
        slot->Valid = true;
        slot->Value = value;
    }
    void Look(Vec2 v) { Slot(InputType::Rotate, v); }
    Vec3 Forward() const { return camera->GetTransform().Forward(); }
    ThirdPersonConfig& OnFootConfig() { return *mode->Owner().GetComponent<ThirdPersonConfig>(); }

    // Runs frames until `seconds` of game time have passed since the call, look input zero.
    void Run(float seconds, float dt = 1.f / 60.f) {
        const int n = int(std::lround(seconds / dt));
        Frames(n, dt);
    }

    CameraCollision* collision = nullptr;
    SceneObject* hero = nullptr;
    Camera* camera = nullptr;
    ThirdPersonCameraMode* mode = nullptr;
    ThirdPersonCameraModeBIG* bigMode = nullptr;
    CameraManager* manager = nullptr;
    InputManager* inputs = nullptr;
};

TEST_F(ThirdPersonModeTest, ActivationHoldsTheCameraBehindTheHeroForOneSecond) {
    hero->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    Build();
    ASSERT_EQ(manager->GetCurrentCameraMode(), mode);
    Look({0.01f, 0});
    const float dt = 0.05f;
    float time = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1, dt);
        time += dt;
        SCOPED_TRACE(time);
        if (time < 1.f - dt / 2) {
            EXPECT_NEAR(Yaw(Forward()), Scalar::Pi / 2, 1e-4f);
            EXPECT_NEAR(Elevation(Forward()), 0.f, 1e-4f);  // the default pitch
        } else if (time > 1.f + dt / 2) {
            EXPECT_GT(Yaw(Forward()), Scalar::Pi / 2 + 0.05f);  // the look input turns it
        }
    }
    // The camera stands the distance back from the look point along its view.
    EXPECT_NEAR(Vector::Distance(camera->GetTransform().Position(), mode->cameraTarget), mode->targetDistance,
                1e-3f);
}

TEST_F(ThirdPersonModeTest, ResetInputHoldsTheCameraBehindTheHeroForATenthOfASecond) {
    Build();
    Look({0.01f, 0});
    Run(1.5f);
    ASSERT_GT(std::fabs(Yaw(Forward())), 0.2f);
    Slot(InputType::Reset, true);
    const float dt = 0.02f;
    Frames(1, dt);
    Slot(InputType::Reset, false);
    float time = dt;
    EXPECT_NEAR(Yaw(Forward()), 0.f, 1e-4f);
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1, dt);
        time += dt;
        SCOPED_TRACE(time);
        if (time < 0.1f - dt / 2) {
            EXPECT_NEAR(Yaw(Forward()), 0.f, 1e-4f);
        } else if (time > 0.1f + dt / 2) {
            EXPECT_GT(Yaw(Forward()), 0.01f);
        }
    }
    // The mode's own Reset (called on every activation) holds it for a full second again.
    mode->Reset();
    EXPECT_EQ(mode->activateTimeout, 1.f);
}

TEST_F(ThirdPersonModeTest, LookInputLeavesThePitchExactlyAtItsLimits) {
    Build();
    Look({0, 0});
    Run(1.1f);
    struct Case {
        const char* name;
        float stick;
        float pitch;
    };
    const Case cases[] = {{"looking down past the maximum", -1.f, 80.f}, {"looking up past the minimum", 1.f, -80.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            Look({0, c.stick});
            Frames(1);
            EXPECT_FLOAT_EQ(-mode->rotY * Scalar::Rad2Deg, c.pitch);
            EXPECT_EQ(mode->rotY, -c.pitch * Scalar::Deg2Rad);
            EXPECT_NEAR(-Elevation(Forward()) * Scalar::Rad2Deg, c.pitch, 1e-3f);
        }
    }
}

TEST_F(ThirdPersonModeTest, RunningSidewaysSwingsTheYawOnlyWhileLookInputIsOld) {
    Build();
    Look({0, 0});
    Run(1.1f);
    struct Case {
        const char* name;
        Vec2 stick;
        bool freshLook;
        bool swings;
    };
    const Case cases[] = {
        {"sideways", {1, 0}, false, true},
        {"straight up", {0, 1}, false, false},
        {"sideways just after look input", {1, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(InputType::Move, c.stick);
        const float before = mode->rotX;
        float fastest = 0.f;
        for (int i = 0; i < 5; ++i) {
            // Look input of this very frame keeps the time since it at 0.
            Look(c.freshLook ? Vec2(0.000001f, 0) : Vec2(0, 0));
            hero->GetTransform().SetPosition(hero->GetTransform().Position() + Vec3(0.2f, 0, 0));
            Frames(1);
            fastest = std::fmax(fastest, mode->targetVelocity);
        }
        EXPECT_GT(fastest, 1.f);
        if (c.swings) {
            EXPECT_GT(mode->rotX - before, 0.001f);
        } else {
            EXPECT_NEAR(mode->rotX - before, 0.f, 1e-5f + 0.000001f * 8.f * 5.f);
        }
        // Let the camera settle, recentred, before the next case.
        Look({0, 0});
        Slot(InputType::Move, Vec2(0, 0));
        mode->Reset();
        Run(1.1f);
    }
}

TEST_F(ThirdPersonModeTest, WithoutSpringOrDeadZoneTheFollowPointIsTheFilteredHero) {
    Build();
    Look({0, 0});
    for (int i = 0; i < 30; ++i) {
        hero->GetTransform().SetPosition({0.1f * float(i), 0, 0.05f * float(i)});
        Frames(1);
        EXPECT_EQ(mode->targetPos, mode->targetFilter.GetValue());
    }
}

TEST_F(ThirdPersonModeTest, DeadZoneKeepsTheFollowPointWhileTheHeroStaysInsideTheEllipse) {
    Build();
    OnFootConfig().SetVector2("Default", "DeadZone", {2.f, 1.f});
    OnFootConfig().SetFloat("Default", "Spring", 0.0001f);
    Look({0, 0});
    Run(1.5f);  // the blend of the configuration reaches its values
    ASSERT_NEAR(Yaw(Forward()), 0.f, 1e-4f);
    const Vec3 start = mode->targetPos;

    hero->GetTransform().SetPosition({1.5f, 0, 0});  // across the view
    Run(0.5f);
    EXPECT_NEAR(Vector::Distance(mode->targetPos, start), 0.f, 1e-4f);

    hero->GetTransform().SetPosition({0, 0, 0});
    Run(0.5f);
    hero->GetTransform().SetPosition({0, 0, 1.5f});  // along the view
    Run(0.5f);
    EXPECT_NEAR(mode->targetPos.x, 0.f, 1e-3f);
    EXPECT_NEAR(mode->targetPos.z, 0.5f, 1e-3f);
}

TEST_F(ThirdPersonModeTest, DebugRingShowsTheDeadZoneAboveTheFollowPoint) {
    Build();
    mode->dbgRing = true;
    manager->SetMode(Modes::Type::None, false);
    manager->SetMode(Modes::Type::ThirdPerson, false);  // activation makes the ring
    SceneObject* ring = mode->debugRing.Live();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveSelf());
    OnFootConfig().SetVector2("Default", "DeadZone", {2.f, 1.f});
    Look({0, 0});
    Run(1.f);
    EXPECT_NEAR(Vector::Distance(ring->GetTransform().Position(), mode->targetPos + Vec3(0, 2, 0)), 0.f, 1e-4f);
    // Activated again, the mode keeps its one ring.
    manager->SetMode(Modes::Type::None, false);
    manager->SetMode(Modes::Type::ThirdPerson, false);
    EXPECT_EQ(mode->debugRing.Live(), ring);
}

TEST_F(ThirdPersonModeTest, AutoResetRecentresAfterOneSecondWithoutLookInput) {
    Build();
    Look({0, 0});
    Run(1.1f);
    for (int i = 0; i < 10; ++i) {
        Look({0.01f, 0});
        Frames(1);
    }
    const float turned = Yaw(Forward());
    ASSERT_GT(turned, 0.5f);
    EXPECT_TRUE(mode->hasRotated);
    Look({0, 0});
    Run(1.f);  // 0.1 s until the countdown starts, then 1 s of it
    EXPECT_NEAR(Yaw(Forward()), turned, 1e-4f);
    Run(0.2f);
    EXPECT_LT(Yaw(Forward()), turned - 0.05f);
    Run(2.f);
    // The recentring ends within a tenth of a radian of home.
    EXPECT_LT(std::fabs(Yaw(Forward())), 0.1f);
    EXPECT_FALSE(mode->hasRotated);
    const float settled = Yaw(Forward());
    Run(1.f);
    EXPECT_EQ(Yaw(Forward()), settled);
}

// Turns the camera by look input, lets go and runs 1.6 s of real time at a quarter of the
// speed (0.4 s of game time); true when the recentring began meanwhile.
class SlowMotionResetTest : public ThirdPersonModeTest {
protected:
    bool RecentringBeginsInSlowMotion(bool big) {
        Build();
        if (big) manager->SetMode(Modes::Type::ThirdPersonBig, false);
        ThirdPersonCameraBase* current = big ? static_cast<ThirdPersonCameraBase*>(bigMode) : mode;
        Look({0, 0});
        Run(2.f);  // the hold and the switch's blend are over
        for (int i = 0; i < 10; ++i) {
            Look({0.01f, 0});
            Frames(1);
        }
        const float turned = Yaw(Forward());
        EXPECT_GT(turned, 0.5f);
        Look({0, 0});
        Time::SetTimeScale(0.25f);
        Run(1.6f);
        EXPECT_TRUE(current->hasRotated);
        return Yaw(Forward()) < turned - 0.05f;
    }
};

TEST_F(SlowMotionResetTest, OnFootCameraCountsRealTimeAndRecentres) { EXPECT_TRUE(RecentringBeginsInSlowMotion(false)); }

TEST_F(SlowMotionResetTest, BigCameraCountsGameTimeAndWaits) { EXPECT_FALSE(RecentringBeginsInSlowMotion(true)); }

TEST_F(ThirdPersonModeTest, AimAssistTurnsTowardTheTargetOnceAPress) {
    Build<AimedThirdPersonMode>();
    auto* aimed = static_cast<AimedThirdPersonMode*>(mode);
    SceneObject& enemy = world->CreateObject("Enemy");
    enemy.GetTransform().SetPosition({20, 1, 20});
    aimed->aim = ThirdPersonCameraBase::AutoAimView{true, &enemy.GetTransform(), {0, 0.5f, 0}};
    Look({0, 0});
    Run(1.1f);
    const float dt = 0.05f;
    auto pressFor = [&](int frames) {
        Slot(InputType::Aim, true);
        int turning = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = Yaw(Forward());
            Frames(1, dt);
            if (std::fabs(Yaw(Forward()) - before) > 1e-5f) ++turning;
        }
        return turning;
    };
    // 0.2 s of assist at 0.05 s a frame: four frames turn, then the camera is the player's.
    EXPECT_EQ(pressFor(10), 4);
    EXPECT_TRUE(aimed->currentAutoAimPerformed);
    EXPECT_GT(Yaw(Forward()), 0.05f);
    Slot(InputType::Aim, false);
    Frames(1, dt);
    EXPECT_FALSE(aimed->currentAutoAimPerformed);
    EXPECT_EQ(pressFor(10), 4);

    // No assist with auto aim switched off, or toward a target whose object is inactive.
    Slot(InputType::Aim, false);
    Frames(1, dt);
    aimed->aim->UseAutoAim = false;
    EXPECT_EQ(pressFor(3), 0);
    Slot(InputType::Aim, false);
    Frames(1, dt);
    aimed->aim->UseAutoAim = true;
    enemy.SetActive(false);
    EXPECT_EQ(pressFor(3), 0);
}

TEST_F(ThirdPersonModeTest, AimAssistFollowsTheScenesTargeting) {
    Build();
    Look({0, 0});
    Run(1.1f);
    Slot(InputType::Aim, true);
    Frames(3);
    EXPECT_NEAR(Yaw(Forward()), 0.f, 1e-5f);  // no targeting in the scene: nothing happens

    SceneObject& enemy = world->CreateObject("Enemy");
    enemy.GetTransform().SetPosition({-20, 1, 20});
    LogCapture log;  // the targeting warns of its missing crosshair
    TargetManager* aiming = world->CreateObject("TargetManager").AddComponent<TargetManager>();
    Frames(1);
    aiming->UseAutoAim = true;
    aiming->AutoAimTarget.Reset(&enemy.GetTransform());
    Frames(3);
    EXPECT_LT(Yaw(Forward()), -0.05f);
}

TEST_F(ThirdPersonModeTest, AWallBehindPullsTheCameraInByAFixedShareEachStep) {
    Build();
    Look({0, 0});
    Run(1.1f);
    Run(3.f);  // from where the camera stood at the start to "Distance"
    ASSERT_NEAR(mode->targetDistance, 2.f, 0.01f);
    // A wall across -z, 1.5 behind the look point: the camera may keep 1.0.
    SceneObject& wall = world->CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, mode->cameraTarget.z - 1.55f});
    wall.AddComponent<BoxCollider>()->SetSize({20, 20, 0.1f});
    Frames(1);
    const float d0 = mode->targetDistance;
    mode->UpdateCollision();
    EXPECT_NEAR(mode->collisionDistance, 1.f, 1e-3f);
    EXPECT_NEAR((mode->targetDistance - 1.f) / (d0 - 1.f), 1.f - 0.05f, 1e-4f);  // "ClipSpeed"
    Run(3.f);
    EXPECT_NEAR(mode->targetDistance, 1.f, 1e-3f);
    world->DestroyImmediate(&wall);
    Frames(1);
    const float d1 = mode->targetDistance;
    mode->UpdateCollision();
    EXPECT_NEAR((2.f - mode->targetDistance) / (2.f - d1), 1.f - 0.4f, 1e-4f);  // "ReturnSpeed"
}

TEST_F(ThirdPersonModeTest, WithoutCollisionOrWithZeroDistanceTheCameraStaysFinite) {
    LogCapture log;
    Build(false);
    Look({0.01f, 0.01f});
    Run(1.5f);
    EXPECT_NEAR(mode->targetDistance, 2.f, 1e-4f);
    OnFootConfig().SetFloat("Default", "Distance", 0.f);
    Run(1.f);
    const Vec3 p = camera->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(mode->currCollisionTargetDist));
}

TEST_F(ThirdPersonModeTest, ADestroyedHeroLeavesTheCameraAtItsLastFollowPoint) {
    Build();
    Look({0.01f, 0});
    hero->GetTransform().SetPosition({4, 0, 4});
    Run(1.5f);
    world->Destroy(hero);
    Run(1.f);
    const Vec3 followed = mode->targetPos;
    Run(1.f);
    EXPECT_NEAR(Vector::Distance(mode->targetPos, followed), 0.f, 1e-5f);
    const Vec3 p = camera->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(ThirdPersonModeTest, OnFootCameraClearsTheDrivingFlagAndNeverSetsIt) {
    SceneObject& hubObject = world->CreateObject("GameManager");
    GameManager* hub = hubObject.AddComponent<GameManager>();
    hub->playerIsDriving = true;
    Build();
    EXPECT_FALSE(hub->playerIsDriving);  // shown at start: on foot
    // Hidden for a camera that is no vehicle's (shop, ragdoll, gliding): still not driving.
    manager->SetMode(Modes::Type::None, false);
    EXPECT_FALSE(hub->playerIsDriving);
    // The vehicle camera sets the flag; the big on-foot camera leaves it alone.
    hub->playerIsDriving = true;
    manager->SetMode(Modes::Type::ThirdPersonBig, false);
    EXPECT_TRUE(hub->playerIsDriving);
    manager->SetMode(Modes::Type::ThirdPerson, false);
    EXPECT_FALSE(hub->playerIsDriving);
}

}  // namespace

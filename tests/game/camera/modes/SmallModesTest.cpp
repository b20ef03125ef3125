/*
 * Checks the dead, shop, look-at, first person, debug, orbit and role-playing cameras, each in a
 * rig of its own. A test adds its mode, calls Start(), feeds input through a ModeInput preset, the
 * keyboard or the mouse, runs frames and compares the view or the mode's fields with worked-out
 * numbers. Several tests turn the manager's transition off, so the view shows the mode's own pose
 * and not a blend. After changing configured values, some run extra frames so that the
 * configuration's blend is over before they measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/config/DebugConfig.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/config/FPSConfig.h"
#include "game/camera/config/LookAtConfig.h"
#include "game/camera/Math.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/DebugCameraMode.h"
#include "game/camera/modes/FPSCameraMode.h"
#include "game/camera/config/OrbitConfig.h"
#include "game/camera/modes/LookAtCameraMode.h"
#include "game/camera/config/RPGConfig.h"
#include "game/camera/modes/OrbitCameraMode.h"
#include "game/camera/modes/RPGCameraMode.h"
#include "game/camera/modes/ShopCameraMode.h"
#include "game/input/presets/GameInput.h"
#include "game/input/InputManager.h"
#include "game/camera/modes/ModeTestWorld.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kRad2Deg = 57.29578f;

// Reads the view's direction back as angles in radians, so the tests check what the camera really
// shows and not just the fields of the mode.
class SmallModesTest : public testing_support::ModeTestWorld {
protected:
    float Yaw() {
        float x, y;
        Math::ToSpherical(View().Forward(), x, y);
        return x;
    }
    float Elevation() {
        float x, y;
        Math::ToSpherical(View().Forward(), x, y);
        return y;
    }
};

// The speed is in radians per second, and its sign gives the direction of the circling.
struct DeadCase {
    bool collision;
    float speed;
};

class DeadCameraTest : public SmallModesTest, public testing::WithParamInterface<DeadCase> {};

TEST_P(DeadCameraTest, CirclesAtItsActivationDistanceUnlessCollisionIsOn) {
    const DeadCase c = GetParam();
    if (c.collision) {
        camera->Owner().AddComponent<CollisionConfig>();
        camera->Owner().AddComponent<CameraCollision>();
    }
    // Added first so that it is the start mode. The dead camera must be entered later, once the
    // view has been placed, because it takes its distance from the view at that moment.
    AddMode<EmptyCameraMode, EmptyConfig>("Empty");
    auto* dead = AddMode<DeadCameraMode, DeadConfig>("Dead");
    Start();
    Frames(1, 0.02f);
    View().SetPosition({0, 3, -4});  // 5 from the hero
    manager->SetMode(Modes::Type::Dead, false);
    manager->transition = false;  // look at the mode's own pose
    // Checked before a frame runs: the distance comes from the activation, from a view 3 up and 4
    // back, which makes 5.
    EXPECT_NEAR(dead->targetDistance, 5.f, 1e-4f);
    auto* config = dead->GetComponent<DeadConfig>();
    config->SetBool("Default", "Collision", c.collision);
    config->SetFloat("Default", "RotationSpeed", c.speed);
    Frames(15, 0.02f);  // past the configuration's own blend
    const float yaw0 = Yaw();
    // 50 frames of 0.02 s make one second, so the yaw should change by the speed itself.
    Frames(50, 0.02f);
    // The remainder brings the difference back into half a turn either way. Going from 3.0 by 0.5
    // reads as about -2.78, a raw difference of -5.78, which becomes 0.5 again.
    EXPECT_NEAR(std::remainder(Yaw() - yaw0, 6.2831853f), c.speed, 1e-3f);
    EXPECT_NEAR(Elevation() * kRad2Deg, -50.f, 1e-3f);
    if (!c.collision) {
        EXPECT_NEAR(dead->targetDistance, 5.f, 1e-4f);
    } else {
        Frames(200, 0.02f);  // nothing in the way: it settles at "Distance"
        EXPECT_NEAR(dead->targetDistance, 2.f, 1e-2f);
    }
    // Holds with and without collision: the camera stands at the mode's current distance from its
    // look point, whatever that distance has become.
    EXPECT_NEAR(glm::length(View().Position() - dead->cameraTarget), dead->targetDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadCameraTest,
                         testing::Values(DeadCase{false, 0.5f}, DeadCase{false, -0.5f}, DeadCase{true, 0.5f}));

TEST_F(SmallModesTest, ShopCameraCoversOnePercentOfTheGapPerFrame) {
    SceneObject& shelf = world->CreateObject("Shelf");
    shelf.GetTransform().SetPosition({10, 0, 0});
    target->SetParent(&shelf.GetTransform());
    // Set after the parent, so these numbers are relative to the shelf; in the world the hero
    // stands at (13, 1, 4).
    target->SetLocalPosition({3, 1, 4});
    // With void as the configuration type, AddMode() adds the mode without a configuration
    // component.
    auto* shop = AddMode<ShopCameraMode, void>("Shop");
    Start();
    SceneObject* finder = shop->positionFinder.Live();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Name(), "Position Finder");
    EXPECT_EQ(finder->GetTransform().Parent(), &shelf.GetTransform());
    // The finder is a sibling of the hero, 5 less along the parent's x: 3 becomes -2. That puts
    // the goal at (8, 1, 4) in the world.
    EXPECT_NEAR(glm::length(finder->GetTransform().LocalPosition() - Vec3(-2, 1, 4)), 0.f, 1e-5f);
    const Vec3 goal = finder->GetTransform().Position();
    manager->transition = false;
    View().SetPosition({0, 0, -20});
    const float gap = glm::length(goal - View().Position());
    shop->SetCameraConfigMode("Anything");  // no configurations: ignored
    // The alternating frame times would spoil the result if the step depended on them. Each frame
    // leaves 99 percent of the gap, so about 37 percent remains after 100.
    for (int i = 0; i < 100; ++i) Frames(1, i % 2 ? 0.01f : 0.05f);  // not scaled by time
    EXPECT_NEAR(glm::length(goal - View().Position()) / gap, std::pow(0.99f, 100.f), 1e-3f);
}

TEST_F(SmallModesTest, LookAtTimeoutOfZeroFinishesOnceAtOnce) {
    auto* look = AddMode<LookAtCameraMode, LookAtConfig>("LookAt");
    Start();
    Frames(1);
    look->SetCameraTarget(nullptr);  // no target: its step leaves the turn alone
    int finished = 0;
    look->finishedCallback.Add([&] { ++finished; });
    look->LookAt(Vec3(5, 0, 5), 0.f);
    Frames(1);
    EXPECT_EQ(finished, 1);
    // More frames must not report the same turn again. The timeout is then negative, the state in
    // which no turn is running.
    Frames(5);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(look->targetTimeout, 0.f);
}

TEST_F(SmallModesTest, ALookAtFinishListenerIsToldUntilItIsTakenOff) {
    auto* look = AddMode<LookAtCameraMode, LookAtConfig>("LookAt");
    Start();
    Frames(1);
    look->SetCameraTarget(nullptr);
    int finished = 0;
    // The handle has to be kept, as it is what takes this listener off again.
    const engine::EventHandle listener = look->RegisterFinishCallback([&] { ++finished; });
    look->LookAt(Vec3(5, 0, 5), 0.f);
    Frames(1);
    EXPECT_EQ(finished, 1);
    look->UnregisterFinishCallback(listener);
    // The same turn as before, so the count can stay at 1 only because the listener is gone.
    look->LookAt(Vec3(5, 0, 5), 0.f);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SmallModesTest, LookAtAimsWhereTheCameraLooksOnActivation) {
    auto* look = AddMode<LookAtCameraMode, LookAtConfig>("LookAt");
    Start();
    Frames(1);
    look->SetCameraTarget(nullptr);
    // The identity rotation looks along +z, so with nothing in the way the aim lies 100 units
    // ahead, at (0, 1, 100).
    View().SetPositionAndRotation({0, 1, 0}, Quaternion::Identity);
    look->ApplyCurrentCamera();
    EXPECT_NEAR(look->targetDistance, 100.f, 1e-3f);  // nothing hit
    EXPECT_NEAR(glm::length(look->cameraTarget - Vec3(0, 1, 100)), 0.f, 1e-3f);
    look->FixedStepUpdate();                            // no target: nothing happens
    EXPECT_LT(look->targetTimeout, 0.f);
}

TEST_F(SmallModesTest, FirstPersonTurnsAHundredthOfItsGainsAndHidesTheHero) {
    SceneObject& input = world->CreateObject("Input");
    auto* preset = input.AddComponent<testing_support::ModeInput>();
    input.AddComponent<InputManager>();
    // A renderer on a child of the hero, so the test also shows that hiding reaches below the
    // target object itself.
    auto* body = world->CreateObject("Body").AddComponent<MeshRenderer>();
    body->GetTransform().SetParent(target);
    target->SetPosition({0, 0, 0});
    auto* fps = AddMode<FPSCameraMode, FPSConfig>("FPS");
    AddMode<EmptyCameraMode, EmptyConfig>("Empty");
    Start();
    Frames(3);
    EXPECT_TRUE(body->Enabled());  // held at first
    Frames(5);
    EXPECT_FALSE(body->Enabled());  // "HideTarget"
    const float yaw0 = fps->rotX;
    preset->rotate = {1.f, 0.f};
    Frames(1);
    // One unit of look input for one frame turns the view by the gain of 8 times a hundredth, 0.08
    // radians. The orbit and role-playing tests expect the same amount.
    EXPECT_NEAR(fps->rotX - yaw0, 8.f * 0.01f, 1e-5f);
    preset->rotate = {0.f, 1000.f};  // far past the top
    Frames(1);
    EXPECT_NEAR(fps->rotY * kRad2Deg, 80.f, 1e-3f);  // looking up, held at the limit
    EXPECT_NEAR(glm::length(View().Position() - target->Position()), 0.f, 1e-5f);
    // Leaving the mode must show the hero again, or he would stay hidden under the next camera.
    manager->SetMode(Modes::Type::None, false);
    EXPECT_TRUE(body->Enabled());
}

TEST_F(SmallModesTest, DebugCameraFliesWithKeysAndLooksOnlyWithTheCursorLocked) {
    auto* debug = AddMode<DebugCameraMode, DebugConfig>("Debug");
    Start();
    Frames(1);
    manager->transition = false;
    // The lock flag is static and shared with the other tests, so it is saved here and put back at
    // the end. The checks in between do not stop the test, so the last line is reached even when
    // one fails.
    const bool locked = CursorLocking::IsLocked;
    CursorLocking::IsLocked = false;
    // Both are read before the key is pressed, because the frame moves the view. The expected step
    // is 0.5 x 0.1 x 10, half a unit forward.
    const Vec3 start = View().Position();
    const Vec3 forward = View().Forward();
    InputSystem::Current().PressKey(KeyCode::W);
    Frames(1, 0.1f);
    EXPECT_NEAR(glm::length(View().Position() - (start + forward * (0.5f * 0.1f * 10.f))), 0.f, 1e-4f);
    InputSystem::Current().ReleaseKey(KeyCode::W);
    const float yaw = debug->rotX;
    InputSystem::Current().MoveMouse({40.f, 0.f});
    Frames(1);
    EXPECT_FLOAT_EQ(debug->rotX, yaw);
    CursorLocking::IsLocked = true;
    // The same mouse movement as above, so the lock alone makes the difference.
    InputSystem::Current().MoveMouse({40.f, 0.f});
    Frames(1);
    EXPECT_NE(debug->rotX, yaw);
    CursorLocking::IsLocked = locked;
}

TEST_F(SmallModesTest, OrbitCameraTurnsZoomsAndDragsItsLookPointWithinTheLimits) {
    SceneObject& input = world->CreateObject("Input");
    auto* preset = input.AddComponent<testing_support::ModeInput>();
    input.AddComponent<InputManager>();
    target->SetPosition({0, 0, 0});
    auto* orbit = AddMode<OrbitCameraMode, OrbitConfig>("Orbit");
    Start();
    manager->transition = false;
    View().SetPositionAndRotation({0, 0, -10}, Quaternion::Identity);
    // Set by hand to match the view placed 10 in front of the target, so the turn and zoom checks
    // start from a known distance.
    orbit->targetDistance = 10.f;
    Frames(1);
    EXPECT_NEAR(glm::length(orbit->cameraTarget), 0.f, 1e-5f);  // the target's position

    preset->rotate = {1.f, 0.f};
    Frames(1);
    preset->rotate = {0.f, 0.f};
    EXPECT_NEAR(orbit->rotX, 8.f * 0.01f, 1e-4f);
    EXPECT_NEAR(glm::length(View().Position() - orbit->cameraTarget), 10.f, 1e-3f);

    preset->zoom = 1.f;  // toward the look point, by the zoom factor
    Frames(1);
    preset->zoom = 0.f;
    // The zoom factor at 10 is 10 / (ln 10 + 1), about 3.03. One unit of zoom takes off twice
    // that, leaving about 3.94.
    EXPECT_NEAR(orbit->targetDistance, 10.f - 2.f * (10.f / (std::log(10.f) + 1.f)), 1e-2f);

    auto* config = orbit->GetComponent<OrbitConfig>();
    config->SetBool("Default", "DragLimits", true);
    config->SetVector2("Default", "DragLimitX", {-1.f, 1.f});
    Frames(20);  // past the configuration's own blend
    preset->panning = true;
    // The first panning frame gives the drag its starting point, so the next one counts as a move
    // away from it.
    preset->pan = {0.f, 0.f};
    Frames(1);
    preset->pan = {-100000.f, 0.f};  // a long drag to the left moves the point right, up to the limit
    Frames(1);
    preset->panning = false;
    EXPECT_NEAR(orbit->cameraTarget.x, 1.f, 1e-4f);

    config->SetBool("Default", "DisableRotation", true);
    const float yaw = orbit->rotX;
    preset->rotate = {1.f, 0.f};
    Frames(1);
    // The tolerance is far below the 0.08 radians that the same input gave earlier, so the input
    // must have been ignored.
    EXPECT_NEAR(orbit->rotX, yaw, 1e-4f);
}

TEST_F(SmallModesTest, RolePlayingCameraPitchesWithItsZoomAndTurnsAfterItsHold) {
    SceneObject& input = world->CreateObject("Input");
    auto* preset = input.AddComponent<testing_support::ModeInput>();
    input.AddComponent<InputManager>();
    target->SetPosition({0, 0, 0});
    auto* rpg = AddMode<RPGCameraMode, RPGConfig>("RPG");
    Start();
    manager->transition = false;
    auto* config = rpg->GetComponent<RPGConfig>();
    config->SetFloat("Default", "AngleZoomMin", 20.f);
    Frames(20);  // past the configuration's own blend
    EXPECT_NEAR(rpg->rotX, 45.f / kRad2Deg, 1e-4f);  // "DefaultAngleX" while held
    // The pitch goes from 20 degrees at zoom 2 up by 30 over the next 48 units. At zoom 10 that is
    // a sixth of the way, so 25 degrees.
    EXPECT_NEAR(rpg->ZoomPitch(), 20.f + 30.f * (10.f - 2.f) / 48.f, 1e-3f);

    preset->zoom = 100.f;  // all the way in, no further than "DistanceMin"
    Frames(1);
    preset->zoom = 0.f;
    EXPECT_FLOAT_EQ(rpg->targetZoom, 2.f);
    // A further frame lets the view take up the new zoom. At the nearest zoom the pitch is the
    // minimum of 20 degrees, looking down.
    Frames(1);
    EXPECT_NEAR(Elevation() * kRad2Deg, -20.f, 1e-3f);
    EXPECT_NEAR(glm::length(View().Position() - rpg->cameraTarget), 2.f, 1e-3f);

    Frames(60);  // the hold is over: look input turns it
    const float yaw = rpg->rotX;
    preset->rotate = {1.f, 0.f};
    Frames(1);
    EXPECT_NEAR(rpg->rotX - yaw, 8.f * 0.01f, 1e-4f);
}

}  // namespace

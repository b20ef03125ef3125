/*
 * Checks the strategy camera, whose look point slides over a ground plane by key input, by
 * dragging and by a pointer near the screen border, and which stands back from that point by its
 * zoom. A test first writes the settings it needs, then calls Begin(), which starts the rig and
 * lets it settle, and then feeds one kind of input. Most results are read as the change of the
 * look point between two frames, split into the view's right and forward directions along the
 * ground. The parameterized suites express expected moves as multiples of a unit, so each table
 * stays free of the zoom factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Device.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/Math.h"
#include "game/camera/config/RTSConfig.h"
#include "game/camera/modes/ModeTestWorld.h"
#include "game/camera/modes/RTSCameraMode.h"
#include "game/input/InputManager.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kStep = 0.1f;
// The zoom factor at the default distance of 10.
const float ZoomFactor10 = 10.f / (std::log(10.f) + 1.f);

class StrategyCameraTest : public testing_support::ModeTestWorld {
protected:
    void SetUp() override {
        ModeTestWorld::SetUp();
        // A fixed screen size gives the pixel positions in the tests their meaning: Centre is the
        // exact middle, and x = 1919 is the last column.
        Device().screenWidth = 1920;
        Device().screenHeight = 1080;
        InputSystem::Current().SetMousePosition(Centre);  // away from the borders
        SceneObject& input = world->CreateObject("Input");
        preset = input.AddComponent<testing_support::ModeInput>();
        input.AddComponent<InputManager>();
        target->SetPosition({0, 0, 0});
        mode = AddMode<RTSCameraMode, RTSConfig>("RTS");
        config = mode->GetComponent<RTSConfig>();
        // Loaded here because the tests write settings into it before Begin() starts the mode.
        config->EnsureLoaded();
    }
    // Wakes the rig and lets the configuration settle.
    void Begin() {
        Start();
        manager->transition = false;
        // 20 frames of 0.1 s are two seconds, during which no input is given, so the look point is
        // at rest when a test begins to measure.
        Frames(20, kStep);
    }
    Vec3 Look() const { return mode->cameraTarget; }
    // The ground point under a screen position, as the camera sees it now.
    Vec3 Under(const Vec2& screen) const {
        // Intersects the view ray with the mode's own ground plane. The result holds for the
        // current view only, so the drag tests call it again after each frame.
        const Ray ray = camera->ScreenPointToRay(screen);
        float enter = 0.f;
        EXPECT_TRUE(mode->groundPlane.Raycast(ray, &enter));
        return ray.origin + ray.direction * enter;
    }
    // The horizontal directions of the view for its yaw. At yaw 0 they are +x and +z; at the
    // default 45 degrees, right is (0.71, 0, -0.71) and forward (0.71, 0, 0.71).
    Vec3 Right() const { return {std::cos(mode->rotX), 0.f, -std::sin(mode->rotX)}; }
    Vec3 Forward() const { return {std::sin(mode->rotX), 0.f, std::cos(mode->rotX)}; }

    static constexpr Vec2 Centre{960.f, 540.f};
    testing_support::ModeInput* preset = nullptr;
    RTSCameraMode* mode = nullptr;
    RTSConfig* config = nullptr;
};

TEST_F(StrategyCameraTest, StandsOverTheTargetAtItsZoomLookingDownAtTheZoomPitch) {
    // Away from zero on all three axes, so a coordinate that was not followed would show up.
    target->SetPosition({4, 2, -3});
    Begin();
    EXPECT_NEAR(glm::length(Look() - Vec3(4, 2, -3)), 0.f, 1e-4f);  // "FollowTargetY", no offset
    EXPECT_NEAR(glm::length(View().Position() - Look()), 10.f, 1e-3f);
    float yaw, pitch;
    Math::ToSpherical(View().Forward(), yaw, pitch);
    EXPECT_NEAR(yaw * 57.29578f, 45.f, 1e-3f);     // "DefaultAngleX"
    EXPECT_NEAR(pitch * 57.29578f, -50.f, 1e-3f);  // "AngleY" = "AngleZoomMin"
}

// The expected shares are signed: negative means left or backward.
struct KeyCase {
    const char* name;
    Vec2 keys;
    bool keyMove, disableHorizontal, disableVertical;
    float alongRight, alongForward;  // in units of "MoveSpeed" x zoom factor x 10 x frame time
};

class StrategyKeyTest : public StrategyCameraTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(StrategyKeyTest, MoveInputMovesTheViewAlongTheGroundByTheZoomFactor) {
    const KeyCase k = GetParam();
    config->SetFloat("Default", "MoveSpeed", 2.f);
    config->SetBool("Default", "KeyMove", k.keyMove);
    config->SetBool("Default", "DisableHorizontal", k.disableHorizontal);
    config->SetBool("Default", "DisableVertical", k.disableVertical);
    Begin();
    const Vec3 before = Look();
    preset->move = k.keys;
    Frames(1, kStep);
    // 2 x 3.03 x 10 x 0.1, about 6.06 units for one frame of full input. The case "Free" therefore
    // moves that far right and half as far back.
    const float unit = 2.f * ZoomFactor10 * 10.f * kStep;
    const Vec3 moved = Look() - before;
    // The dot products split the move into its two directions, so a locked direction can be
    // checked on its own.
    EXPECT_NEAR(glm::dot(moved, Right()), k.alongRight * unit, 1e-3f);
    EXPECT_NEAR(glm::dot(moved, Forward()), k.alongForward * unit, 1e-3f);
    EXPECT_FLOAT_EQ(moved.y, 0.f);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StrategyKeyTest,
                         testing::Values(KeyCase{"Free", {1.f, -0.5f}, true, false, false, 1.f, -0.5f},
                                         KeyCase{"KeysOff", {1.f, 1.f}, false, false, false, 0.f, 0.f},
                                         KeyCase{"SidewaysLocked", {1.f, 1.f}, true, true, false, 0.f, 1.f},
                                         KeyCase{"ForwardLocked", {1.f, 1.f}, true, false, true, 1.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrategyCameraTest, TheLookPointStaysInsideTheMapAndStartsThere) {
    target->SetPosition({40, 0, 0});  // outside the map
    config->SetVector2("Default", "MapCenter", {5.f, 0.f});
    config->SetVector2("Default", "MapSize", {20.f, 10.f});  // x -5..15, z -5..5
    Begin();
    // The map reaches 10 either side of x = 5, so the start at 40 is brought in to 15.
    EXPECT_NEAR(Look().x, 15.f, 1e-4f);
    // Sideways at 45 degrees: +x and -z, held at the corner.
    preset->move = {1.f, 0.f};
    // x is already at its limit while z still runs on to -5: each axis is limited by itself, so
    // the point slides along the edge instead of stopping.
    Frames(30, kStep);
    EXPECT_NEAR(Look().x, 15.f, 1e-4f);
    EXPECT_NEAR(Look().z, -5.f, 1e-4f);
    preset->move = {-1.f, 0.f};
    // Twice as many frames as before, since the point now has to cross the map's whole width of 20
    // to the opposite corner.
    Frames(60, kStep);
    EXPECT_NEAR(Look().x, -5.f, 1e-4f);
    EXPECT_NEAR(Look().z, 5.f, 1e-4f);
    // The camera moves along with the limited look point, so its distance is unchanged.
    EXPECT_NEAR(glm::length(View().Position() - Look()), 10.f, 1e-3f);
}

TEST_F(StrategyCameraTest, ADragKeepsTheGrabbedGroundUnderThePointerEvenAfterAZoom) {
    Begin();
    preset->panning = true;
    preset->pan = Centre;
    Frames(1, kStep);  // grabs
    // Read after the grabbing frame, so it is the ground point that the drag has to hold on to.
    const Vec3 grabbed = Under(Centre);
    preset->pan = Centre + Vec2(300.f, -120.f);
    Frames(1, kStep);
    EXPECT_NEAR(glm::length(Under(preset->pan) - grabbed), 0.f, 1e-3f);
    // Makes sure the view has really moved; a view that stood still should not count as a drag.
    EXPECT_GT(glm::length(Look()), 1.f);

    preset->zoom = 4.f;  // the view comes closer mid-drag: the drag grabs the ground again
    Frames(1, kStep);
    preset->zoom = 0.f;
    ASSERT_TRUE(mode->panning);
    // The zoom changed which ground lies under the resting pointer, so the reference point is
    // taken anew before the drag goes on.
    const Vec3 regrabbed = Under(preset->pan);
    preset->pan = Centre + Vec2(-200.f, 50.f);
    Frames(1, kStep);
    EXPECT_NEAR(glm::length(Under(preset->pan) - regrabbed), 0.f, 1e-3f);
}

struct MomentumCase {
    const char* name;
    float momentum;
    float slideShare;  // of the drag's last frame move
};

class StrategyMomentumTest : public StrategyCameraTest, public testing::WithParamInterface<MomentumCase> {};

TEST_P(StrategyMomentumTest, AReleasedDragSlidesOnForTheMomentumTimeAndStops) {
    const MomentumCase c = GetParam();
    config->SetFloat("Default", "DragMomentum", c.momentum);
    Begin();
    preset->panning = true;
    preset->pan = Centre;
    Frames(1, kStep);
    const Vec3 start = Look();
    preset->pan = Centre + Vec2(200.f, 0.f);
    // The whole drag happens in this one frame, so its move divided by the frame time is the speed
    // at release.
    Frames(1, kStep);
    const Vec3 dragged = Look() - start;
    ASSERT_GT(glm::length(dragged), 1.f);
    preset->panning = false;
    // 1.5 s, longer than the longest momentum time of 1 s in the cases.
    Frames(15, kStep);  // past the momentum time
    const Vec3 slid = Look() - start - dragged;
    // Compares vectors, so the slide must also keep the direction of the drag. With 1 s and steps
    // of 0.1 s, the frames cover 1.0, 0.9 and so on down to 0.1 of the dragged distance, 5.5 times
    // in total.
    EXPECT_NEAR(glm::length(slid - dragged * c.slideShare), 0.f, 1e-3f);
    const Vec3 rest = Look();
    Frames(5, kStep);
    EXPECT_NEAR(glm::length(Look() - rest), 0.f, 1e-6f);
}

// A slide that loses its speed evenly over M seconds in steps of dt covers v (M + dt) / 2.
INSTANTIATE_TEST_SUITE_P(Cases, StrategyMomentumTest,
                         testing::Values(MomentumCase{"OneSecond", 1.f, (1.f + kStep) / 2.f / kStep},
                                         MomentumCase{"None", 0.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BorderCase {
    const char* name;
    Vec2 pointer;
    float alongRight, alongForward;  // in units of "ScreenBorderSpeed" x zoom factor x 10 x frame time
};

class StrategyBorderTest : public StrategyCameraTest, public testing::WithParamInterface<BorderCase> {};

// "ScreenBorderOffset" 10 pixels, the inner 5 of them ("SoftBorder") a ramp up to full speed.
TEST_P(StrategyBorderTest, APointerNearABorderScrollsTowardIt) {
    const BorderCase b = GetParam();
    config->SetFloat("Default", "ScreenBorderSpeed", 0.5f);
    Begin();
    InputSystem::Current().SetMousePosition(b.pointer);
    Frames(1, kStep);  // the pointer arrives
    const Vec3 before = Look();
    Frames(1, kStep);
    // 0.5 x 3.03 x 10 x 0.1, about 1.51 units for a frame at full border speed.
    const float unit = 0.5f * ZoomFactor10 * 10.f * kStep;
    const Vec3 moved = Look() - before;
    EXPECT_NEAR(glm::dot(moved, Right()), b.alongRight * unit, 1e-2f);
    EXPECT_NEAR(glm::dot(moved, Forward()), b.alongForward * unit, 1e-2f);
}

// At x = 1913 the pointer is 7 pixels from the right edge and so 3 into the border of 10; over the
// ramp of 5 that gives 0.6. At 1919 it is 9 in, which is held at full speed. In the corner both
// directions run at full speed, and beyond the screen there is no scrolling.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyBorderTest,
    testing::Values(BorderCase{"RightEdge", {1919.f, 540.f}, 1.f, 0.f},
                    BorderCase{"SoftPartOfTheRightBorder", {1913.f, 540.f}, 0.6f, 0.f},
                    BorderCase{"JustInsideTheScreen", {1900.f, 540.f}, 0.f, 0.f},
                    BorderCase{"LeftEdge", {2.f, 540.f}, -1.f, 0.f},
                    BorderCase{"BottomLeftCorner", {0.f, 0.f}, -1.f, -1.f},
                    BorderCase{"TopEdge", {960.f, 1078.f}, 0.f, 1.f},
                    BorderCase{"OffTheScreen", {-5.f, 540.f}, 0.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrategyCameraTest, TheBorderDoesNotScrollWhenSwitchedOffOrDuringADrag) {
    // Without momentum, so no slide can mix with the border scrolling being tested.
    config->SetFloat("Default", "DragMomentum", 0.f);
    Begin();
    InputSystem::Current().SetMousePosition({1919.f, 540.f});
    config->SetBool("Default", "ScreenBorderMove", false);
    Frames(2, kStep);
    const Vec3 before = Look();
    Frames(1, kStep);
    EXPECT_NEAR(glm::length(Look() - before), 0.f, 1e-6f);
    config->SetBool("Default", "ScreenBorderMove", true);
    // Set before the next frame runs, so the border, now switched on again, never gets a frame
    // without the drag. The pointer stays at the right edge throughout, where it would otherwise
    // scroll at full speed.
    preset->panning = true;
    preset->pan = Centre;  // held still
    Frames(3, kStep);
    EXPECT_NEAR(glm::length(Look() - before), 0.f, 1e-6f);
}

TEST_F(StrategyCameraTest, TheGroundLiesAtItsOffsetAboveTheTargetOrAboveZero) {
    struct Case {
        bool followTargetY;
        float height;
    };
    target->SetPosition({0, 7, 0});
    config->SetFloat("Default", "GroundOffset", 1.5f);
    Begin();
    // With the target at height 7, the offset of 1.5 gives 8.5 when the height is followed and 1.5
    // when it is not. The setting is changed on the running camera, and a single frame has to be
    // enough.
    for (const Case c : {Case{true, 8.5f}, Case{false, 1.5f}}) {
        config->SetBool("Default", "FollowTargetY", c.followTargetY);
        Frames(1, kStep);
        EXPECT_NEAR(Look().y, c.height, 1e-4f);
        EXPECT_NEAR(mode->GroundHeight(), c.height, 1e-4f);
    }
}

TEST_F(StrategyCameraTest, ACeilingBetweenTheLookPointAndTheCameraShortensItsDistance) {
    SceneObject& walls = world->CreateObject("CameraCollision");
    walls.AddComponent<CollisionConfig>();
    walls.AddComponent<CameraCollision>();
    SceneObject& ceiling = world->CreateObject("Ceiling");
    ceiling.GetTransform().SetPosition({0, 4, 0});
    // The box is 0.2 thick around height 4, so its underside is at 3.9. Unhindered, the camera
    // would stand about 7.7 up: 10 times the sine of 50 degrees.
    ceiling.AddComponent<BoxCollider>()->SetSize({100, 0.2f, 100});
    Begin();
    EXPECT_LT(mode->targetDistance, 10.f);
    EXPECT_LT(View().Position().y, 3.9f);
    // The obstacle shortens the current distance but leaves the chosen zoom alone.
    EXPECT_FLOAT_EQ(mode->targetZoom, 10.f);
}

}  // namespace

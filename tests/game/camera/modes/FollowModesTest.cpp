/*
 * Drives the vehicle, fly and role-playing cameras behind a target that the tests move by hand,
 * and checks the follow distance, the automatic turn, the pitch and the debug ring. Each fixture
 * adds its follow mode before the dead camera, so the follow mode is the one that Start()
 * activates and the dead camera is there to switch to. Settings that activation reads have to be
 * in place before Start(). After that the tests move the target, let frames run and read the
 * mode's own fields, with angles in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "game/camera/config/CarConfig.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/config/FlyConfig.h"
#include "game/camera/Math.h"
#include "game/camera/config/RPGConfig.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/FlyCameraMode.h"
#include "game/camera/modes/RPGCameraMode.h"
#include "game/camera/modes/VehicleCameraMode.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/boat/Boat.h"
#include "game/vehicles/damage/CarDamage.h"
#include "game/camera/modes/ModeTestWorld.h"

using namespace engine;
using namespace game;

namespace {

constexpr float Rad2Deg = 57.29578f;
constexpr float Step = 0.02f;  // one physics step per frame

// The vehicle camera (started) and the dead camera to switch to, on a car facing +z.
class VehicleCameraTest : public testing_support::ModeTestWorld {
protected:
    void SetUp() override {
        ModeTestWorld::SetUp();
        target->Owner().SetName("Car");
        vehicle = AddMode<VehicleCameraMode, CarConfig>("Vehicle");
        AddMode<DeadCameraMode, DeadConfig>("Dead");
        InputSystem::Current().Virtual().CreateAxis("Horizontal_R");
        InputSystem::Current().Virtual().CreateAxis("Vertical_R");
    }
    // Drives the car at `kmh` along `dir` for `seconds`, one physics step per frame.
    void Drive(float kmh, const Vec3& dir, float seconds) {
        // Rounds instead of truncating, so a quotient that lands just below a whole number does
        // not lose a frame: 1.3 s gives 65 frames.
        const int frames = int(std::lround(seconds / Step));
        for (int i = 0; i < frames; ++i) {
            // Dividing by 3.6 turns km/h into units per second, so 36 km/h is 10 units per second,
            // or 0.2 per step. The direction is normalized and so must not be zero, even for a
            // speed of 0.
            target->SetPosition(target->Position() + glm::normalize(dir) * (kmh / 3.6f * Step));
            Frames(1, Step);
        }
    }
    // The tests end a look by calling this again with zeros.
    void Look(float x, float y) {
        InputSystem::Current().Virtual().SetAxis("Horizontal_R", x);
        InputSystem::Current().Virtual().SetAxis("Vertical_R", y);
    }
    VehicleCameraMode* vehicle = nullptr;
};

TEST_F(VehicleCameraTest, PullsBackWithSpeedUpToOneDistance) {
    struct Case {
        // The expected values follow 0.06 per unit of speed with a cap at 2: 10 gives 0.6, 33.34
        // just reaches the cap, and 50 would give 3 but stays at 2.
        float unitsPerSecond, rollback;
    } cases[] = {{0.f, 0.f}, {10.f, 0.6f}, {33.34f, 2.f}, {50.f, 2.f}};
    Start();
    for (const Case& c : cases) {
        // Drive() takes km/h, hence the factor 3.6. The camera is not restarted between cases, so
        // each speed has 0.6 s, or 30 steps, to settle from the one before.
        Drive(c.unitsPerSecond * 3.6f, {0, 0, 1}, 0.6f);
        EXPECT_NEAR(vehicle->rollbackDistance, c.rollback, 1e-3f) << c.unitsPerSecond;
        EXPECT_NEAR(vehicle->targetDistance, 2.f + c.rollback, 0.05f) << c.unitsPerSecond;
    }
}

TEST_F(VehicleCameraTest, WithADeadZoneTheSpeedIsTheCarsOwn) {
    Start();
    vehicle->GetComponent<CarConfig>()->SetVector2("Default", "DeadZone", {1.f, 1.f});
    // 36 km/h is 10 units per second, which the 0.06 per unit seen above turns into a rollback of
    // 0.6.
    Drive(36.f, {0, 0, 1}, 2.f);
    EXPECT_NEAR(vehicle->targetVelocity.z, 10.f, 1e-2f);
    EXPECT_NEAR(vehicle->rollbackDistance, 0.6f, 1e-2f);
    // The follow point trails the car by the filter's lag and the zone, and keeps up.
    EXPECT_LT(glm::length(vehicle->targetPos - target->Position()), 2.5f);
}

TEST_F(VehicleCameraTest, WithASpringTheSpeedIsTheCarsOwn) {
    Start();
    vehicle->GetComponent<CarConfig>()->SetFloat("Default", "Spring", 0.3f);
    // Same drive and same expected numbers as with the dead zone, so smoothing the follow point
    // must not change the measured speed or the rollback.
    Drive(36.f, {0, 0, 1}, 2.f);
    EXPECT_NEAR(vehicle->targetVelocity.z, 10.f, 1e-2f);
    EXPECT_NEAR(vehicle->rollbackDistance, 0.6f, 1e-2f);
}

TEST_F(VehicleCameraTest, SwingsBehindTheTravelDirectionAboveTheThreshold) {
    Start();
    Drive(30.f, {1, 0, 0}, 1.f);  // held behind the car (yaw 0) for the first second
    EXPECT_NEAR(vehicle->rotX, 0.f, 1e-3f);
    std::vector<float> speeds;
    float furthest = 0.f;
    // Steps one frame at a time for 2 s, because both the furthest yaw and the growth of the turn
    // speed have to be sampled on each frame.
    for (int i = 0; i < 100; ++i) {
        Drive(30.f, {1, 0, 0}, Step);
        furthest = std::max(furthest, vehicle->rotX);
        // Stores a turn speed when it differs from the last one stored, and only while the
        // automatic turn runs, so the list holds the successive speeds of the turn without
        // repeats.
        if (vehicle->autoCameraVelocityTurn && (speeds.empty() || speeds.back() != vehicle->autoRotSpeed))
            speeds.push_back(vehicle->autoRotSpeed);
    }
    EXPECT_TRUE(vehicle->autoCameraVelocityTurn);
    EXPECT_NEAR(vehicle->rotX, 1.5707963f, 1e-3f);  // behind the travel direction (+x)
    EXPECT_LE(furthest, 1.5707963f + 1e-4f);           // never past it
    // An assertion that ends the test, since the lines below index the first three entries.
    ASSERT_GE(speeds.size(), 4u);
    // The turn speed starts at 5 and grows by a tenth at a time: 5, 5.5, 6.05. The loop below
    // checks that it never exceeds 180.
    EXPECT_FLOAT_EQ(speeds[0], 5.f);
    EXPECT_NEAR(speeds[1], 5.5f, 1e-4f);
    EXPECT_NEAR(speeds[2], 6.05f, 1e-4f);
    for (float s : speeds) EXPECT_LE(s, 180.f);

    // Slower, but above a tenth of the threshold: still following the travel direction.
    Drive(3.f, {0, 0, 1}, 3.f);
    EXPECT_TRUE(vehicle->autoCameraVelocityTurn);
    EXPECT_NEAR(vehicle->rotX, 0.f, 1e-2f);
    // 1 km/h is under that tenth, so the automatic turn is given up and its flag drops.
    Drive(1.f, {1, 0, 0}, 1.f);
    EXPECT_FALSE(vehicle->autoCameraVelocityTurn);
}

TEST_F(VehicleCameraTest, BelowTheThresholdOnlyThePitchReturns) {
    Start();
    Drive(10.f, {1, 0, 0}, 1.f);
    Look(0.02f, 0.005f);  // turn away and up
    Drive(10.f, {1, 0, 0}, 0.1f);
    Look(0.f, 0.f);
    const float yaw = vehicle->rotX;
    // These two make sure the look really moved the view; otherwise the checks for a kept yaw and
    // a returned pitch would prove nothing.
    ASSERT_GT(std::fabs(yaw), 0.1f);
    ASSERT_GT(vehicle->rotY, 0.1f);
    // Four seconds without look input bring the pitch back to level, while the yaw stays where the
    // look left it because the car is too slow for a turn.
    Drive(10.f, {1, 0, 0}, 4.f);
    EXPECT_NEAR(vehicle->rotX, yaw, 1e-3f);
    EXPECT_NEAR(vehicle->rotY, 0.f, 1e-3f);
    EXPECT_FALSE(vehicle->autoCameraVelocityTurn);
}

TEST_F(VehicleCameraTest, LookInputRestartsTheCountdownAndDropsTheTurnSpeed) {
    Start();
    // Past the one second hold and a further 0.3 s into the turn, so the turn speed has already
    // grown above its starting 5.
    Drive(30.f, {1, 0, 0}, 1.3f);
    ASSERT_TRUE(vehicle->autoCameraVelocityTurn);
    ASSERT_GT(vehicle->autoRotSpeed, 5.f);
    Look(0.01f, 0.f);
    Drive(30.f, {1, 0, 0}, Step);
    Look(0.f, 0.f);
    EXPECT_FLOAT_EQ(vehicle->autoRotSpeed, 5.f);
    Drive(30.f, {1, 0, 0}, Step);
    EXPECT_FALSE(vehicle->autoCameraVelocityTurn);  // waiting out the countdown again
    // At most two steps, 0.04 s, can have run off the restarted countdown, so it is still close to
    // its full length.
    EXPECT_GT(vehicle->resetTimeout, 0.9f);
}

TEST_F(VehicleCameraTest, ABusAddsItsOwnCameraOffset) {
    auto* damage = target->Owner().AddComponent<CarDamage>();
    vehicle->offset = {0, 5, 0};
    Start();
    Frames(1);
    // The component alone changes nothing: until its bus flag is set, the mode's own offset of 5
    // counts.
    EXPECT_NEAR(vehicle->GetOffsetPos().y, 5.f, 1e-5f);
    damage->bus = true;
    damage->camOffset = {0, 2, 0};
    // The result is 2 and not 7, so the bus offset takes the place of the mode's own. No frame
    // runs in between, which shows that the value is worked out on each call.
    EXPECT_NEAR(vehicle->GetOffsetPos().y, 2.f, 1e-5f);
}

// Adds the game manager and a body on the car, which the vehicle mode switches as it is entered
// and left. They are set up before Start(), because entering the mode is what acts on them.
class VehicleCameraHubTest : public VehicleCameraTest {
protected:
    void SetUp() override {
        VehicleCameraTest::SetUp();
        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        hub->boatCollider.Reset(&world->CreateObject("BoatCollider"));
        hub->surfaceSensor.Reset(&world->CreateObject("SurfaceSensor"));
        body = target->Owner().AddComponent<Body>();
        // Starts out kinematic so the two tests can tell the cases apart: driving a boat clears
        // the flag, driving a car leaves it set.
        body->SetIsKinematic(true);
    }
    bool Shown(const Ref<SceneObject>& o) { return o->ActiveSelf(); }
    GameManager* hub = nullptr;
    Body* body = nullptr;
};

TEST_F(VehicleCameraHubTest, DrivingABoatSwitchesTheBoatObjectsAndLeavingRestoresThem) {
    auto* boat = target->Owner().AddComponent<Boat>();
    boat->isBoat = true;
    SceneObject& sensor = world->CreateObject("WaterSensor");
    boat->waterSensor.Reset(sensor.AddComponent<game::BoatWaterSensor>());
    // Off beforehand, so finding it on after Start() proves that entering the mode switched it.
    sensor.SetActive(false);
    hub->playerIsDrivingBoat = true;
    Start();
    // No frame has run since Start(), so these changes belong to the activation itself and not to
    // a later update.
    EXPECT_TRUE(hub->playerIsDriving);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(Shown(hub->boatCollider));
    EXPECT_FALSE(Shown(hub->surfaceSensor));
    EXPECT_TRUE(sensor.ActiveSelf());

    // Leaving the mode has to undo each of the switches checked above, again without waiting for a
    // frame.
    manager->SetMode(Modes::Type::Dead, false);
    EXPECT_FALSE(hub->playerIsDriving);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(Shown(hub->boatCollider));
    EXPECT_TRUE(Shown(hub->surfaceSensor));
    EXPECT_FALSE(sensor.ActiveSelf());
}

TEST_F(VehicleCameraHubTest, ACarKeepsTheSurfaceSensor) {
    // Switched off first, so the check below shows that entering with a car turns it on.
    hub->surfaceSensor->SetActive(false);
    Start();
    EXPECT_TRUE(hub->playerIsDriving);
    EXPECT_FALSE(Shown(hub->boatCollider));
    EXPECT_TRUE(Shown(hub->surfaceSensor));
    EXPECT_TRUE(body->IsKinematic());
}

// The fly camera (started) beside the dead camera, on a hero facing +z.
class FlyCameraTest : public testing_support::ModeTestWorld {
protected:
    void SetUp() override {
        ModeTestWorld::SetUp();
        fly = AddMode<FlyCameraMode, FlyConfig>("Fly");
        AddMode<DeadCameraMode, DeadConfig>("Dead");
    }
    FlyCameraMode* fly = nullptr;
};

TEST_F(FlyCameraTest, HoldsBehindTheHeroAtThePitchOfHisDive) {
    Start();
    EXPECT_FLOAT_EQ(fly->FlightPitch(), 0.f);  // still: level
    // A unit vector 30 degrees below the horizon: each step of 0.2 along it drops the hero by 0.1,
    // and downward pitches count as negative.
    const Vec3 dive{0.f, -std::sin(0.5235988f), std::cos(0.5235988f)};
    for (int i = 0; i < 40; ++i) {  // 0.8 s: within the hold
        target->SetPosition(target->Position() + dive * (10.f * Step));
        Frames(1, Step);
    }
    EXPECT_NEAR(fly->FlightPitch() * Rad2Deg, -30.f, 0.5f);
    float x, y;
    Math::ToSpherical(View().Forward(), x, y);
    EXPECT_NEAR(y * Rad2Deg, -30.f, 0.5f);
    EXPECT_NEAR(x, 0.f, 1e-3f);
}

TEST_F(FlyCameraTest, EveryActivationReloadsTheConfiguration) {
    Start();
    auto* config = fly->GetComponent<FlyConfig>();
    config->SetFloat("Default", "FOV", 33.f);
    Frames(20);  // past the configuration's own blend
    EXPECT_NEAR(camera->FieldOfView, 33.f, 1e-3f);
    // Leaving and coming back replaces the 33 set above with the configured 60, so values changed
    // at run time do not outlive an activation.
    manager->SetMode(Modes::Type::Dead, false);
    Frames(1);
    manager->SetMode(Modes::Type::Fly, false);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 60.f);
}

// The follow modes' debug ring: made at activation, then fitted to the dead zone above the
// follow point each step, facing the camera's horizontal forward; one ring per mode.
class DeadZoneRingTest : public testing_support::ModeTestWorld {
protected:
    template <class M, class C>
    void Check(Modes::Type type) {
        InputSystem::Current().Virtual().CreateAxis("Horizontal_R");
        InputSystem::Current().Virtual().CreateAxis("Vertical_R");
        auto* mode = AddMode<M, C>("Follow");
        AddMode<DeadCameraMode, DeadConfig>("Dead");
        // Must be set before Start(), because the ring is made during activation.
        mode->dbgRing = true;
        Start();
        SceneObject* ring = mode->debugRing.Live();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->ActiveSelf());
        // Set once shown: the fly camera loads its configuration afresh on activation.
        mode->template GetComponent<C>()->SetVector2("Default", "DeadZone", {2.f, 1.f});
        for (int i = 0; i < 30; ++i) {
            target->SetPosition({0.2f * float(i), 0.f, 0.1f * float(i)});
            Frames(1, Step);
        }
        Frames(100, Step);  // the follow point comes to rest
        const Transform& t = ring->GetTransform();
        EXPECT_NEAR(Vector::Distance(t.Position(), mode->targetPos + Vec3(0, 2, 0)), 0.f, 1e-4f);
        EXPECT_NEAR(Vector::Distance(t.Forward(), Math::VectorXZ(View().Forward())), 0.f, 1e-4f);
        const Vec3 size = ring->GetComponent<MeshFilter>()->GetMesh().GetBounds().size();
        // Twice the half-width 2 plus 0.1 gives 4.1, and twice 1 plus 0.1 gives 2.1. The larger of
        // y and z is taken so the check holds whichever of them carries the ring's height. The
        // nearest of the 50 corners is 3.6 degrees off the narrow axis, which costs about 0.004.
        EXPECT_NEAR(size.x, 4.1f, 1e-3f);  // the half-widths 2 and 1, and the thickness 0.1
        EXPECT_NEAR(std::max(size.y, size.z), 2.1f, 1e-2f);  // 50 segments miss the narrow axis
        manager->SetMode(Modes::Type::Dead, false);
        manager->SetMode(type, false);
        EXPECT_EQ(mode->debugRing.Live(), ring);
    }
};

// The type passed in must be the one of the mode class, since Check() uses it to switch back to
// the mode it started with.
TEST_F(DeadZoneRingTest, VehicleCamera) { Check<VehicleCameraMode, CarConfig>(Modes::Type::ThirdPersonVehicle); }
TEST_F(DeadZoneRingTest, FlyCamera) { Check<FlyCameraMode, FlyConfig>(Modes::Type::Fly); }
TEST_F(DeadZoneRingTest, RolePlayingCamera) { Check<RPGCameraMode, RPGConfig>(Modes::Type::RPG); }

}  // namespace

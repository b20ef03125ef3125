/*
 * Checks the built-in configurations of the camera config classes as they stand on a freshly added
 * component. A table lists, per class, the configuration names, the typed keys and some sample
 * ranges. One parameterized test adds the class through the row's factory, walks its parameter
 * sets in stored order to compare names, kinds and keys, then reads the samples back through the
 * getters. Plain tests cover what the table can't express, such as flags, texts, vectors and
 * selections, and follow one blend of pitch limits over simulated frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/camera/config/CarConfig.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/config/DebugConfig.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/config/FPSConfig.h"
#include "game/camera/config/FlyConfig.h"
#include "game/camera/config/LookAtConfig.h"
#include "game/camera/config/OrbitConfig.h"
#include "game/camera/config/RPGConfig.h"
#include "game/camera/config/RTSConfig.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "game/camera/config/ThirdPersonConfigBIG.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Expected content of one Range record: the value and both limits, which the getters return
// separately. Rows are filled by position, so {"Aim", "FOV", 40, 20, 100} means value 40 within 20
// to 100.
struct RangeValue {
    const char* mode;
    const char* key;
    float value, min, max;
};

// One built-in class: its configurations in order, the keys of "Default" in order (each
// "Kind Key"), and a few range values.
struct BuiltIn {
    const char* name;
    // Adds the class to the given object and returns it as its base, so that one test body can
    // serve classes of different types.
    std::function<Config*(SceneObject&)> add;
    // Compared as a whole vector, so a missing, extra or reordered name fails.
    std::vector<std::string> modes;
    std::vector<std::string> keys;
    // A sample, not a full list. It may be empty, as for EmptyConfig, and then the value loop has
    // nothing to check.
    std::vector<RangeValue> values;
};

// Wraps AddComponent<T> in a function of one common type. T is fixed here at compile time, and the
// pointer it yields converts to Config* on return.
template <class T>
std::function<Config*(SceneObject&)> Add() {
    return [](SceneObject& o) -> Config* { return o.AddComponent<T>(); };
}

// Shared by both third-person classes, which are expected to have the same twelve configurations
// in the same order.
const std::vector<std::string> kThirdPersonModes = {"Default",   "Crouch",     "Aim",         "Sprint",
                                                    "Ragdoll",   "MeleeAim",   "WallClimb",   "BigFoot",
                                                    "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"};
// The part before the space is the record kind as ConfigValueName returns it, the rest is the key.
// Swapping two entries or changing a Range into a Vector2 makes the comparison fail.
const std::vector<std::string> kThirdPersonKeys = {
    "Range FOV",         "Range Distance",   "Range RotationSpeedX",   "Range RotationSpeedY",
    "Range RotationYMax", "Range RotationYMin", "Vector3 TargetOffset", "Range FollowCoef",
    "Range Spring",      "Range DefaultYRotation", "Range AutoYRotation", "Vector2 DeadZone",
    "Bool Orthographic"};
// Picks configurations that differ from "Default" along with some that don't: "Aim" lowers FOV
// from 60 to 40, while "WallClimb" keeps 60. The FOV limits 20 and 100 are the same in both.
const std::vector<RangeValue> kThirdPersonValues = {
    {"Default", "FOV", 60, 20, 100},          {"Aim", "FOV", 40, 20, 100},
    {"Aim", "FollowCoef", 0, 0, 10},          {"MeleeAim", "FOV", 40, 20, 100},
    {"Crouch", "FollowCoef", 1, 0, 10},       {"SuperFly", "FollowCoef", 0, 0, 10},
    {"SuperFlyNearWalls", "RotationYMax", 50, 0, 80}, {"SuperFlyNearWalls", "RotationYMin", -50, -80, 0},
    {"WallClimb", "FOV", 60, 20, 100}};
// The last eight keys of both CarConfig and FlyConfig, in that order; a change here alters the
// expectation for both classes.
const std::vector<std::string> kVehicleTail = {
    "Range WhenRotateSpeed",  "Range SpeedRollback",    "Range AutoResetTimeout",     "Range AutoTurnMinSpeed",
    "Range AutoTurnMaxSpeed", "Range AutoTurnAcceleration", "Bool AutoReset",         "Bool Orthographic"};

// Takes the first list by value, so the extended copy can be returned and the caller's lists stay
// as they are.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Twelve leading keys plus the eight of the tail make twenty. The list is built at start-up from
// kVehicleTail, which has to be defined earlier in this source so that it is filled when Join
// reads it.
const std::vector<std::string> kCarKeys =
    Join({"Range FOV", "Range Distance", "Range RotationSpeedX", "Range RotationSpeedY", "Range RotationYMax",
          "Range RotationYMin", "Vector3 TargetOffset", "Range FollowCoef", "Range Spring", "Range DefaultYRotation",
          "Range AutoYRotation", "Vector2 DeadZone"},
         kVehicleTail);
// Differs from the car list by having no "Range DefaultYRotation", so it has nineteen keys.
const std::vector<std::string> kFlyKeys =
    Join({"Range FOV", "Range Distance", "Range RotationSpeedX", "Range RotationSpeedY", "Range RotationYMax",
          "Range RotationYMin", "Vector3 TargetOffset", "Range FollowCoef", "Range Spring", "Range AutoYRotation",
          "Vector2 DeadZone"},
         kVehicleTail);

// Adding, removing or reordering a key in one of these classes needs the same edit in its row. The
// rows copy the shared lists above, so those have to be defined first. Some samples sit on a
// limit, such as ConeSegments 3 in 3 to 10 or RotationYMin -80 in -80 to 0.
const BuiltIn kBuiltIns[] = {
    {"ThirdPersonConfig", Add<ThirdPersonConfig>(), kThirdPersonModes, kThirdPersonKeys, kThirdPersonValues},
    {"ThirdPersonConfigBIG", Add<ThirdPersonConfigBIG>(), kThirdPersonModes, kThirdPersonKeys, kThirdPersonValues},
    {"CarConfig",
     Add<CarConfig>(),
     {"Default", "Bike", "Tank", "Helicopter", "Bus"},
     kCarKeys,
     {{"Default", "FOV", 65, 20, 100},
      {"Bike", "FOV", 67, 20, 100},
      {"Tank", "FOV", 69, 20, 100},
      {"Helicopter", "FOV", 71, 20, 100},
      {"Bus", "FOV", 71, 20, 100},
      {"Bus", "Distance", 2, 0, 10},
      {"Default", "SpeedRollback", 0.03f, 0.001f, 1},
      {"Default", "AutoTurnMinSpeed", 5, 0.1f, 720},
      {"Default", "AutoTurnAcceleration", 1.1f, 1, 10}}},
    {"FlyConfig",
     Add<FlyConfig>(),
     {"Default", "Glide"},
     kFlyKeys,
     {{"Default", "FOV", 60, 20, 100}, {"Glide", "FOV", 60, 20, 100}, {"Glide", "WhenRotateSpeed", 20, 0, 300}}},
    {"CollisionConfig",
     Add<CollisionConfig>(),
     {"Default", "Transformer"},
     {"Range MinDistance", "Range ReturnSpeed", "Range ClipSpeed", "String IgnoreCollisionTag",
      "String TransparentCollisionTag", "Range TargetSphereRadius", "Range RaycastTolerance",
      "Range TargetClipSpeed", "Range ReturnTargetSpeed", "Range SphereCastRadius", "Range SphereCastTolerance",
      "Selection CollisionAlgorithm", "Vector2 ConeRadius", "Range ConeSegments", "Range HeadOffset",
      "Range NearClipPlane"},
     {{"Default", "MinDistance", 0.5f, 0, 10},
      {"Transformer", "MinDistance", 0.5f, 0, 10},
      {"Default", "ConeSegments", 3, 3, 10},
      {"Default", "HeadOffset", 1.6f, 0, 10},
      {"Default", "NearClipPlane", 0.01f, 0, 1}}},
    {"DeadConfig",
     Add<DeadConfig>(),
     {"Default"},
     {"Range FOV", "Range Distance", "Range RotationSpeed", "Range Angle", "Vector3 TargetOffset", "Bool Collision",
      "Bool Orthographic"},
     {{"Default", "RotationSpeed", 0.5f, -10, 10}, {"Default", "Angle", 50, 0, 80}}},
    {"LookAtConfig",
     Add<LookAtConfig>(),
     {"Default"},
     {"Range FOV", "Bool InterpolateTarget", "Bool Orthographic"},
     {{"Default", "FOV", 60, 20, 100}}},
    {"EmptyConfig", Add<EmptyConfig>(), {"Default"}, {"Bool Orthographic"}, {}},
    {"FPSConfig",
     Add<FPSConfig>(),
     {"Default", "Crouch"},
     {"Range FOV", "Range RotationSpeedX", "Range RotationSpeedY", "Range RotationYMax", "Range RotationYMin",
      "Vector3 TargetOffset", "Bool Orthographic", "Bool HideTarget"},
     {{"Crouch", "FOV", 60, 20, 100}, {"Default", "RotationYMin", -80, -80, 0}}},
    {"OrbitConfig",
     Add<OrbitConfig>(),
     {"Default"},
     {"Range FOV", "Range ZoomSpeed", "Range RotationSpeedX", "Range RotationSpeedY", "Range PanSpeed",
      "Range RotationYMax", "Range RotationYMin", "Bool DragLimits", "Vector2 DragLimitX", "Vector2 DragLimitY",
      "Vector2 DragLimitZ", "Bool DisablePan", "Bool DisableZoom", "Bool DisableRotation",
      "Range TargetInterpolation", "Bool Orthographic"},
     {{"Default", "RotationYMax", 90, 0, 90}, {"Default", "TargetInterpolation", 0.5f, 0, 1}}},
    {"RPGConfig",
     Add<RPGConfig>(),
     {"Default", "Interior"},
     {"Range FOV", "Range Distance", "Range DistanceMin", "Range DistanceMax", "Range ZoomSpeed", "Bool EnableZoom",
      "Range DefaultAngleX", "Bool EnableRotation", "Range RotationSpeed", "Range AngleY", "Range AngleZoomMin",
      "Vector3 TargetOffset", "Range Spring", "Vector2 DeadZone", "Bool Orthographic", "Range OrthoMin",
      "Range OrthoMax"},
     {{"Interior", "Distance", 10, 0, 100}, {"Default", "DefaultAngleX", 45, -180, 180}}},
    {"RTSConfig",
     Add<RTSConfig>(),
     {"Default"},
     {"Range FOV",           "Range Distance",         "Range DistanceMin",      "Range DistanceMax",
      "Range ZoomSpeed",     "Bool EnableZoom",        "Bool EnableRotation",    "Range DefaultAngleX",
      "Range RotationSpeed", "Range GroundOffset",     "Range AngleY",           "Range AngleZoomMin",
      "Bool FollowTargetY",  "Bool DraggingMove",      "Bool ScreenBorderMove",  "Range ScreenBorderOffset",
      "Range ScreenBorderSpeed", "Bool KeyMove",       "Range MoveSpeed",        "Vector2 MapCenter",
      "Vector2 MapSize",     "Range SoftBorder",       "Bool DisableHorizontal", "Bool DisableVertical",
      "Range DragMomentum",  "Bool Orthographic",      "Range OrthoMin",         "Range OrthoMax"},
     {{"Default", "ScreenBorderOffset", 10, 1, 500}, {"Default", "DragMomentum", 1, 0, 3}}},
    {"DebugConfig",
     Add<DebugConfig>(),
     {"Default"},
     {"Range FOV", "Bool Orthographic", "Range RotationSpeedX", "Range RotationSpeedY", "Range MoveSpeed"},
     {{"Default", "MoveSpeed", 0.5f, 0, 1}}},
};

// WithParamInterface adds the table row to a fixture that already derives from a gtest base;
// GetParam() then returns the current BuiltIn.
class BuiltInConfigs : public testing_support::WorldTest, public testing::WithParamInterface<BuiltIn> {};

// Runs once per table row. The outer loop checks the key list and transition time of a
// configuration and collects its name; the names are compared after the loop, which covers order
// and completeness together.
TEST_P(BuiltInConfigs, SetsKeysOrderAndValues) {
    const BuiltIn& b = GetParam();
    Config* config = b.add(world->CreateObject("Mode"));
    EXPECT_EQ(config->ClassName(), b.name);
    EXPECT_EQ(config->GetCurrentMode(), "Default");

    std::vector<std::string> modes;
    for (const auto& [name, set] : config->Params) {
        modes.push_back(name);
        std::vector<std::string> keys;
        // Rebuilds the "Kind Key" form of the table: a Range record stored under FOV becomes
        // "Range FOV".
        for (const auto& [key, record] : set) keys.push_back(std::string(ConfigValueName(record->Type())) + " " + key);
        EXPECT_EQ(keys, b.keys) << name;  // every configuration has the keys of "Default"
        // Fatal, since the next line dereferences what Find returns for this name.
        ASSERT_TRUE(config->Transitions.Contains(name));
        // A quarter of a second is the built-in transition time of every configuration in the
        // table.
        EXPECT_FLOAT_EQ(*config->Transitions.Find(name), 0.25f) << name;
    }
    EXPECT_EQ(modes, b.modes);
    // The getters that take a mode and a key read the named configuration's own record, so nothing
    // has to be switched or blended first.
    for (const RangeValue& v : b.values) {
        EXPECT_FLOAT_EQ(config->GetFloat(v.mode, v.key), v.value) << v.mode << " " << v.key;
        EXPECT_FLOAT_EQ(config->GetFloatMin(v.mode, v.key), v.min) << v.mode << " " << v.key;
        EXPECT_FLOAT_EQ(config->GetFloatMax(v.mode, v.key), v.max) << v.mode << " " << v.key;
    }
}

// The class name becomes the last part of the test name, as in SetsKeysOrderAndValues/CarConfig.
// gtest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Classes, BuiltInConfigs, testing::ValuesIn(kBuiltIns),
                         [](const testing::TestParamInfo<BuiltIn>& i) { return std::string(i.param.name); });

// A fixture of its own, because gtest wants a single fixture class per suite and BuiltInConfigs
// can't run without a parameter.
class BuiltInValues : public testing_support::WorldTest {};

// Covers the kinds that RangeValue can't hold. Getters called with the key alone read the current
// configuration, which is "Default" on a new component; the form with two names reads another one,
// as for "Crouch".
TEST_F(BuiltInValues, FlagsTextsSelectionsAndVectors) {
    auto* collision = world->CreateObject("c").AddComponent<CollisionConfig>();
    EXPECT_EQ(collision->GetString("IgnoreCollisionTag"), "Player");
    EXPECT_EQ(collision->GetString("TransparentCollisionTag"), "CameraTransparent");
    EXPECT_EQ(collision->GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_EQ(collision->GetVector2("ConeRadius"), Vec2(0.5f, 1));
    // The inner Find leads to the smart pointer that holds the record, hence the two dereferences.
    // The cast to a reference throws std::bad_cast if the record is of another kind, which fails
    // the test instead of reading a wrong type.
    auto& options = dynamic_cast<const Config::SelectionParam&>(**collision->Params.Find("Transformer")->Find("CollisionAlgorithm"));
    // Order counts as much as content here, since a selection is stored as an index into this
    // list.
    EXPECT_EQ(options.value, (std::vector<std::string>{"Simple", "Spherical", "Volumetric"}));

    auto* car = world->CreateObject("v").AddComponent<CarConfig>();
    EXPECT_TRUE(car->GetBool("AutoReset"));
    EXPECT_FALSE(car->GetBool("Orthographic"));
    auto* fps = world->CreateObject("f").AddComponent<FPSConfig>();
    EXPECT_TRUE(fps->GetBool("Crouch", "HideTarget"));
    auto* orbit = world->CreateObject("o").AddComponent<OrbitConfig>();
    EXPECT_EQ(orbit->GetVector2("DragLimitY"), Vec2(-10, 10));
    auto* rts = world->CreateObject("r").AddComponent<RTSConfig>();
    EXPECT_EQ(rts->GetVector2("MapSize"), Vec2(100, 100));
    EXPECT_TRUE(rts->GetBool("KeyMove"));
    auto* dead = world->CreateObject("d").AddComponent<DeadConfig>();
    EXPECT_TRUE(dead->GetBool("Collision"));
    EXPECT_EQ(dead->GetVector3("TargetOffset"), Vec3(0.0f));
}

// Follows a blend from "Default" to limits of 50 and -50. At 0.125 s of 0.25 s the time share is
// 0.5, eased to 0.5 + 0.25 - 0.125 = 0.625, so RotationYMax is 80 - 18.75 = 61.25 and RotationYMin
// is -61.25.
TEST_F(BuiltInValues, SuperFlyNearWallsBlendsItsPitchLimits) {
    auto* config = world->CreateObject("c").AddComponent<ThirdPersonConfig>();
    config->SetCameraMode("SuperFlyNearWalls");
    Frames(4, 0.03125f);  // half-way, w = 0.625
    EXPECT_NEAR(config->GetFloat("RotationYMax"), 80 - 30 * 0.625f, 1e-4f);
    EXPECT_NEAR(config->GetFloat("RotationYMin"), -80 + 30 * 0.625f, 1e-4f);
    // FollowCoef goes from 1 to 0, which leaves 0.375 at this point.
    EXPECT_NEAR(config->GetFloat("FollowCoef"), 1 - 0.625f, 1e-4f);
    // Four more frames complete the 0.25 s, so the targets themselves are expected, within float
    // rounding.
    Frames(4, 0.03125f);
    EXPECT_FLOAT_EQ(config->GetFloat("RotationYMax"), 50);
    EXPECT_FLOAT_EQ(config->GetFloat("RotationYMin"), -50);
    EXPECT_FLOAT_EQ(config->GetFloat("FollowCoef"), 0);
}

}  // namespace

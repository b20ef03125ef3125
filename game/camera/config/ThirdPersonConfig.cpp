#include "game/camera/config/ThirdPersonConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> ThirdPersonConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "Distance", 2.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    Range(d, "RotationYMax", 80.0f, 0.0f, 80.0f);
    Range(d, "RotationYMin", -80.0f, -80.0f, 0.0f);
    Vector3(d, "TargetOffset", {0.0f, 0.0f, 0.0f});
    Range(d, "FollowCoef", 1.0f, 0.0f, 10.0f);
    Range(d, "Spring", 0.0f, 0.0f, 1.0f);
    Range(d, "DefaultYRotation", 0.0f, -80.0f, 80.0f);
    Range(d, "AutoYRotation", 0.0f, 0.0f, 1.0f);
    Vector2(d, "DeadZone", {0.0f, 0.0f});
    Bool(d, "Orthographic", false);

    Sets sets;
    sets.Put("Default", Variant(d));
    sets.Put("Crouch", Variant(d));
    sets.Put("Aim", Variant(d, {{"FOV", 40.0f}, {"FollowCoef", 0.0f}}));
    sets.Put("Sprint", Variant(d));
    sets.Put("Ragdoll", Variant(d));
    sets.Put("MeleeAim", Variant(d, {{"FOV", 40.0f}, {"FollowCoef", 0.0f}}));
    sets.Put("WallClimb", Variant(d, {{"FollowCoef", 0.0f}}));
    sets.Put("BigFoot", Variant(d, {{"FollowCoef", 0.0f}}));
    sets.Put("MechSpider", Variant(d, {{"FollowCoef", 0.0f}}));
    sets.Put("SuperFly", Variant(d, {{"FollowCoef", 0.0f}}));
    sets.Put("SuperFlySprint", Variant(d, {{"FollowCoef", 0.0f}}));
    sets.Put("SuperFlyNearWalls", Variant(d, {{"RotationYMax", 50.0f}, {"RotationYMin", -50.0f}, {"FollowCoef", 0.0f}}));
    return sets;
}

void ThirdPersonConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonConfig, "ThirdPersonConfig");

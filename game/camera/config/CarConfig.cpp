/*
 * Builds the vehicle camera's parameter sets in code and passes them to Config's shared loading,
 * which then reads the JSON text over them, so the numbers here are starting values.
 */
#include "game/camera/config/CarConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> CarConfig::BuiltIn() {
    using namespace ConfigBuild;
    // The full key list that the other sets start from. The blend step takes its keys from the
    // first set, so a key left out here would not be blended in any configuration.
    Set d;
    Range(d, "FOV", 65.0f, 20.0f, 100.0f);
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
    Range(d, "WhenRotateSpeed", 20.0f, 0.0f, 300.0f);
    Range(d, "SpeedRollback", 0.03f, 0.001f, 1.0f);
    Range(d, "AutoResetTimeout", 1.0f, 0.0f, 360.0f);
    Range(d, "AutoTurnMinSpeed", 5.0f, 0.1f, 720.0f);
    Range(d, "AutoTurnMaxSpeed", 180.0f, 1.0f, 720.0f);
    Range(d, "AutoTurnAcceleration", 1.1f, 1.0f, 10.0f);
    Bool(d, "AutoReset", true);
    Bool(d, "Orthographic", false);

    Sets sets;
    // Has to be put first, because blending reads the first entry of Params as the defaults.
    sets.Put("Default", Variant(d));
    // Differs from the defaults in the field of view alone, 67 instead of 65.
    sets.Put("Bike", Variant(d, {{"FOV", 67.0f}}));
    sets.Put("Tank", Variant(d, {{"FOV", 69.0f}}));
    sets.Put("Helicopter", Variant(d, {{"FOV", 71.0f}}));
    sets.Put("Bus", Variant(d, {{"FOV", 71.0f}}));
    return sets;
}

void CarConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CarConfig, "CarConfig");

#include "game/camera/config/OrbitConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> OrbitConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "ZoomSpeed", 2.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    Range(d, "PanSpeed", 1.0f, 0.0f, 10.0f);
    Range(d, "RotationYMax", 90.0f, 0.0f, 90.0f);
    Range(d, "RotationYMin", -90.0f, -90.0f, 0.0f);
    Bool(d, "DragLimits", false);
    Vector2(d, "DragLimitX", {-10.0f, 10.0f});
    Vector2(d, "DragLimitY", {-10.0f, 10.0f});
    Vector2(d, "DragLimitZ", {-10.0f, 10.0f});
    Bool(d, "DisablePan", false);
    Bool(d, "DisableZoom", false);
    Bool(d, "DisableRotation", false);
    Range(d, "TargetInterpolation", 0.5f, 0.0f, 1.0f);
    Bool(d, "Orthographic", false);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void OrbitConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OrbitConfig, "OrbitConfig");

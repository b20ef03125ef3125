#include "game/camera/config/RPGConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> RPGConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "Distance", 10.0f, 0.0f, 100.0f);
    Range(d, "DistanceMin", 2.0f, 0.0f, 100.0f);
    Range(d, "DistanceMax", 50.0f, 0.0f, 100.0f);
    Range(d, "ZoomSpeed", 0.5f, 0.0f, 10.0f);
    Bool(d, "EnableZoom", true);
    Range(d, "DefaultAngleX", 45.0f, -180.0f, 180.0f);
    Bool(d, "EnableRotation", true);
    Range(d, "RotationSpeed", 8.0f, 0.0f, 10.0f);
    Range(d, "AngleY", 50.0f, 0.0f, 85.0f);
    Range(d, "AngleZoomMin", 50.0f, 0.0f, 85.0f);
    Vector3(d, "TargetOffset", {0.0f, 0.0f, 0.0f});
    Range(d, "Spring", 0.0f, 0.0f, 1.0f);
    Vector2(d, "DeadZone", {0.0f, 0.0f});
    Bool(d, "Orthographic", false);
    Range(d, "OrthoMin", 1.0f, 0.0f, 100.0f);
    Range(d, "OrthoMax", 50.0f, 0.0f, 100.0f);

    Sets sets;
    sets.Put("Default", Variant(d));
    sets.Put("Interior", Variant(d));
    return sets;
}

void RPGConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RPGConfig, "RPGConfig");

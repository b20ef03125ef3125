#include "game/camera/config/RTSConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> RTSConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "Distance", 10.0f, 0.0f, 100.0f);
    Range(d, "DistanceMin", 2.0f, 0.0f, 100.0f);
    Range(d, "DistanceMax", 50.0f, 0.0f, 100.0f);
    Range(d, "ZoomSpeed", 0.5f, 0.0f, 10.0f);
    Bool(d, "EnableZoom", true);
    Bool(d, "EnableRotation", true);
    Range(d, "DefaultAngleX", 45.0f, -180.0f, 180.0f);
    Range(d, "RotationSpeed", 8.0f, 0.0f, 10.0f);
    Range(d, "GroundOffset", 0.0f, -100.0f, 100.0f);
    Range(d, "AngleY", 50.0f, 0.0f, 85.0f);
    Range(d, "AngleZoomMin", 50.0f, 0.0f, 85.0f);
    Bool(d, "FollowTargetY", true);
    Bool(d, "DraggingMove", true);
    Bool(d, "ScreenBorderMove", true);
    Range(d, "ScreenBorderOffset", 10.0f, 1.0f, 500.0f);
    Range(d, "ScreenBorderSpeed", 1.0f, 0.0f, 10.0f);
    Bool(d, "KeyMove", true);
    Range(d, "MoveSpeed", 1.0f, 0.0f, 10.0f);
    Vector2(d, "MapCenter", {0.0f, 0.0f});
    Vector2(d, "MapSize", {100.0f, 100.0f});
    Range(d, "SoftBorder", 5.0f, 0.0f, 20.0f);
    Bool(d, "DisableHorizontal", false);
    Bool(d, "DisableVertical", false);
    Range(d, "DragMomentum", 1.0f, 0.0f, 3.0f);
    Bool(d, "Orthographic", false);
    Range(d, "OrthoMin", 1.0f, 0.0f, 100.0f);
    Range(d, "OrthoMax", 50.0f, 0.0f, 100.0f);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void RTSConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RTSConfig, "RTSConfig");

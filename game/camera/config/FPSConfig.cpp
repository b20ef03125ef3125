#include "game/camera/config/FPSConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> FPSConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    Range(d, "RotationYMax", 80.0f, 0.0f, 80.0f);
    Range(d, "RotationYMin", -80.0f, -80.0f, 0.0f);
    Vector3(d, "TargetOffset", {0.0f, 0.0f, 0.0f});
    Bool(d, "Orthographic", false);
    Bool(d, "HideTarget", true);

    Sets sets;
    sets.Put("Default", Variant(d));
    sets.Put("Crouch", Variant(d));
    return sets;
}

void FPSConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FPSConfig, "FPSConfig");

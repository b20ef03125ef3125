#include "game/camera/config/DeadConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> DeadConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Range(d, "Distance", 2.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeed", 0.5f, -10.0f, 10.0f);
    Range(d, "Angle", 50.0f, 0.0f, 80.0f);
    Vector3(d, "TargetOffset", {0.0f, 0.0f, 0.0f});
    Bool(d, "Collision", true);
    Bool(d, "Orthographic", false);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void DeadConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DeadConfig, "DeadConfig");

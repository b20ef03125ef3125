#include "game/camera/config/DebugConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> DebugConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Bool(d, "Orthographic", false);
    Range(d, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Range(d, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    Range(d, "MoveSpeed", 0.5f, 0.0f, 1.0f);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void DebugConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DebugConfig, "DebugConfig");

#include "game/camera/config/LookAtConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> LookAtConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "FOV", 60.0f, 20.0f, 100.0f);
    Bool(d, "InterpolateTarget", true);
    Bool(d, "Orthographic", false);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void LookAtConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::LookAtConfig, "LookAtConfig");

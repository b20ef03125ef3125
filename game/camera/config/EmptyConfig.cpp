#include "game/camera/config/EmptyConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> EmptyConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Bool(d, "Orthographic", false);

    Sets sets;
    sets.Put("Default", Variant(d));
    return sets;
}

void EmptyConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::EmptyConfig, "EmptyConfig");

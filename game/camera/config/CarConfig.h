#pragma once
// The configurations of the vehicle camera; the driven vehicle names the configuration.

#include "game/camera/config/Config.h"

namespace game {

class CarConfig : public Config {
public:
    void LoadDefault() override;
    // The built-in sets, "Default" first, before any JSON text.
    static OrderedMap<ParamSet> BuiltIn();
};

}  // namespace game

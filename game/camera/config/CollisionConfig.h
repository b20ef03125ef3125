#pragma once
// The configurations of the camera collision.

#include "game/camera/config/Config.h"

namespace game {

class CollisionConfig : public Config {
public:
    void LoadDefault() override;
    // The built-in sets, "Default" first, before any JSON text.
    static OrderedMap<ParamSet> BuiltIn();
};

}  // namespace game

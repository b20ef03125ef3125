#pragma once
// The configurations of the on-foot camera of the big character (the same sets as ThirdPersonConfig; its own text).

#include "game/camera/config/Config.h"

namespace game {

class ThirdPersonConfigBIG : public Config {
public:
    void LoadDefault() override;
};

}  // namespace game

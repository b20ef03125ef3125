#include "game/camera/config/ThirdPersonConfigBIG.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ThirdPersonConfig.h"

namespace game {

void ThirdPersonConfigBIG::LoadDefault() { LoadSets(ThirdPersonConfig::BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonConfigBIG, "ThirdPersonConfigBIG");

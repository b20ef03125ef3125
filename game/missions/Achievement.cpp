#include "game/missions/Achievement.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::Achievement, "Achievement");

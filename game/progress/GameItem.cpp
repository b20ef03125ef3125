/*
 * Registers GameItem with the engine as a component under that name.
 */
#include "game/progress/GameItem.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::GameItem, "GameItem");

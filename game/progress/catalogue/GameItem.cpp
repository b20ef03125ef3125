/*
 * Registers the base catalogue item; its default answers are in the header.
 */
#include "game/progress/catalogue/GameItem.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::GameItem, "GameItem");

/*
 * Registers StuffManager as a component; its behaviour is inline in the header.
 */
#include "game/progress/StuffManager.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::StuffManager, "StuffManager");

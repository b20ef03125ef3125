/*
 * Registers FireEyes as a component type under the name "FireEyes".
 */
#include "game/combat/FireEyes.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::FireEyes, "FireEyes");

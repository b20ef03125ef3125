/*
 * Registers the water spray component, which SceneEmitter moves and plays.
 */
#include "game/combat/sfx/WaterSpraySFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::WaterSpraySFX, "WaterSpraySFX");

/*
 * Registers WaterSpraySFX as a component type under the name "WaterSpraySFX".
 */
#include "game/combat/WaterSpraySFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::WaterSpraySFX, "WaterSpraySFX");

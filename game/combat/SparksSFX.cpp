/*
 * Registers SparksSFX as a component type under the name "SparksSFX".
 */
#include "game/combat/SparksSFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SparksSFX, "SparksSFX");

/*
 * Registers the sparks component; its behaviour comes from the SceneEmitter template.
 */
#include "game/combat/sfx/SparksSFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SparksSFX, "SparksSFX");

/*
 * Registers a component that has no data or behaviour of its own.
 */
#include "game/player/CharacterSource.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::CharacterSource, "CharacterSource");

/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "game/population/RagdollMark.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::RagdollMark, "RagdollMark");

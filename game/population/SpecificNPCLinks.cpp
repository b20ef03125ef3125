/*
 * Registers the component that holds an NPC model's links and settings.
 */
#include "game/population/SpecificNPCLinks.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SpecificNPCLinks, "SpecificNPCLinks");

/*
 * Makes the marker available under the name "SpecificDamage"; it has no behaviour.
 */
#include "game/player/body/SpecificDamage.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SpecificDamage, "SpecificDamage");

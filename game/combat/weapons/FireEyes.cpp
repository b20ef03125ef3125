/*
 * Registers the fire eyes gun, whose shooting is inherited from RangedWeapon.
 */
#include "game/combat/weapons/FireEyes.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::FireEyes, "FireEyes");

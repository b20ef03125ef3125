/*
 * Registers the gun's hand point, whose behaviour comes wholly from LeftHandPoint.
 */
#include "game/combat/handling/IKPointOnGun.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::IKPointOnGun, "IKPointOnGun");

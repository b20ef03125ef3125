/*
 * Registers the ridden animal's controller under its component name.
 */
#include "game/vehicles/rides/AnimalContoroller.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"

ENGINE_REGISTER_COMPONENT(game::AnimalContoroller, "AnimalContoroller");

/*
 * Registers the marker component with the engine under its name.
 */
#include "game/population/traffic/CivilianWeightObject.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::CivilianWeightObject, "CivilianWeightObject");

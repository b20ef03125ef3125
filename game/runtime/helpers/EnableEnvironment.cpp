/*
 * Registers the component that raises an event on enable.
 */
#include "game/runtime/helpers/EnableEnvironment.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::EnableEnvironment, "EnableEnvironment");

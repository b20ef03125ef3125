#include "game/vehicles/VehicleStatus.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::VehicleStatus, "VehicleStatus");

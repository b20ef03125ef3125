#include "game/vehicles/PoliceSiren.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::PoliceSiren, "PoliceSiren");

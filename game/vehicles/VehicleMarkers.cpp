#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/vehicles/Boat.h"
#include "game/vehicles/CarDamage.h"

ENGINE_REGISTER_COMPONENT(game::CarDamage, "CarDamage");
ENGINE_REGISTER_COMPONENT(game::Boat, "Boat");

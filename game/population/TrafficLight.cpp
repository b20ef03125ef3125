#include "game/population/TrafficLight.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::TrafficLight, "TrafficLight");

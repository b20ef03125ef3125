#pragma once
// A traffic light of the city. For now it only marks its object, so that the stash switches
// traffic lights with their sectors.

#include "engine/core/Component.h"

namespace game {

class TrafficLight : public engine::Component {};

}  // namespace game

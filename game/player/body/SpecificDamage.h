#pragma once
// Marks a vehicle part that handles its own damage. A vehicle status under one takes the
// marker's object as its root, does not sour relations with its driver's faction when hit and
// does not pass its death to the driver; explosions do not push such a status.

#include "engine/core/Component.h"

namespace game {

class SpecificDamage : public engine::Component {};

}  // namespace game

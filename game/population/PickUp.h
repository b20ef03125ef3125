#pragma once
// A pick-up lying in the city (money, health, ammunition, a collectible). For now it marks
// its object, so that respawners and the pick-up manager can tell pick-ups apart; what each
// kind gives arrives with the city population.

#include "engine/core/Component.h"

namespace game {

class PickUp : public engine::Component {};

}  // namespace game

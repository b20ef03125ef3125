#pragma once
// The HUD's read-outs of the player's values (money, gems, experience, level, VIP) and the
// level-up button shown while upgrade points wait.

#include "citygen/scene/CityJson.h"

namespace citygen {

// Children of "HUD": the values in the top right corner and the level-up button.
Json PlayerValueDisplays();

}  // namespace citygen

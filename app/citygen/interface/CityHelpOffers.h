#pragma once
// The help offers of the game scene: the yes/no question over everything, the help manager
// with one help of each kind, and the free-money button.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The "HelpOffers" canvas (the yes/no panel and the free-money button) and the help manager.
Json HelpOffers();

}  // namespace citygen

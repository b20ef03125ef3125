#pragma once
// The play-time reporters of the game scene.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The "PlayTime" object: the facade's reporter (2, 5, then every five minutes to 50) and the
// minute reporter for the marks the other leaves out (1, 3 and 4 minutes).
Json PlayTimeReporters();

}  // namespace citygen

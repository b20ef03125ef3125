#pragma once
// The two-wheelers to try by the hero's start, the inactive parts they copy (their
// controllers and model data) and their control panels.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// Their inactive parts, for "Vehicle Parts".
Json TwoWheelerParts();
// The motorcycle at the kerb, for "Vehicles".
Json Motorcycle(const Place& at);
// The bicycle at the kerb, for "Vehicles".
Json Bicycle(const Place& at);
// The motorcycle's and the bicycle's panels under the game's controls.
Json MotoPanel();
Json BikePanel();

}  // namespace citygen

#pragma once
// The two-wheelers to try by the hero's start, the inactive parts they copy (their
// controllers and model data) and the motorcycle's control panel.

#include "citygen/CityJson.h"
#include "citygen/CityPlan.h"

namespace citygen {

// Their inactive parts, for "Vehicle Parts".
Json TwoWheelerParts();
// The motorcycle at the kerb, for "Vehicles".
Json Motorcycle(const Place& at);
// The motorcycle's panel under the game's controls.
Json MotoPanel();

}  // namespace citygen

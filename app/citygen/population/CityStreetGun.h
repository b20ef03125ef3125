#pragma once
// A weapon lying in the street: on the pavement 40 m behind the hero's start, one of three
// models (pistol, shotgun, minigun) shown at random, offered for a video when he walks into it.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

Json StreetGun(const CityPlan& plan);

}  // namespace citygen

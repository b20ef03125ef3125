#pragma once
// A weapon lying in the street: a shotgun on the pavement of the park nearest the hero's
// start, offered for a video when he walks into it.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

Json StreetGun(const CityPlan& plan);

}  // namespace citygen

#pragma once
// The plain street data written beside the game scene, for the road graph, the pedestrians'
// paths and the missions (their format is described in content/City/README.md):
// content/City/Streets.json, Sidewalks.json and Places.json.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

Json StreetsFile(const CityPlan& plan);
Json SidewalksFile(const CityPlan& plan);
Json PlacesFile(const CityPlan& plan);

}  // namespace citygen

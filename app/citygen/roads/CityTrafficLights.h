#pragma once
// The demo city's traffic lights: at every full crossing of an avenue (a street of four lanes)
// two light groups, one for each street, in opposite phase, under "Traffic Lights".

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

Json TrafficLightsObject(const CityPlan& plan);

}  // namespace citygen

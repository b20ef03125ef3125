#pragma once
// The demo city's traffic: the car, driver and pedestrian templates the traffic manager
// spawns, the civilian weight markers of its districts, and the manager's fields naming them.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// The switched-off templates under "Traffic Templates".
Json TrafficTemplates();
// The markers under "Civilian Weights".
Json CivilianMarkers(const CityPlan& plan);
// Names the templates and the markers on the traffic manager object.
void AddTrafficFields(Json& manager);

}  // namespace citygen

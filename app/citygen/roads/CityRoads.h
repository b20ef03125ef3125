#pragma once
// The demo city's two road maps, built from its plan: the lanes of the traffic along every
// street (a node at each crossing and near each end at the wall, lanes per side from the
// street's lanes) and the sidewalks of the pedestrians (the walking line around each block's
// pavement, joined across the roads by the crosswalks). Both graphs are repaired, divided and
// written by the road map preprocessor into Resources/Traffic/ under the content folder.

#include <string>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/roads/CityRoadsNodes.h"

namespace citygen {

// The resources, as the traffic manager names them (paths under Resources/, no extension).
inline constexpr const char* kVehicleRoadMap = "Traffic/VehicleRoadMap";
inline constexpr const char* kPedestrianRoadMap = "Traffic/PedestrianRoadMap";

// Sidewalk lines on each side of a walking line.
inline constexpr int kSidewalkLines = 2;
// How far short of the wall a street's lanes end.
inline constexpr double kLaneEndBeforeWall = 10;

NodeGraph VehicleNodes(const CityPlan& plan);
NodeGraph PedestrianNodes(const CityPlan& plan);

// The game scene's traffic manager, naming both road maps, with the city's lane width.
Json TrafficManagerObject();

// The road map texts of the plan.
std::string VehicleRoadMap(const CityPlan& plan);
std::string PedestrianRoadMap(const CityPlan& plan);

}  // namespace citygen

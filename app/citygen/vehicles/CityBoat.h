#pragma once
// The boat in the harbour: a car-kind vehicle of its own template, kept afloat by its floats
// and driven with the car's panel, put out by a spot by the second pier whenever the harbour
// comes on; and the slipway beside the pier where it climbs out onto the quay.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The boat's spot and the slipway, for the scene's objects.
Json HarbourBoat(const CityPlan& plan);
// "Vehicles/HarbourBoat".
std::vector<TemplateFile> BoatTemplates();

}  // namespace citygen

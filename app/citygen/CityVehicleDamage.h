#pragma once
// What a car of the demo city shows as it is hurt: its health with the smoke point, the smoke
// of each level and the wreck left when it explodes (the blast is the rocket's).

#include <string>
#include <vector>

#include "citygen/CityScene.h"
#include "citygen/SceneParts.h"

namespace citygen {

// The car's health object, its references under `root` ("Vehicles/Test Car").
Json CarHealth(const std::string& root);
std::vector<TemplateFile> VehicleDamageTemplates();

}  // namespace citygen

#pragma once
// What a car of the demo city shows as it is hurt: its health with the smoke point, the smoke
// of each level and the wreck left when it explodes (the blast is the rocket's).

#include <string>
#include <vector>

#include "citygen/scene/CityScene.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

// The car's health object, its references under `root` ("Vehicles/Test Car").
Json CarHealth(const std::string& root);
// The trigger at a wheel of the car under `root` that bursts its tyre: on the wheel's outer
// side (`side` -1 left, 1 right), above the kerbs, so that walls and cars burst it and the
// road does not.
Json TyreTrigger(const std::string& root, const std::string& wheelPath, int side);
std::vector<TemplateFile> VehicleDamageTemplates();

}  // namespace citygen

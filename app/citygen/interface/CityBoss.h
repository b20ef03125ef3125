#pragma once
// The boss of the demo's "CleanSweep" mission: a tough troublemaker (faction Boss) who turns
// up on the pavement behind the run mark once the mission reaches its kill step, and only then.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The boss's template, made from the pedestrian's (`pedestrian`, the "City/Pedestrian" file).
std::vector<TemplateFile> BossTemplates(const Json& pedestrian);
// The boss's spawn spot.
Json BossSpot(const CityPlan& plan);

}  // namespace citygen

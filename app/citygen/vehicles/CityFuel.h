#pragma once
// The driving extras of the game scene: the fuel prompt after a minute of driving and the
// RAMP button that puts a speed ramp ahead, with the ramp's template.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The "DrivingExtras" canvas: the fuel prompt's and the ramps' manager and the RAMP button.
Json DrivingExtras();
// "City/SpeedRamp": a trigger that clears it away and a sloped deck to drive up.
std::vector<TemplateFile> RampTemplates();

}  // namespace citygen

#pragma once
// The demo city's people: the pedestrian (a humanoid NPC on a weighted upright body, walked by
// its animator's root motion) and the behaviour controllers it switches between: standing and
// walking to a point, walking the pavements, and fighting.

#include <vector>

#include "citygen/scene/CityScene.h"

namespace citygen {

// `shadow`: the blob under a figure's feet.
std::vector<TemplateFile> PedestrianTemplates(const Json& shadow);

}  // namespace citygen

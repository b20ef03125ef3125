#pragma once
// The game scene's point sounds: the manager that plays one-shot sounds at world positions
// (a car's horn, a hit, a landing, an explosion), its clips for each kind, and the pooled
// sound objects it plays them on.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The "PointSoundManager" object.
Json PointSoundManagerObject();
// "City/PointSound" (the default sound object) and "City/PointSound3D" (the hit sounds').
std::vector<TemplateFile> PointSoundTemplates();

}  // namespace citygen

#pragma once
// The device benchmark's scene, content/Scenes/PerformanceDetecting.json: the progress screen,
// the three tests in two groups, the panel of a slow device and the loading screen that goes
// on into the city; and the crate its creation test copies.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

Json BenchmarkScene();
std::vector<TemplateFile> BenchmarkTemplates();

}  // namespace citygen

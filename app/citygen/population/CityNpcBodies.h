#pragma once
// What a pedestrian's body is made of beyond its figure: its status (health, side, the ragdoll
// it falls into and how long a dead one lies) with the water sensor that lets it drown, and the
// jointed ragdoll of pedestrians, its seven named bones in a pedestrian's colours.

#include <string>
#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The "HumanoidStatusNPC" component of the pedestrian template whose root is `root`.
Json PedestrianStatus(const std::string& root);
// The pedestrian's water sensor child.
Json PedestrianWaterSensor();
std::vector<TemplateFile> NpcBodyTemplates();

}  // namespace citygen

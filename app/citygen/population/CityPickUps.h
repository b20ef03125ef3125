#pragma once
// The city's pick-ups: the templates of every kind that lies about or drops (money, the three
// health packs, energy, pistol rounds, the pistol itself), the pick-up manager that knows them
// with its sounds, and a row of spots on the pavement ahead of the hero's start that put one
// of each out; the collectibles of the three sets and their spots further along.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The "PickUpManager" component of the scene's pick-up object.
Json PickUpManagerComponent();
std::vector<TemplateFile> PickUpTemplates();
// The group "Pick-up Spots" of respawners ahead of the hero's spawn.
Json PickUpSpots(const Place& spawn);
// The group "Collections" of the collectibles' spots, further along the same pavement.
Json CollectionSpots(const Place& spawn);

}  // namespace citygen

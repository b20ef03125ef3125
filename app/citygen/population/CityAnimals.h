#pragma once
// The demo city's animals: three deer in each park, wandering it on the navigation mesh, and
// a horse to ride on the pavement of the park nearest the hero's start (its controller part,
// the ride's follow camera, the ride button that gets the hero off it, and the hub's rig).

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// The park nearest the hero's start (null without a park).
const Block* NearestPark(const CityPlan& plan);
// Under "Animals": the deer, the horse, its parts and the ride camera.
Json AnimalsObject(const CityPlan& plan);
// The ride button, under the game interface: shown while riding, it gets the hero off.
Json RideButton();
// The hub's ridden-animal rig ("animalComponent").
Json AnimalHubFields();

}  // namespace citygen

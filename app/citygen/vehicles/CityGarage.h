#pragma once
// The player's garage by the spawn: the bay on the road behind the hero, with its trigger,
// that holds the vehicle chosen in the store (the plain car until then), and the two car
// templates the bay puts out.

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// A car to drive as a template of its own: the car to try's build on four wheels, carrying its
// own driving controller and model data (switched off) under "Parts", since a template's
// references stay inside it.
Json GarageCar(const char* name, const Vec& size, double mass, const char* paint);

// The garage manager with the bay's spot and trigger.
Json Garage(const Place& spawn);
// "Vehicles/GarageCar" (the default vehicle) and "Vehicles/GarageSedan" (sold in the store).
std::vector<TemplateFile> GarageTemplates();

}  // namespace citygen

#pragma once
// The heavy vehicles to try on the plaza across the street from the hero's start: a tank on
// two rows of track wheels with its turret on a hinge, a helicopter on its skids, and a
// walking mech; the inactive parts they copy (their controllers, model data, gun sets and
// weapons), and their control panels.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// The three vehicles, for "Vehicles".
Json HeavyVehicles(const StartArea& start);
// Their inactive parts, for "Vehicle Parts".
Json HeavyVehicleParts();
// The tank, helicopter and mech panels under the game's controls.
Json HeavyVehiclePanels();

}  // namespace citygen

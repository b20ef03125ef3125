#pragma once
// The demo city's metro: three stations (on the hero's own pavement, on the plaza across the
// street and on a pavement in the north-west), each with its sign, its map mark, its trigger,
// the walk-in and fade-out cutscene of its entry and the fade-in of its exit; the manager and
// the station panel with a button per station and CLOSE; the METRO get-in button of the game
// interface.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// Adds the metro to the game scene's objects (the panel and the button under the interface's
// canvas, the button handed to the entry manager).
void AddMetro(Json& objects, const CityPlan& plan);

}  // namespace citygen

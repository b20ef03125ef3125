#pragma once
// The game scene's conversion of an older version's progress: the sync, on, with its version
// mark and exchange rates, and its report panel on a canvas of its own (it lets touches
// through and hides itself 5 s after start).

#include "citygen/scene/CityJson.h"

namespace citygen {

// The sync object with its report canvas, a root of the game scene.
Json StoredDataSync();

}  // namespace citygen

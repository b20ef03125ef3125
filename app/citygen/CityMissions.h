#pragma once
// The game scene's event bus and message log: the manager of the bus (the missions and
// achievements that listen to it), the log's panel on the HUD with the place where a new line
// appears and the line it copies, and the log itself.

#include "citygen/CityJson.h"

namespace citygen {

// The log's panel and where its lines start, a child of the HUD ("HUD/MessageLog").
Json MessageLogPanel();
// The bus's manager, the level manager whose level-ups it hears, and the message log, roots
// of the game scene.
Json MissionObjects();

}  // namespace citygen

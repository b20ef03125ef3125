#pragma once
// The screen marks and the map of the game scene: the HUD's mark manager with its kinds, the
// checkpoint mark and the template of target marks; the map camera drawn in the top-right
// corner, the map over the city and its widget with the full map's touch panel; the map marks
// of the hero, of every vehicle and of the missions.

#include <cstdint>

#include "citygen/scene/CityJson.h"

namespace citygen {

// The map layer: the map's plane and icons, drawn by the map camera only.
inline constexpr int kMiniMapLayer = 22;

// Adds the marks and the map to the game scene's objects: its own objects, the marks' parent
// under the HUD, the hero's map mark, the missions' map marks under the bus's manager, and the
// main camera's mask without the map layer.
void AddMarksAndMap(Json& objects);
// The map mark a vehicle carries, as a child of its root.
Json VehicleMapMark();

}  // namespace citygen

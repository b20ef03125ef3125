#pragma once
// The game scene's missions: the manager of the bus (the missions and achievements that listen
// to it) with its mission maker and the templates of the mission triggers, the message log's
// panel on the HUD and the log itself, the missions' own interface (the countdown and the
// completion panel), and the city's mission file.
//
// The city's two missions: "Joyride" starts on the pavement some steps past the car to try,
// ahead of the hero's spawn: take the car and drive it down its street to the mark (500 money). "CleanSweep"
// starts just behind the spawn: run to the mark further back, then take down one person,
// within a minute (15 s more at the mark; 300 money and 100 experience).

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The mission file as a resource path, and the file itself.
inline constexpr const char* kMissionFile = "Missions/City";
Json CityMissionFile(const CityPlan& plan);

// The log's panel and where its lines start, a child of the HUD ("HUD/MessageLog").
Json MessageLogPanel();
// The bus's manager, the level manager whose level-ups it hears, the message log and the
// missions' interface, roots of the game scene.
Json MissionObjects();
// The direction arrow over the hero.
Json DirectionArrowObject();
// The pause menu's list of running missions and the arrow setting, two elements of the
// pause panel.
Json MissionList();
// The start trigger and the two target points the missions take from the pool.
std::vector<TemplateFile> MissionTemplates();

}  // namespace citygen

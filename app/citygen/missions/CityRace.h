#pragma once
// The demo city's street race. Once the joyride is done, a mark on the pavement behind the
// hero's spawn offers it: three rivals and the hero on a grid of two files on the street north
// of his block, two laps anticlockwise round the next block with a checkpoint at each of its
// four crossings. The first three places pay 1000, 600 and 300; a rival third before the hero
// loses it. The race's manager, offer and standings; the race screens (position, lap, the
// countdown's "3", "2", "1", "GO!" and the result table with its OK); the marker over the next
// checkpoint; the entry and exit fades while the hero is put on the grid; the countdown's
// animation.

#include <vector>

#include "citygen/population/CityMotions.h"
#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The race's mission, a child of the joyride.
Json StreetRaceMission(const CityPlan& plan);
// The races' manager with the race and its track, and the race screens: roots of the game scene.
Json RaceObjects(const CityPlan& plan);
// The next checkpoint's marker.
std::vector<TemplateFile> RaceTemplates();
// The countdown's animation controller.
AnimationFile RaceCountdownAnimation();

}  // namespace citygen

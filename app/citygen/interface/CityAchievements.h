#pragma once
// The game scene's achievements: a kill achievement, a car thief for the models of the city's
// car and motorcycle, and a level achievement, each with a reward, under "Achievements"; and
// their popup, which names an unlocked achievement for a moment, on a canvas of its own.

#include <string>

#include "citygen/scene/CityJson.h"

namespace citygen {

// Where the interface controller finds the popup.
inline constexpr const char* kAchievementPopup = "AchievementInterface/Popup";

// The paths of the achievements, for the bus's manager's lists.
Json AchievementPaths();
// The achievements and the popup's canvas, roots of the game scene.
Json AchievementObjects();

}  // namespace citygen

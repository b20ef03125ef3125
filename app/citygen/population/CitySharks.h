#pragma once
// The sharks of the demo city's harbour: the enemy shark's template (a kinematic body on the
// water's navigation lane, its sensing ball, its jaws and its health, which leaves a sinking
// carcass and a harmless splash), its animator with the bite and its two events, the marker a
// summoned shark starts as, and two sharks cruising off the quay, clear of the piers. The lane
// is a box below the surface that only sharks walk (area "Water"): swimmers are not blocked
// by it, and nothing on land can reach it.

#include <vector>

#include "citygen/population/CityMotions.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

inline constexpr int kAreaWater = 5;
// The lane's top; a shark swims `kSharkAboveLane` above it, about a swimmer's depth.
inline constexpr double kSharkLaneY = -4;
inline constexpr double kSharkAboveLane = 1.5;
// How far off the quay the harbour's sharks cruise.
inline constexpr double kSharkOffQuay = 22;

std::vector<TemplateFile> SharkTemplates();
AnimationFile SharkAnimation();
// The lane and the harbour's sharks, under "Sharks".
Json HarbourSharks(const CityPlan& plan);

}  // namespace citygen

#pragma once
// The hero's stats that scale what he drives (top speed, acceleration). A stat the table
// lacks reads 0, which would stop every vehicle, so it counts as 1 (logged once per stat).

#include "game/progress/stats/StatsList.h"

namespace game {

float DrivingStatFactor(StatsList stat);

}  // namespace game

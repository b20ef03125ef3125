#pragma once
// Where a street race stands: waiting to be set up, counting down on the grid, under way, or
// over once the player has crossed the line. The race manager announces each change, and the
// finishing places, to the race screens and the race's mission step.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RaceState : int32_t { BeforeStart = 0, Start = 1, Race = 2, Finish = 3 };

inline constexpr engine::EnumEntry<RaceState> kRaceStateNames[] = {{RaceState::BeforeStart, "BeforeStart"},
                                                                  {RaceState::Start, "Start"},
                                                                  {RaceState::Race, "Race"},
                                                                  {RaceState::Finish, "Finish"}};
constexpr std::span<const engine::EnumEntry<RaceState>> EnumMembers(RaceState) { return kRaceStateNames; }

}  // namespace game

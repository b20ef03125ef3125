#pragma once
// The wanted level shown for the hero's police standing: only a standing below 0 makes him
// wanted. Two standing points make a star, truncated, at most 5 stars.

#include <cstdint>

namespace game::WantedLevel {

inline constexpr int32_t MaxStars = 5;
// The standing shown on the wanted progress bar.
inline constexpr float MaxProgress = 10.f;

// How far the standing lies below 0, up to MaxProgress; 0 for a standing of 0 or more.
float Progress(float policeStanding);
// Stars for the standing: trunc(Progress / 2), 0 to MaxStars.
int32_t Stars(float policeStanding);

}  // namespace game::WantedLevel

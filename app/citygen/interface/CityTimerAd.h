#pragma once
// The gameplay ad break of the game scene: the countdown line and the paused panel with its
// OK button, over the HUD.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The "TimerAd" canvas with its "GameplayTimerAd".
Json TimerAd();

}  // namespace citygen

#pragma once
// The game's rewarded-video buttons: the health and stamina buttons that come up beside the
// game's controls when the hero's bar runs low (the bars' sliders tell the hub every change)
// and play a rewarded video that refills the bar, and the police button that comes up at two
// wanted stars (the stars' slider tells the hub) and whose video calls the police off.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The three buttons for the game panel (UI/Canvas/Game), off at first.
Json RewardVideoButtons();
// The hub's fields naming them.
Json RewardButtonHubFields();
// The call a stat bar's slider makes with its new value: the hub's `method` of that name.
Json SliderValueToHub(const char* method);

}  // namespace citygen

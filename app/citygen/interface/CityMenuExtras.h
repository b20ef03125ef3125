#pragma once
// The main menu's extras: the settings along its right edge, the scrolling credits, the
// follow-us buttons and the rating stars on its left, and the menu's sound manager.

#include "citygen/scene/CityJson.h"

namespace citygen {

// Children of the main menu panel "Menu/Main".
Json MainMenuExtras();
// The star panel, a child of "Menu" over the main menu.
Json RatingPanel();
// Components of the object "Menu": the rating panel's controller and the menu's sound manager.
Json MenuExtraComponents();

}  // namespace citygen

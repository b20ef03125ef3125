#pragma once
// The rating prompt of the game scene: five stars over a dimmed game, and the thank-you panel
// of a low rating, each with a close button.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The "RateUs" canvas with its "RateUsPopup".
Json RateUs();

}  // namespace citygen

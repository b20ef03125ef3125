#pragma once
// The billboard on the facade by the hero's start, which shows the game's own house ads as
// native ads when he walks up to it and a fresh one on his next visit, and the catalogue of
// those house ads.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// "Resources/Ads/HouseAds.json".
inline constexpr const char* kHouseAdsFile = "Resources/Ads/HouseAds.json";

// `spawn` is the hero's start.
Json AdBoard(const Place& spawn);
Json HouseAdCatalogue();

}  // namespace citygen

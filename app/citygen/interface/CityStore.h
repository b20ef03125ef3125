#pragma once
// The store of the demo city: the item catalogue with the store's manager, the store screen
// (category tabs, item lists, the purchase area, the gem exchange and the slot dialogs) that
// the HUD's store button opens, and the health pack that offers to fill the hero's health for
// a rewarded video.

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

// The root object "Shop": the manager, the catalogue under "Items" and the weapons it hands out
// under "Stock".
Json Shop();
// The store screen "UI/Canvas/Shop", hidden until the store button shows it.
Json StoreScreen();
// The HUD's store button, on the game panel "UI/Canvas/Game".
Json StoreButton();
// A health pack a few steps behind the hero's spawn.
Json HealthPack(const Place& spawn);

}  // namespace citygen

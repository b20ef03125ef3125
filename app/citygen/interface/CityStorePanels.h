#pragma once
// The store screen's panels of the demo city beside its purchase area: the item facts with the
// locked-item notice.

#include <string>

#include "citygen/scene/CityJson.h"

namespace citygen {

// The facts of the selected item, "<screen>/Info": its name, description and the levels it
// needs, the weapon and ammunition facts, and the notice of a locked item.
Json StoreInfo(const std::string& screen);

}  // namespace citygen

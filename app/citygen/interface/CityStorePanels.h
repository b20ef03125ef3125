#pragma once
// The store's panels and rooms of the demo city beside its purchase area: the item facts with
// the locked-item notice, the free gems dialog, the 3D preview room far above the city, the
// day's sales and the daily bonus calendar.

#include <string>

#include "citygen/scene/CityJson.h"

namespace citygen {

// The facts of the selected item, "<screen>/Info": its name, description and the levels it
// needs, the weapon and ammunition facts, and the notice of a locked item.
Json StoreInfo(const std::string& screen);
// The dialog "<screen>/Dialogs/GemsPanel": the free gems for a watched video.
Json GemsDialog(const std::string& screen);
// The scene objects: the preview "Preview" with its room, the day's sales "Sales" and the
// daily bonus "DailyBonus".
Json StoreDailyObjects();
// The daily bonus calendar "UI/Canvas/DailyBonus", shown by the daily bonus on the first start
// of a day.
Json DailyBonusCalendar();

}  // namespace citygen

// The HUD's value read-outs under the running power-ups, and the level-up button.

#include "citygen/interface/CityHudValues.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// A line of the read-out column in the top right corner, `row` lines down.
Json RightColumn(const char* name, int row, Json components) {
    // The layout goes in front, so it is component 0 of whatever is built here;
    // PlayerValueDisplays relies on that index. Rows are 34 apart and 30 high, leaving a gap of 4:
    // row 0 hangs 170 down, row 6 at 374.
    components.insert(components.begin(), Component("UI.RectLayout", {{"AnchorMin", Json::array({1, 1})},
                                                                     {"AnchorMax", Json::array({1, 1})},
                                                                     {"Pivot", Json::array({1, 1})},
                                                                     {"AnchoredPosition", Json::array({-20, -170 - 34 * row})},
                                                                     {"SizeDelta", Json::array({260, 30})}}));
    return {{"name", name}, {"components", std::move(components)}};
}

// The object's name and the kind of value are separate: the object "Level" shows the type "LvL".
// TextLink points back to the text on this same object, so it must be a direct child of "HUD". The
// caption carries its own trailing space.
Json Number(const char* name, int row, const char* type, const char* caption) {
    return RightColumn(name, row,
                       Json::array({Component("UI.Text", {{"FontSize", 24}, {"Alignment", "MiddleRight"}, {"CatchesPointers", false}}),
                                    Component("PlayerIntInfoDisplay",
                                              {{"InfoType", type}, {"TextLink", std::string("HUD/") + name}, {"BeforeText", caption}})}));
}

}  // namespace

Json PlayerValueDisplays() {
    Json vipIcon = RightColumn("VipIcon", 5,
                               Json::array({Component("UI.Image", {{"Color", Json::array({1, 0.85, 0.2, 1})}, {"CatchesPointers", false}}),
                                            Component("PlayerVipLevelDisplay", {{"ImageLink", "HUD/VipIcon"}})}));
    // Makes the icon square. With pivot and anchor both at the top right it shrinks towards the
    // column's right edge and stays in line.
    vipIcon["components"][0]["fields"]["SizeDelta"] = Json::array({30, 30});
    // Unlike the read-outs above it, this image is left able to catch pointers, since it is there
    // to be pressed.
    Json levelUp = RightColumn("LevelUp", 6, Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.7, 0.3, 1})}}),
                                                         Component("LevelUpedButton")}));
    levelUp["children"] = Json::array({Label("Text", "LEVEL UP!", Json::array({0, 0}), 22)});
    // A label's component 0 is its layout and 1 its text. The caption is stretched to the button's
    // full 260 by 30 and lets pointers through, so a press on the words reaches the button.
    levelUp["children"][0]["components"][0]["fields"]["SizeDelta"] = Json::array({260, 30});
    levelUp["children"][0]["components"][1]["fields"]["CatchesPointers"] = false;
    return Json::array({Number("Money", 0, "Money", "$ "), Number("Gems", 1, "Gems", "Gems "),
                        Number("Experience", 2, "Experience", "XP "), Number("Level", 3, "LvL", "Level "),
                        Number("Vip", 4, "VipLvL", "VIP "), vipIcon, levelUp});
}

}  // namespace citygen

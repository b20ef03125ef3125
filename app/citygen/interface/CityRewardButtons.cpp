/*
 * Makes the three video buttons and the strings that tie them to the hub, the object
 * "GameManager". The hub gets the buttons' paths as fields, sliders report their values to it, and
 * a click calls it back to show the video.
 */
#include "citygen/interface/CityRewardButtons.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {
// The last part of each path repeats a name given in `RewardVideoButtons`; change both together.
constexpr const char* kHealthButton = "UI/Canvas/Game/WatchVideoHealth";
constexpr const char* kStaminaButton = "UI/Canvas/Game/WatchVideoStamina";
constexpr const char* kPoliceButton = "UI/Canvas/Game/WatchVideoPolice";

// A button at the top left (side 0) below the stat bars, or at the top right (side 1) below
// the wanted stars.
Json VideoButton(const char* name, const char* caption, int side, double y, const char* method) {
    // The offset points inwards from the chosen edge, and the corner anchor below keeps it there
    // at any screen width.
    const double x = side == 0 ? 150 : -150;
    Json b = ClickingButton(name, caption, Json::array({x, y}), ClickCall("GameManager", "GameManager", method));
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({side, 1});
    layout["SizeDelta"] = Json::array({220, 60});
    b["active"] = false;
    return b;
}
}  // namespace

Json RewardVideoButtons() {
    return Json::array({VideoButton("WatchVideoHealth", "+ HEALTH (AD)", 0, -110, "ShowRewardedHealth"),
                        VideoButton("WatchVideoStamina", "+ STAMINA (AD)", 0, -180, "ShowRewardedStamina"),
                        VideoButton("WatchVideoPolice", "- POLICE (AD)", 1, -100, "ShowRewardedPolice")});
}

Json RewardButtonHubFields() {
    return {{"watchVideoHealthBtn", kHealthButton}, {"watchVideoStaminaBtn", kStaminaButton}, {"watchVideoPoliceBtn", kPoliceButton}};
}

// Like a `ClickCall` entry, but marked "Dynamic" for the slider's value to go along.
Json SliderValueToHub(const char* method) {
    return Json::array({{{"Target", "GameManager"}, {"Component", "GameManager"}, {"Method", method}, {"Dynamic", true}}});
}

}  // namespace citygen

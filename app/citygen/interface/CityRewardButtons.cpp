#include "citygen/interface/CityRewardButtons.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {
constexpr const char* kHealthButton = "UI/Canvas/Game/WatchVideoHealth";
constexpr const char* kStaminaButton = "UI/Canvas/Game/WatchVideoStamina";
constexpr const char* kPoliceButton = "UI/Canvas/Game/WatchVideoPolice";

// A button on the left below the stat bars.
Json VideoButton(const char* name, const char* caption, double y, const char* method) {
    Json b = ClickingButton(name, caption, Json::array({150, y}), ClickCall("GameManager", "GameManager", method));
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({0, 1});
    layout["SizeDelta"] = Json::array({220, 60});
    b["active"] = false;
    return b;
}
}  // namespace

Json RewardVideoButtons() {
    return Json::array({VideoButton("WatchVideoHealth", "+ HEALTH (AD)", -110, "ShowRewardedHealth"),
                        VideoButton("WatchVideoStamina", "+ STAMINA (AD)", -180, "ShowRewardedStamina"),
                        VideoButton("WatchVideoPolice", "- POLICE (AD)", -250, "ShowRewardedPolice")});
}

Json RewardButtonHubFields() {
    return {{"watchVideoHealthBtn", kHealthButton}, {"watchVideoStaminaBtn", kStaminaButton}, {"watchVideoPoliceBtn", kPoliceButton}};
}

Json SliderValueToHub(const char* method) {
    return Json::array({{{"Target", "GameManager"}, {"Component", "GameManager"}, {"Method", method}, {"Dynamic", true}}});
}

}  // namespace citygen

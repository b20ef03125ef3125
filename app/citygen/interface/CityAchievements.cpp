/*
 * Turns one table of achievements into both the list of their scene paths and the objects
 * themselves, so the two agree in names and order. AchievementObjects also builds the popup that
 * shows them, on a separate canvas. A new achievement needs only a new row in the table.
 */
#include "citygen/interface/CityAchievements.h"

#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// One row of the table: `object` is the scene object's name and the last segment of its path,
// `type` the component placed on it, and `more` holds fields that only this type needs.
struct Earned {
    const char* object;
    const char* type;
    const char* name;
    const char* description;
    int money;
    int experience;
    Json more;
};

// Builds a fresh list on each call, so a caller may change its rows without affecting the other.
std::vector<Earned> CityAchievements() {
    return {{"Killer", "KillAchievement", "Street Cleaner", "Take down 50 troublemakers", 1000, 200, Json::object()},
            // The city's car and its motorcycle, the two to try by the spawn.
            {"Car Thief", "CarThiefAchievement", "Car Thief", "Take the wheel of the city's car and ride its motorcycle", 300, 50,
             {{"carsYouNeed", Json::array({"Cervo", "MotoCrosser"})}}},
            {"Level", "GetLevellAchievement", "Veteran", "Reach level 20", 2000, 0, Json::object()}};
}

}  // namespace

// The prefix is the name of the group made in AchievementObjects; the first row gives
// "Achievements/Killer".
Json AchievementPaths() {
    Json paths = Json::array();
    for (const Earned& e : CityAchievements()) paths.push_back(std::string("Achievements/") + e.object);
    return paths;
}

Json AchievementObjects() {
    Json achievements = Json::array();
    for (Earned& e : CityAchievements()) {
        Json fields = {{"achievementName", e.name},
                       {"achievementDiscription", e.description},
                       {"Rewards", {{"MoneyReward", e.money}, {"ExperienceReward", e.experience}}}};
        // Merged last, so a key in `more` would replace a common field of the same name. An empty
        // object adds nothing; only the car thief brings an extra field.
        fields.update(e.more);
        achievements.push_back({{"name", e.object}, {"components", Json::array({Component(e.type, std::move(fields))})}});
    }
    // The popup at the top of the screen shows for a moment and hides itself.
    Json popup = Element("Popup",
                         Json::array({Component("UI.Image", {{"Color", Json::array({0.1, 0.1, 0.05, 0.9})}}),
                                      Component("OnPanelActivate")}),
                         Json::array({0.5, 1, 0.5, 1}), Json::array({640, 110}), Json::array({0, -90}));
    // Starts switched off, so the empty popup does not show when the scene opens.
    popup["active"] = false;
    Json picture = Element("Picture", Json::array({Component("UI.Image")}), Json::array({0, 0.5, 0, 0.5}), Json::array({90, 90}),
                           Json::array({60, 0}));
    Json header = Label("Header", "ACHIEVEMENT", Json::array({40, 25}), 24);
    Json name = Label("AchevmentNameText", "", Json::array({40, -20}), 36);
    // Label keeps its layout in component 0. Both labels get a width of 500, which together with
    // the picture's 90 still fits the popup's 640.
    for (Json* label : {&header, &name}) (*label)["components"][0]["fields"]["SizeDelta"] = Json::array({500, 44});
    popup["children"] = Json::array({picture, header, name});
    Json canvas = {{"name", "AchievementInterface"},
                   {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 6},
                                                                       {"ScaleWithScreenSize", true},
                                                                       {"ReferenceResolution", Json::array({1920, 1080})},
                                                                       {"MatchWidthOrHeight", 0.5}})})},
                   {"children", Json::array({popup})}};
    // The canvas and popup names make up kAchievementPopup, so they have to change along with that
    // constant.
    return Json::array({Group("Achievements", achievements), canvas});
}

}  // namespace citygen

#include "citygen/interface/CityMissions.h"

#include <cmath>
#include <string>

#include "citygen/interface/CityAchievements.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

const Json kCentre = Json::array({0.5, 0.5, 0.5, 0.5});

// A point `ahead` metres along a place's facing.
Vec Ahead(const Place& place, double ahead) {
    const double yaw = place.yaw * 3.14159265358979323846 / 180.0;
    return {place.position.x + std::sin(yaw) * ahead, place.position.y, place.position.z + std::cos(yaw) * ahead};
}

// A trigger of the missions: a sphere of radius 1 the hero's sensor meets (the mission scales
// it), with a flat disc on the ground to show where it stands.
Json Trigger(const char* name, const char* type, const char* material) {
    Json disc = {{"name", "Marker"},
                 {"layer", "Trigger"},
                 {"scale", Json::array({2, 0.05, 2})},
                 {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                             Component("MeshRenderer", {{"Materials", {material}}})})}};
    return {{"name", name},
            {"layer", "Trigger"},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 1}}), Component(type)})},
            {"children", Json::array({disc})}};
}

}  // namespace

Json MessageLogPanel() {
    // The shown lines stack downwards in one column at the left edge, below the stat bars;
    // the line copied for each message waits switched off beside them.
    Json line = Element("LogLine",
                        Json::array({Component("UI.Text", {{"FontSize", 24}, {"Alignment", "MiddleLeft"}, {"CatchesPointers", false}})}),
                        Json::array({0, 1, 0, 1}), Json::array({320, 28}));
    line["active"] = false;
    Json start = Element("Start", Json::array(), Json::array({0, 0, 0, 0}), Json::array({320, 28}));
    Json panel = Element("InGameLog",
                         Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({320, 28})},
                                                                  {"Spacing", Json::array({0, 4})},
                                                                  {"Constraint", "FixedColumnCount"},
                                                                  {"ConstraintCount", 1}})}),
                         Json::array({0, 1, 0, 1}), Json::array({340, 140}), Json::array({190, -140}));
    panel["children"] = Json::array({line});
    Json log = Group("MessageLog", Json::array({start, panel}));
    log["components"] = Json::array({Component("UI.RectLayout", {{"AnchorMin", Json::array({0, 0})}, {"AnchorMax", Json::array({1, 1})}})});
    return log;
}

Json MissionInterface() {
    // The countdown at the top centre, shown while a timed mission runs.
    Json timer = Element("MissionTimer", Json::array({Component("UI.Text", {{"FontSize", 40}, {"Alignment", "MiddleCenter"}})}),
                         Json::array({0.5, 1, 0.5, 1}), Json::array({240, 60}), Json::array({0, -60}));
    timer["active"] = false;
    // The completion panel: the header, one line per reward part, and OK to close it.
    Json rewardLine = Element("RewardLine",
                              Json::array({Component("UI.Text", {{"FontSize", 32}, {"Alignment", "MiddleCenter"}, {"CatchesPointers", false}})}),
                              Json::array({0, 1, 0, 1}), Json::array({600, 44}));
    rewardLine["active"] = false;
    Json content = Element("Content",
                           Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({600, 44})},
                                                                    {"Spacing", Json::array({0, 6})},
                                                                    {"Constraint", "FixedColumnCount"},
                                                                    {"ConstraintCount", 1}})}),
                           kCentre, Json::array({600, 160}), Json::array({0, 20}));
    Json ok = PushButton("Close", "OK", Json::array({0, -140}));
    ok["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", "MissionInterface/MissionComplete"}, {"Component", "QwestCompletePanel"}, {"Method", "HideQwestInfo"}}});
    Json shown = Element("Panel", Json::array({Component("UI.Image", {{"Color", Json::array({0.05, 0.08, 0.15, 0.92})}})}), kCentre,
                         Json::array({760, 460}), Json::array({0, 0}));
    shown["active"] = false;
    shown["children"] = Json::array({Label("Header", "", Json::array({0, 170}), 48), content, ok, rewardLine});
    Json complete = {{"name", "MissionComplete"},
                     {"components", Json::array({Component("UI.RectLayout", {{"AnchorMin", Json::array({0, 0})}, {"AnchorMax", Json::array({1, 1})}}),
                                                 Component("QwestCompletePanel",
                                                           {{"MissionCompletePanel", "MissionInterface/MissionComplete/Panel"},
                                                            {"ContentContainer", "MissionInterface/MissionComplete/Panel/Content"},
                                                            {"LineWithTextSample", "MissionInterface/MissionComplete/Panel/RewardLine"},
                                                            {"HeaderText", "MissionInterface/MissionComplete/Panel/Header"}})})},
                     {"children", Json::array({shown})}};
    Json countdown = {{"name", "MissionCountdown"},
                      {"components", Json::array({Component("QwestTimerManager", {{"TimerText", "MissionInterface/MissionTimer"}})})}};
    return {{"name", "MissionInterface"},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 5},
                                                                {"ScaleWithScreenSize", true},
                                                                {"ReferenceResolution", Json::array({1920, 1080})},
                                                                {"MatchWidthOrHeight", 0.5}})})},
            {"children", Json::array({timer, complete, countdown})}};
}

Json MissionObjects() {
    // The bus's manager, with the templates of the mission triggers, reads the city's missions
    // at scene start through its mission maker.
    Json maker = {{"name", "QwestMaker"}, {"components", Json::array({Component("QwestMaker", {{"MissionFile", kMissionFile}})})}};
    Json events = {{"name", "GameEventManager"},
                   {"components", Json::array({Component("GameEventManager", {{"QwestStartPrefab", "Missions/QwestStart"},
                                                                              {"QwestPointPrefab", "Missions/QwestPoint"},
                                                                              {"QwestVehiclePointPrefab", "Missions/QwestVehiclePoint"},
                                                                              {"allAchievements", AchievementPaths()},
                                                                              {"activeAchievements", AchievementPaths()}})})},
                   {"children", Json::array({maker})}};
    // The levels that experience earned becomes, each level-up reaching the bus.
    Json levels = {{"name", "LevelManager"}, {"components", Json::array({Component("LevelManager")})}};
    Json log = {{"name", "InGameLogManager"},
                {"components", Json::array({Component("InGameLogManager", {{"TextSample", "HUD/MessageLog/InGameLog/LogLine"},
                                                                           {"InGameLogPanel", "HUD/MessageLog/InGameLog"},
                                                                           {"StartTextPosition", "HUD/MessageLog/Start"},
                                                                           {"MaxMessageCount", 4},
                                                                           {"StartedShowTime", 0.5},
                                                                           {"MessageLifeTime", 3}})})}};
    return Json::array({events, levels, log, MissionInterface()});
}

std::vector<TemplateFile> MissionTemplates() {
    return {{"Missions/QwestStart", Trigger("QwestStart", "QwestStart", "MissionStart")},
            {"Missions/QwestPoint", Trigger("QwestPoint", "QwestPoint", "MissionPoint")},
            {"Missions/QwestVehiclePoint", Trigger("QwestVehiclePoint", "QwestVehiclePoint", "MissionPoint")}};
}

Json CityMissionFile(const CityPlan& plan) {
    const Place* spawn = nullptr;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = &p;
    const Place hero = spawn ? *spawn : Place{"HeroSpawn", {}, 90};
    const Vec car = plan.start.car.position;
    // On the pavement past the car to try (beyond the way to its door, so that walking up to it
    // starts nothing): take the car and drive it down its street to the mark.
    Json joyride = {
        {"Name", "Joyride"},
        {"QwestTitle", "Joyride"},
        {"ShowQwestCompletePanel", true},
        {"StartPosition", V(Ahead(hero, 20))},
        {"MMMarkId", 0},
        {"Rewards", {{"MoneyReward", 500}}},
        {"Tasks", Json::array({{{"Name", "GetIn"}, {"Kind", "StealAVehicleTask"}, {"TaskText", "Get into the car"}, {"VehicleType", "Car"},
                                {"MarksCount", 3}, {"MarksType", "Steal"}},
                               {{"Name", "Drive"},
                                {"Kind", "DriveToPointTask"},
                                {"TaskText", "Drive it to the mark down the street"},
                                {"PointPosition", V({car.x - 45, 0, car.z - 3.7})},
                                {"PointRadius", 4}}})}};
    // Behind the spawn: run to the mark on the pavement, then take down one troublemaker
    // before the minute is out.
    Json sweep = {
        {"Name", "CleanSweep"},
        {"QwestTitle", "Clean sweep"},
        {"ShowQwestCompletePanel", true},
        {"TimerValue", 60},
        {"StartPosition", V(Ahead(hero, -6))},
        {"MMMarkId", 1},
        {"Rewards", {{"MoneyReward", 300}, {"ExperienceReward", 100}}},
        {"Tasks", Json::array({{{"Name", "Run"},
                                {"Kind", "ReachPointTask"},
                                {"TaskText", "Run to the mark"},
                                {"PointPosition", V(Ahead(hero, -16))},
                                {"AdditionalPointRadius", 1}},
                               {{"Name", "Kill"},
                                {"Kind", "MassacreTask"},
                                {"TaskText", "Take down a troublemaker"},
                                {"AdditionalTimer", 15},
                                {"RequiredVictimsCount", 1}}})}};
    return {{"Qwests", Json::array({joyride, sweep})}};
}

}  // namespace citygen

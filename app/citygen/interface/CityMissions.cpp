#include "citygen/interface/CityMissions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <string>

#include "citygen/interface/CityAchievements.h"
#include "citygen/missions/CityRace.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {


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

// The block whose pavement holds `at`.
const Block* HomeBlock(const CityPlan& plan, const Vec& at) {
    for (const Block& b : plan.blocks)
        if (at.x >= b.rect.minX && at.x <= b.rect.maxX && at.z >= b.rect.minZ && at.z <= b.rect.maxZ) return &b;
    return nullptr;
}

// A few steps into the first alley east of `at` between the buildings along a block's south
// pavement; in front of `at` on the pavement when there is none.
Vec AlleyAhead(const Block& block, const Vec& at) {
    const double front = block.rect.minZ + kSidewalkWidth;
    std::vector<std::pair<double, double>> spans;
    for (const Building& b : block.buildings)
        if (std::abs(b.box.centre.z - b.box.size.z / 2 - front) < 0.5) spans.push_back({b.box.centre.x - b.box.size.x / 2, b.box.centre.x + b.box.size.x / 2});
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i - 1].second > at.x && spans[i].first - spans[i - 1].second > 2)
            return {std::round((spans[i - 1].second + spans[i].first) * 50) / 100, at.y, front + 2.5};
    return {at.x + 12, at.y, at.z};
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
    // The countdown at the top centre, shown while a timed mission runs; the fingers go through
    // it to the look pad under it.
    Json timer = Element("MissionTimer",
                         Json::array({Component("UI.Text", {{"FontSize", 40}, {"Alignment", "MiddleCenter"}, {"CatchesPointers", false}})}),
                         Json::array({0.5, 1, 0.5, 1}), Json::array({240, 60}), Json::array({0, -60}));
    timer["active"] = false;
    // The completion panel: the header, one line per reward part, and OK to close it.
    const std::string panel = "MissionInterface/MissionComplete/Panel";
    Json rewardLine = Element("RewardLine",
                              Json::array({Component("UI.Text", {{"FontSize", 32}, {"Alignment", "MiddleCenter"}, {"CatchesPointers", false}}),
                                           Component("QwestCompleteLineContent", {{"TextSample", panel + "/RewardLine"}})}),
                              Json::array({0, 1, 0, 1}), Json::array({600, 44}));
    rewardLine["active"] = false;
    // The reward item's store icon, on a line of its own.
    Json iconLine = Element("RewardIcon",
                            Json::array({Component("UI.Image", {{"CatchesPointers", false}}),
                                         Component("QwestCompleteLineContent", {{"ImageSample", panel + "/RewardIcon"}})}),
                            Json::array({0, 1, 0, 1}), Json::array({96, 96}));
    iconLine["active"] = false;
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
    shown["children"] = Json::array({Label("Header", "", Json::array({0, 170}), 48), content, ok, rewardLine, iconLine});
    Json complete = {{"name", "MissionComplete"},
                     {"components", Json::array({Component("UI.RectLayout", {{"AnchorMin", Json::array({0, 0})}, {"AnchorMax", Json::array({1, 1})}}),
                                                 Component("QwestCompletePanel",
                                                           {{"MissionCompletePanel", "MissionInterface/MissionComplete/Panel"},
                                                            {"ContentContainer", "MissionInterface/MissionComplete/Panel/Content"},
                                                            {"LineWithTextSample", "MissionInterface/MissionComplete/Panel/RewardLine"},
                                                            {"LineWithImageSample", "MissionInterface/MissionComplete/Panel/RewardIcon"},
                                                            {"HeaderText", "MissionInterface/MissionComplete/Panel/Header"}})})},
                     {"children", Json::array({shown})}};
    Json countdown = {{"name", "MissionCountdown"},
                      {"components", Json::array({Component("QwestTimerManager", {{"TimerText", "MissionInterface/MissionTimer"}})})}};
    // Over the game's on-screen controls, so that the completion panel's OK is within reach of
    // a finger while the look pad covers the screen.
    return {{"name", "MissionInterface"},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 6},
                                                                {"ScaleWithScreenSize", true},
                                                                {"ReferenceResolution", Json::array({1920, 1080})},
                                                                {"MatchWidthOrHeight", 0.5}})})},
            {"children", Json::array({timer, complete, countdown})}};
}

Json DirectionArrowObject() {
    // A long thin box pointing along its length, over the hero's head; it switches itself off
    // while there is nothing to point at.
    Json shape = {{"name", "Shape"},
                  {"scale", Json::array({0.25, 0.25, 1.2})},
                  {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cube"}}),
                                              Component("MeshRenderer", {{"Materials", {"MissionPoint"}}})})}};
    return {{"name", "QwestArrow"},
            {"components", Json::array({Component("DirectionArrow", {{"Shift", Json::array({0, 2.6, 0})}, {"AnimSpeed", 0.1}})})},
            {"children", Json::array({shape})}};
}

Json MissionList() {
    // Beside the pause menu's buttons: a record per running mission (the first says none
    // runs), each tapped to mark its mission and with an X to give it up; below it the arrow
    // setting.
    const std::string list = "UI/Canvas/Pause/Missions";
    Json records = Json::array();
    Json paths = Json::array();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Record " + std::to_string(i);
        const std::string path = list + "/" + name;
        Json status = Element("Status",
                              Json::array({Component("UI.Text", {{"Text", i == 0 ? "No mission running" : ""},
                                                                 {"FontSize", 24},
                                                                 {"Alignment", "MiddleLeft"},
                                                                 {"CatchesPointers", false}})}),
                              Json::array({0, 0, 1, 1}), Json::array({-100, 0}), Json::array({-40, 0}));
        Json record = Element(name.c_str(),
                              Json::array({Component("UI.Image", {{"Color", Json::array({0.1, 0.15, 0.3, 0.9})}}),
                                           Component("UI.Button", {{"OnClick", ClickCall(path, "QwestUIRecord", "RecordClick")}}),
                                           Component("QwestUIRecord")}),
                              Json::array({0.5, 1, 0.5, 1}), Json::array({600, 64}), Json::array({0, -40 - 72 * i}));
        Json children = Json::array({status});
        if (i > 0) {
            Json cancel = ClickingButton("Cancel", "X", Json::array({250, 0}), ClickCall(path, "QwestUIRecord", "CancelQwest"));
            cancel["components"][0]["fields"]["SizeDelta"] = Json::array({70, 60});
            children.push_back(cancel);
        }
        record["children"] = children;
        if (i > 0) record["active"] = false;
        records.push_back(record);
        paths.push_back(path);
    }
    Json missions = Element("Missions",
                            Json::array({Component("QwestPanelManager", {{"markSprite", "MissionMarked"},
                                                                         {"defaultSprite", "MissionPlain"},
                                                                         {"Records", paths}})}),
                            kCentre, Json::array({600, 440}), Json::array({560, 80}));
    missions["children"] = records;
    Json check = Element("Check", Json::array({Component("UI.Image", {{"Color", Json::array({0.3, 0.9, 0.4, 1})}, {"CatchesPointers", false}})}),
                         Json::array({0, 0.5, 0, 0.5}), Json::array({40, 40}), Json::array({40, 0}));
    Json caption = Label("Caption", "ARROW", Json::array({40, 0}), 30);
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    caption["components"][0]["fields"]["SizeDelta"] = Json::array({200, 60});
    Json toggle = Element("ArrowToggle",
                          Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.5, 0.9, 1})}}),
                                       Component("UI.Toggle", {{"Graphic", "UI/Canvas/Pause/ArrowToggle/Check"}}),
                                       Component("QwestArrowToggle")}),
                          kCentre, Json::array({260, 70}), Json::array({560, -200}));
    toggle["children"] = Json::array({check, caption});
    return Json::array({missions, toggle});
}

Json MissionObjects() {
    // The bus's manager, with the templates of the mission triggers, reads the city's missions
    // at scene start through its mission maker.
    Json maker = {{"name", "QwestMaker"}, {"components", Json::array({Component("QwestMaker", {{"MissionFile", kMissionFile}})})}};
    Json events = {{"name", "GameEventManager"},
                   {"components", Json::array({Component("GameEventManager", {{"QwestStartPrefab", "Missions/QwestStart"},
                                                                              {"questPickUps", Json::array({"Missions/Case"})},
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
    return Json::array({events, levels, log, MissionInterface(), DirectionArrowObject()});
}

// The mission item a collecting step drops: a case the hero's sensor walks into.
Json CaseTemplate() {
    Json shape = {{"name", "Shape"},
                  {"layer", "Pickup"},
                  {"scale", Json::array({0.5, 0.35, 0.15})},
                  {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cube"}}),
                                              Component("MeshRenderer", {{"Materials", {"MissionStart"}}})})}};
    return {{"name", "Case"},
            {"layer", "Pickup"},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 1.5}, {"Center", Json::array({0, 0, 0})}}),
                                        Component("QuestPickUp", {{"type", "Case"}, {"RotateCenter", "Case/Spin"}})})},
            {"children", Json::array({{{"name", "Spin"}, {"children", Json::array({shape})}}})}};
}

std::vector<TemplateFile> MissionTemplates() {
    return {{"Missions/QwestStart", Trigger("QwestStart", "QwestStart", "MissionStart")},
            {"Missions/QwestPoint", Trigger("QwestPoint", "QwestPoint", "MissionPoint")},
            {"Missions/QwestVehiclePoint", Trigger("QwestVehiclePoint", "QwestVehiclePoint", "MissionPoint")},
            {"Missions/Case", CaseTemplate()}};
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
    // Once the joyride is done. Right by the spawn, on the way to the car to try: take it,
    // drive it on a few metres past the mark behind it and leave it there.
    Json parking = {
        {"Name", "Parking"},
        {"QwestTitle", "Parking"},
        {"ShowQwestCompletePanel", true},
        {"StartPosition", V(Ahead(hero, 3))},
        {"Rewards", {{"MoneyReward", 200}}},
        {"Tasks", Json::array({{{"Name", "GetIn"}, {"Kind", "StealAVehicleTask"}, {"TaskText", "Get into the car"}, {"VehicleType", "Car"}},
                               {{"Name", "Leave"},
                                {"Kind", "LeaveACarAtPointTask"},
                                {"TaskText", "Leave it at the mark"},
                                {"PointPosition", V({car.x - 12, 0, car.z})},
                                {"PointRadius", 4},
                                {"LeaveRange", 10},
                                {"VehicleType", "Car"}}})}};
    // Once the joyride is done, in the alley ahead on the left: the hero is put down on the
    // pavement round the corner, on the far side of his block, and runs between two marks down
    // it twice.
    const Block* home = HomeBlock(plan, hero.position);
    const Vec lapsDisc = home ? AlleyAhead(*home, hero.position) : Ahead(hero, 12);
    const Vec lapStart = home ? Vec{home->rect.maxX - kSidewalkWidth / 2, hero.position.y, home->rect.minZ + 12} : Ahead(hero, 30);
    const Vec lapEnd{lapStart.x, lapStart.y, lapStart.z + 20};
    Json laps = {
        {"Name", "Laps"},
        {"QwestTitle", "Laps"},
        {"StartPosition", V(lapsDisc)},
        {"Rewards", {{"ExperienceReward", 50}}},
        {"Tasks", Json::array({{{"Name", "There"},
                                {"Kind", "TeleportPlayerToPositionTask"},
                                {"TaskText", "Off to the track"},
                                {"TargetPosition", V(lapStart)},
                                {"TargetRotation", Json::array({0, 0, 0})}},
                               {{"Name", "Out"}, {"Kind", "ReachPointTask"}, {"TaskText", "Run to the far mark"}, {"PointPosition", V(lapEnd)}},
                               {{"Name", "Back"}, {"Kind", "ReachPointTask"}, {"TaskText", "Run back"}, {"PointPosition", V(lapStart)}},
                               {{"Name", "Again"}, {"Kind", "CounterTask"}, {"Counts", 2}, {"ReturnTask", "Out"}}})}};
    // Once the joyride is done, behind the spawn: the store gives the gems for the suit
    // it asks the player to buy.
    Json shopping = {
        {"Name", "Shopping"},
        {"QwestTitle", "Shopping"},
        {"StartPosition", V(Ahead(hero, -8))},
        {"Rewards", {{"MoneyReward", 100}}},
        {"Tasks", Json::array({{{"Name", "Buy"}, {"Kind", "BuyGameItemTask"}, {"TaskText", "Buy the suit in the store"},
                                {"ItemID", 2002}, {"AddMoneyBeforeStartTask", 20}, {"InGems", true}}})}};
    joyride["Children"] = Json::array({parking, laps, shopping, StreetRaceMission(plan)});
    // Once the sweep is done, beside the pedestrian by the spawn: one case from a passer-by,
    // and a combo.
    const Vec ped = plan.start.pedestrian.position;
    Json evidence = {
        {"Name", "Evidence"},
        {"QwestTitle", "Evidence"},
        {"StartPosition", V(Vec{ped.x - 5, hero.position.y, hero.position.z})},
        {"Rewards", {{"MoneyReward", 150}}},
        {"Tasks", Json::array({{{"Name", "Take"}, {"Kind", "CollectItemsTask"}, {"TaskText", "Take a case off a passer-by"},
                                {"ItemCount", 1}, {"QwestPickupType", "Case"}, {"TagetFaction", "Civilian"}, {"MarksCount", 1}}})}};
    Json streak = {
        {"Name", "Streak"},
        {"QwestTitle", "Streak"},
        {"StartPosition", V(Vec{ped.x - 9, hero.position.y, hero.position.z})},
        {"Rewards", {{"ExperienceReward", 80}}},
        {"Tasks", Json::array({{{"Name", "Combo"}, {"Kind", "ComboTask"}, {"TaskText", "Start a kill combo"},
                                {"WeaponDependent", false}, {"RequiredComboCount", 1}}})}};
    sweep["Children"] = Json::array({evidence, streak});
    return {{"Qwests", Json::array({joyride, sweep})}};
}

}  // namespace citygen

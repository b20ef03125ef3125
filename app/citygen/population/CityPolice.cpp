// The demo city's police. Civilians and the police are friends, gangs the enemies of both:
// a crime against a civilian or an officer costs the hero standing with the police, two
// points a star. Each autopilot is an engine sound, an agent on its own child that plans
// over the roads and crosswalks only (areas 3 and 4), and five sensor boxes under "Triggers":
// the front box and the two side boxes beside it, and the two blocking boxes just outside the
// car's sides, half a metre wide. The traffic manager hangs a copy at the car's driver point,
// near its nose, so the boxes reach forward from there. A police driver gets out where no
// building, wall, prop or big loose thing stands at the door.

#include "citygen/population/CityPolice.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kAutopilotTemplates = "Autopilot Templates";
constexpr int kRoadAndCrosswalkAreas = (1 << 3) | (1 << 4);
constexpr unsigned kDoorBlockers = (1u << 10) | (1u << 12) | (1u << 13);

// km/h: quick enough to catch a running hero, slow enough to take the city's corners.
constexpr double kPoliceTopSpeed = 60;

std::string AutopilotTemplatePath(const std::string& name) { return std::string(kAutopilotTemplates) + "/" + name; }

Json Autopilot(const char* name, const char* type = "Autopilot") {
    const std::string root = AutopilotTemplatePath(name);
    Json agent = {{"name", "Agent"},
                  {"components", Json::array({Component("NavMeshAgent", {{"Speed", 10},
                                                                          {"Acceleration", 40},
                                                                          {"AngularSpeed", 360},
                                                                          {"Radius", 2},
                                                                          {"AreaMask", kRoadAndCrosswalkAreas},
                                                                          {"UpdateRotation", false}})})}};
    Json sensors = Json::array();
    for (const char* kind : {"Front", "Right", "Left", "RightBlocking", "LeftBlocking"})
        sensors.push_back({{"name", kind},
                           {"layer", "CollisionSensor"},
                           {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({0.5, 1, 1})}}),
                                                       Component("CollisionTrigger", {{"SensorType", kind}})})}});
    return {{"name", name},
            {"active", false},
            {"components", Json::array({Component("AudioSource", {{"Loop", true}}),
                                        Component(type, {{"Triggers", root + "/Triggers"},
                                                                {"NavMeshAgent", root + "/Agent"},
                                                                {"DropPassengersBlockingLayer", kDoorBlockers},
                                                                {"MaxDistanceToDrop", 20}})})},
            {"children", Json::array({agent, {{"name", "Triggers"}, {"children", sensors}}})}};
}

}  // namespace

void PoliceCarTuning(Json& car) {
    for (Json& component : car["components"])
        if (component["type"] == "DrivableCar") component["fields"]["MaxSpeed"] = kPoliceTopSpeed;
}

Json FactionsObject() {
    auto pair = [](const char* a, const char* b, const char* relation) {
        return Json{{"FirstFaction", a}, {"SecondFaction", b}, {"TheirRelations", relation}};
    };
    return {{"name", "Factions"},
            {"components", Json::array({Component("FactionsManager", {{"NpcRelationsList", Json::array({pair("Civilian", "Police", "Friendly"),
                                                                                                         pair("Civilian", "Gang", "Hostile"),
                                                                                                         pair("Police", "Gang", "Hostile")})},
                                                                           // The robots of the robot cars are the hero's enemies from the start.
                                                                           {"PlayerDefaultRelations", Json::array({{{"NpcFaction", "Transformer"}, {"RelationValue", -10}}})},
                                                                           {"CopRelationSlider", "HUD/WantedStars"},
                                                                           {"CopRelationSubSlider", "HUD/WantedProgress"}})})}};
}

Json AutopilotTemplates() {
    return Group(kAutopilotTemplates, Json::array({Autopilot("Police Autopilot"), Autopilot("Racer Autopilot"),
                                          Autopilot("Robot Autopilot", "TransformerAutopilot")}));
}

void AddAutopilotFields(Json& manager) {
    Json& fields = manager["components"][0]["fields"];
    fields["AutopilotPrefab"] = AutopilotTemplatePath("Police Autopilot");
    fields["RacerAutopilotPrefab"] = AutopilotTemplatePath("Racer Autopilot");
}

}  // namespace citygen

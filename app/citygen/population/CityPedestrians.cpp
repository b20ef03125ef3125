#include "citygen/population/CityPedestrians.h"

#include <string>

#include "citygen/population/CityNpcBodies.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// The trigger box before a walker's chest: whatever solid stands in it stops him. It starts
// above the kerbs, so that the pavement and the steps of a crossing do not.
Json ObstacleSensor(const std::string& id) {
    return {{"name", "Obstacle Sensor"},
            {"id", id},
            {"layer", "CollisionSensor"},
            {"position", Json::array({0, 1.0, 0.9})},
            {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({0.6, 1.0, 0.8})}}),
                                        Component("DummyNPCSensor")})}};
}

// A walking controller of the kind with its own sensor.
Json Walker(const char* name, const char* type) {
    const std::string sensor = std::string(name) + "-sensor";
    return {{"name", name},
            {"components", Json::array({Component(type, {{"ObstacleSensor", "#" + sensor}, {"StoppingDistance", 0.5}, {"RotateSpeed", 2}})})},
            {"children", Json::array({ObstacleSensor(sensor)})}};
}

Json Pedestrian(const Json& shadow) {
    Json controllers = Json::array({{{"ControllerType", "Simple"}, {"Controller", "City/NpcSimpleController"}},
                                    {{"ControllerType", "Smart"}, {"Controller", "City/NpcSmartController"}},
                                    {{"ControllerType", "Pedestrian"}, {"Controller", "City/NpcPedestrianController"}}});
    return {{"name", "Pedestrian"},
            {"id", "npc"},
            {"layer", "Character"},
            {"components", Json::array({Component("CapsuleCollider", {{"Center", Json::array({0, 0.9, 0})}, {"Height", 1.8}, {"Radius", 0.3}}),
                                        // Upright, and never asleep: a walker waiting before a wall must
                                        // go on feeling it.
                                        Component("Body", {{"Mass", 70}, {"Constraints", "FreezeRotation"}, {"SleepThreshold", 0}}),
                                        Component("Animator", {{"Controller", "Pedestrian"}, {"Avatar", "Figure"}, {"ApplyRootMotion", true}}),
                                        Component("HumanoidNPC", {{"Controllers", std::move(controllers)},
                                                                  {"QuietControllerType", "Pedestrian"},
                                                                  {"NPCRigidbody", "#npc"},
                                                                  {"NPCAnimator", "#npc"},
                                                                  {"RootModel", "Pedestrian/Figure"},
                                                                  {"StatusNpc", "#npc"}}),
                                        // The status beside the host: hits on the capsule reach it, and its
                                        // knock-downs and death take the whole NPC out.
                                        PedestrianStatus("Pedestrian")})},
            {"children", Json::array({{{"name", "Figure"}, {"template", "City/PedestrianFigure"}, {"position", Json::array({0, 1, 0})}},
                                      PedestrianWaterSensor(), shadow})}};
}

}  // namespace

std::vector<TemplateFile> PedestrianTemplates(const Json& shadow) {
    return {
        {"City/Pedestrian", Pedestrian(shadow)},
        // The behaviour controllers a pedestrian switches between, pooled.
        {"City/NpcSimpleController", Walker("NpcSimpleController", "SimpleHumanoidController")},
        {"City/NpcPedestrianController", Walker("NpcPedestrianController", "PedestrianHumanoidController")},
        {"City/NpcSmartController", {{"name", "NpcSmartController"}, {"components", Json::array({Component("SmartHumanoidController")})}}},
    };
}

}  // namespace citygen

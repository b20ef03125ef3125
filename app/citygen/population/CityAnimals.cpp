// The demo city's animals. Three deer stand in each park, at three corners of its lawn, and
// wander it at a walk; the agents may leave the park, as animals in a city do. The horse
// stands on the south pavement of the park nearest the hero's start, facing east along it:
// the hero mounts it from its left by the get-in button, rides it by the car panel (the gas
// pedal walks it on, the steering stick turns it) and gets off by the ride button.

#include "citygen/population/CityAnimals.h"

#include <cmath>
#include <limits>
#include <string>

#include "citygen/scene/CityScene.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kHorse = "Animals/Horse";

Json Part(const char* name, const Vec& at, const Vec& size, const char* material) {
    return {{"name", name}, {"layer", "Vehicle"}, {"position", V(at)}, {"scale", V(size)}, {"components", Cube(material)}};
}

Json Deer(const std::string& name, const Vec& at) {
    return {{"name", name},
            {"position", V(at)},
            {"components", Json::array({Component("NavMeshAgent", {{"Speed", 1.5}, {"Radius", 0.4}, {"Height", 1.2}}), Component("AnimalController")})},
            {"children", Json::array({Part("Body", {0, 0.9, 0}, {0.5, 0.6, 1.3}, "Fur"), Part("Neck", {0, 1.35, 0.55}, {0.2, 0.6, 0.2}, "Fur"),
                                      Part("Legs", {0, 0.3, 0}, {0.4, 0.6, 1.1}, "Fur")})}};
}


// The horse, facing +z in its own space: a body on a free (but unturnable) body box resting
// on the ground, the trigger the hero's sensor finds it by, its health, the rig the rider's
// bones are bent into and the point he mounts from (its left).
Json Horse(const Vec& at) {
    const std::string root = kHorse;
    Json rider = {{"name", "Rider"},
                  {"position", Json::array({0, 1.3, -0.1})},
                  {"children", Json::array({{{"name", "metarig"}, {"children", Json::array({{{"name", "mixamorig:Hips"}, {"position", Json::array({0, 0.5, 0})}}})}}})}};
    Json animal = {{"carName", "Horse"},
                   {"VehicleControllerPrefab", "Animals/Ride Parts/Animal Controller"},
                   {"VehiclePoints", {{"EnterFromPositions", Json::array({root + "/Get On", root + "/Get On"})}, {"JumpOutPosition", root + "/Jump Out"}}},
                   {"ExitRightMinDistance", 2},
                   {"ExitLeftMinDistance", 2},
                   {"MaxSpeed", 25},
                   {"metarig", root + "/Rider/metarig"}};
    Json specific = {{"metarig", root + "/Rider/metarig"},
                     {"hip", root + "/Rider/metarig/mixamorig:Hips"},
                     {"getOnPoint", root + "/Get On"},
                     {"defaultDistance", 6},
                     {"height", 3},
                     {"getInSprite", "HorseGetOn"},
                     {"getOutSprite", "HorseGetOff"}};
    Json input = Component("AnimalRideInput", {{"Speed", 6}, {"TurnSpeed", 90}});
    input["enabled"] = false;
    Json source = {{"name", "Source"},
                   {"layer", "Vehicle"},
                   {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({1, 1.6, 2.4})}, {"Center", Json::array({0, 0.8, 0})}}),
                                               Component("VehicleSource")})}};
    Json health = {{"name", "Health"}, {"components", Json::array({Component("VehicleStatus", {{"Health", {{"Max", 300}, {"Current", 300}}}})})}};
    Json model = {{"name", "Model"},
                  {"children", Json::array({Part("Body", {0, 1.2, 0}, {0.6, 0.6, 1.8}, "Horse"), Part("Neck", {0, 1.6, 0.9}, {0.3, 0.8, 0.3}, "Horse"),
                                            Part("Head", {0, 1.95, 1.15}, {0.25, 0.3, 0.6}, "Horse"), Part("Legs", {0, 0.45, 0}, {0.5, 0.9, 1.5}, "Horse")})}};
    return {{"name", "Horse"},
            {"layer", "Vehicle"},
            {"position", V(at)},
            {"rotation", Json::array({0, 90, 0})},
            {"components", Json::array({Component("Body", {{"Mass", 500}, {"IsKinematic", true}, {"Constraints", "FreezeRotation"}}),
                                        Component("BoxCollider", {{"Size", Json::array({0.8, 1.5, 2.2})}, {"Center", Json::array({0, 0.75, 0})}}),
                                        Component("DrivableAnimal", animal), Component("AnimalSpecific", specific), input})},
            {"children", Json::array({model, source, health, rider, {{"name", "Get On"}, {"position", Json::array({-1.2, 0, 0})}},
                                      {{"name", "Jump Out"}, {"position", Json::array({-2.5, 0, 0})}}})}};
}

}  // namespace

const Block* NearestPark(const CityPlan& plan) {
    const Place* spawn = nullptr;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = &p;
    const Block* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const Block& b : plan.blocks) {
        if (b.kind != BlockKind::Park) continue;
        const double d = spawn ? std::hypot(b.rect.CentreX() - spawn->position.x, b.rect.CentreZ() - spawn->position.z) : 0;
        if (d < bestDistance) {
            bestDistance = d;
            best = &b;
        }
    }
    return best;
}

Json AnimalsObject(const CityPlan& plan) {
    Json children = Json::array();
    int n = 0;
    for (const Block& b : plan.blocks) {
        if (b.kind != BlockKind::Park) continue;
        const Rect lawn = b.rect.Inset(kSidewalkWidth + 6);
        for (const Vec& at : {Vec{lawn.minX, kCurbHeight, lawn.minZ}, Vec{lawn.maxX, kCurbHeight, lawn.minZ}, Vec{lawn.minX, kCurbHeight, lawn.maxZ}})
            children.push_back(Deer("Deer " + std::to_string(n++), at));
    }
    if (const Block* park = NearestPark(plan)) {
        // On the middle of the south pavement, near its west end: 60 m of it ahead.
        children.push_back(Horse({park->rect.minX + 12, kCurbHeight, park->rect.minZ + kSidewalkWidth / 2}));
    }
    Json controller = ControllerPart("Animal Controller", "Car", "AnimalContoroller");
    children.push_back({{"name", "Ride Parts"}, {"children", Json::array({controller})}});
    children.push_back({{"name", "Ride Camera"}, {"components", Json::array({Component("RideFollowCamera")})}});
    return Group("Animals", children);
}

Json RideButton() {
    Json b = PushButton("RideButton", "GET OFF", Json::array({-420, -150}));
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({1, 1});
    b["components"][2]["fields"]["OnClick"] = Json::array({{{"Target", "GameManager"}, {"Component", "GameManager"}, {"Method", "GetOutOnAnimal"}},
                                                           {{"Target", "PlayerInteractionsManager"},
                                                            {"Component", "PlayerInteractionsManager"},
                                                            {"Method", "GetOutFromVehicleButton"}}});
    b["active"] = false;
    return b;
}

Json AnimalHubFields() {
    // The hero's parts the hub switches off while he rides.
    return {{"playerCollider", "Hero"},
            {"player", "Hero"},
            {"animationController", "Hero"},
            {"DontGoThroughThings", "Hero"},
            {"agent", "Hero"},
            {"animalComponent", {{"getOnAnimal", "UI/Canvas/Game/RideButton"},
                                 {"animalRideBtn", "UI/Canvas/Game/RideButton"},
                                 {"playerCamera", "Animals/Ride Camera"}}}};
}

}  // namespace citygen

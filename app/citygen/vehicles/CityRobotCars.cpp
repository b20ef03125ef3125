// The robot cars. A robot's body carries its transformer: the visible robot, a folding model
// (a car-sized block in the robot's colours whose animator plays the fold) and a blocking box
// the size of the car. The disguised car is a car of its own template that names its robot;
// the robot is a gang fighter of 300 health on the robot cars' side. The hero's robot model is
// the hero with a transformer whose car is a car for transformers.

#include "citygen/vehicles/CityRobotCars.h"

#include <string>

#include "citygen/scene/SceneParts.h"
#include "citygen/vehicles/CityGarage.h"

namespace citygen {

namespace {

constexpr const char* kGroup = "Robot Car Templates";
constexpr const char* kRobotTemplate = "City/TransformerRobot";
constexpr const char* kHeroCar = "Vehicles/HeroRobotCar";
// Props, buildings, big loose things and vehicles leave no room for a fold.
constexpr unsigned kSpaceBlockers = (1u << 10) | (1u << 12) | (1u << 13) | (1u << 18);
// The robot cars come once in three minutes at most.
constexpr double kRobotCarCooldown = 180;
constexpr double kRobotHealth = 300;
const Vec kCarSize{2, 1.5, 4.5};

// The folding model and the blocking box of a robot, the car's size around its feet.
Json FoldingParts(const char* paint) {
    Json model = {{"name", "Folding"},
                  {"active", false},
                  {"components", Json::array({Component("Animator", {{"Controller", "Folding"}})})},
                  {"children", Json::array({{{"name", "Block"},
                                             {"position", Json::array({0, kCarSize.y / 2, 0})},
                                             {"scale", V(kCarSize)},
                                             {"components", Cube(paint)}}})}};
    Json box = {{"name", "Folding Box"},
                {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                      {"Size", V(kCarSize)},
                                                                      {"Center", Json::array({0, kCarSize.y / 2, 0})}})})}};
    return Json::array({std::move(model), std::move(box)});
}

Json TransformerOf(const std::string& root, const std::string& robotModel, bool isPlayer) {
    Json fields = {{"robotModel", root + "/" + robotModel},
                   {"transformationModel", root + "/Folding"},
                   {"transformationCollider", root + "/Folding Box"},
                   {"carOffset", Json::array({0, 0, 0})},
                   {"isPlayer", isPlayer},
                   {"SpaceCheckMask", kSpaceBlockers}};
    if (isPlayer) fields["carPrefab"] = kHeroCar;
    return Component("Transformer", std::move(fields));
}

Json Robot() {
    const std::string root = "TransformerRobot";
    Json children = FoldingParts("Asphalt");
    return {{"name", root},
            {"template", "City/GangMember"},
            {"overrides", {{"HumanoidStatusNPC", {{"Faction", "Transformer"},
                                                  {"Health", {{"Max", kRobotHealth}, {"Current", kRobotHealth}}},
                                                  {"IsTransformer", true},
                                                  {"ExperienceForAKill", 500}}}}},
            {"components", Json::array({TransformerOf(root, "Figure", false)})},
            {"children", std::move(children)}};
}

// The car a robot rides the traffic in: quick enough to catch the hero, its autopilot hung at
// the point behind its nose.
Json RobotCar() {
    const std::string root = "RobotCar";
    Json car = GarageCar(root.c_str(), kCarSize, 1200, "Asphalt");
    car["children"].push_back({{"name", "Traffic Driver Point"}, {"position", Json::array({0, 0.3, kCarSize.z / 2 - 0.3})}});
    for (Json& component : car["components"])
        if (component["type"] == "DrivableCar") {
            component["fields"]["MaxSpeed"] = 60;
            component["fields"]["VehiclePoints"]["TrafficDriverPosition"] = root + "/Traffic Driver Point";
        }
    car["components"].push_back(Component("CarTransformer", {{"NPCRobotPrefab", kRobotTemplate}}));
    return car;
}

Json HeroRobotCar() {
    Json car = GarageCar("HeroRobotCar", kCarSize, 1200, "HeroSuit");
    for (Json& component : car["components"])
        if (component["type"] == "DrivableCar") component["type"] = "DrivableCarForTransformer";
    return car;
}

Json RobotHero() {
    const std::string root = "RobotHero";
    return {{"name", root},
            {"template", "Hero"},
            {"overrides", {{"Player", {{"IsTransformer", true}}},
                           {"PlayerSetuperHelper", {{"CollisionConfigName", "Transformer"}, {"Rope", false}, {"SuperFly", false}}},
                           {"metarig/mixamorig:Hips/Figure/Spine/Shape:MeshRenderer", {{"Materials", Json::array({"Asphalt"})}}}}},
            {"components", Json::array({TransformerOf(root, "metarig/mixamorig:Hips/Figure", true)})},
            {"children", FoldingParts("HeroSuit")}};
}

}  // namespace

std::vector<TemplateFile> RobotCarTemplates() {
    return {{kRobotTemplate, Robot()}, {"Vehicles/RobotCar", RobotCar()}, {kHeroCar, HeroRobotCar()}, {"RobotHero", RobotHero()}};
}

AnimationFile FoldingAnimation() {
    // The fold plays forward into the robot and backward into the car, at "SpeedMultipler".
    Json parameters = Json::array({{{"name", "Transformating"}, {"type", "Bool"}}, {{"name", "SpeedMultipler"}, {"type", "Float"}, {"default", 1}}});
    Json still = {{"name", "Still"},
                  {"transitions", Json::array({{{"to", "Fold"}, {"conditions", Json::array({{{"parameter", "Transformating"}, {"mode", "If"}}})}, {"duration", 0}}})}};
    Json fold = {{"name", "Fold"},
                 {"clip", "Fold"},
                 {"speedParameter", "SpeedMultipler"},
                 {"transitions", Json::array({{{"to", "Still"}, {"conditions", Json::array({{{"parameter", "Transformating"}, {"mode", "IfNot"}}})}, {"duration", 0}}})}};
    Json clips = {{"Fold", {{"length", 3.54}, {"loop", false}}}};
    return {"Animation/Folding.json",
            {{"parameters", std::move(parameters)},
             {"clips", std::move(clips)},
             {"layers", Json::array({{{"name", "Base Layer"}, {"weight", 1}, {"defaultState", "Still"}, {"states", Json::array({still, fold})}}})}}};
}

Json RobotCarGroup() {
    return Group(kGroup, Json::array({{{"name", "Robot Car"}, {"template", "Vehicles/RobotCar"}, {"active", false}}}));
}

void AddRobotCarFields(Json& manager) {
    Json& fields = manager["components"][0]["fields"];
    fields["TransformerVehiclesPrefab"] = Json::array({std::string(kGroup) + "/Robot Car"});
    fields["TransformerAutopilotPrefab"] = "Autopilot Templates/Robot Autopilot";
    fields["TransformerSpawnCooldown"] = kRobotCarCooldown;
    fields["TransformersMaxCountOnHighLevel"] = 3;
}

}  // namespace citygen

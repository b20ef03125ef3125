// The demo city's traffic: the templates the traffic manager spawns (four cars on wheel
// colliders and a police car with its siren, the traffic driver, the seated driver with the
// driver table, and three pedestrians), kept switched off under "Traffic Templates"; the
// civilian weight markers of four districts, each with its own mix of pedestrians; and the
// manager's fields that name them. With wanted stars the manager sends police cars, driven by
// the chasing autopilot (CityPolice.cpp).

#include "citygen/population/CityTraffic.h"

#include <string>

#include "citygen/population/CityFigures.h"
#include "citygen/population/CityPolice.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kTrafficTemplates = "Traffic Templates";
constexpr const char* kMarkers = "Civilian Weights";

std::string TrafficTemplatePath(const std::string& name) { return std::string(kTrafficTemplates) + "/" + name; }

struct TrafficCarKind {
    const char* name;
    Vec size;
    double mass;
};

const TrafficCarKind kCars[] = {
    {"Saloon", {2, 1.5, 4.5}, 1200},
    {"Hatchback", {1.9, 1.5, 3.9}, 1000},
    {"Van", {2.2, 2.2, 5.2}, 1900},
    {"Taxi", {2, 1.5, 4.6}, 1250},
};
const TrafficCarKind kPoliceCar = {"Police Car", {2, 1.6, 4.7}, 1300};

// Layers a traffic car stops for: people, ragdolls, big loose things, red lights and cars.
constexpr uint32_t kRoadBlockers = (1u << 9) | (1u << 13) | (1u << 14) | (1u << 17) | (1u << 18);

// A traffic car: the car to try's build on four wheels, switched off, with its traffic
// driver's point and the five points its seated driver gets out at: the door and the other
// side, where he lands when pulled out, where the hero stands to pull him, and where a dead
// driver falls.
Json TrafficCar(const TrafficCarKind& kind) {
    const std::string root = TrafficTemplatePath(kind.name);
    Json car = OnFourWheels(Vehicle(kind.name, "DrivableCar", "Car Controller", "Car Specific", Place{kind.name, {}, 0}, kind.size,
                                    kind.mass, root),
                            root, kind.size);
    car["active"] = false;
    const double side = kind.size.x / 2 + 0.7;
    auto point = [](const char* name, double x, double z) { return Json{{"name", name}, {"position", Json::array({x, 0, z})}}; };
    // The traffic driver's sensor reaches ahead from this point: in the middle of the car's
    // width, just behind its nose, so that even standing it sees what is before the bumper.
    car["children"].push_back({{"name", "Traffic Driver Point"}, {"position", Json::array({0, 0.3, kind.size.z / 2 - 0.3})}});
    car["children"].push_back(point("Pulled Out", -side - 1.3, -1.2));
    car["children"].push_back(point("Forced Entry", -side, 0));
    car["children"].push_back(point("Dead Out", -side, 0.9));
    for (Json& component : car["components"])
        if (component["type"] == "DrivableCar") {
            Json& points = component["fields"]["VehiclePoints"];
            points["TrafficDriverPosition"] = root + "/Traffic Driver Point";
            for (const char* name : {"Pulled Out", "Forced Entry", "Dead Out"}) points["EnterFromPositions"].push_back(root + "/" + name);
        }
    return car;
}

// The seated driver's model: a pedestrian's figure on a rig whose bones the seat rigs of the
// car's model data pose.
Json SeatedDriverModel() {
    Json hips = {{"name", "hips"}, {"children", FigureBones({"PedestrianCoat", "PedestrianTrousers", "Skin"})}};
    return {{"name", "Seated Driver Model"}, {"active", false}, {"children", Json::array({{{"name", "metarig"}, {"children", Json::array({hips})}}})}};
}

// A pedestrian from the city's template, switched off, under its own name.
Json PedestrianKind(const char* name) { return {{"name", name}, {"template", "City/Pedestrian"}, {"active", false}}; }

Json Chance(const char* pedestrian, double weight) {
    return {{"Prefab", TrafficTemplatePath(pedestrian)}, {"Percent", weight}};
}

// The police car: a traffic car with a red and a blue light on its roof, switched off until
// an officer drives it, the siren's source and the two marks the map shows it by.
Json PoliceCar() {
    Json police = TrafficCar(kPoliceCar);
    const std::string root = TrafficTemplatePath(kPoliceCar.name);
    const double roof = kPoliceCar.size.y + 0.08;
    auto light = [&](const char* name, const char* material, double x) {
        return Json{{"name", name},
                    {"active", false},
                    {"position", Json::array({x, roof, -0.2})},
                    {"scale", Json::array({0.45, 0.16, 0.3})},
                    {"components", Cube(material)}};
    };
    police["children"].push_back(light("Red Light", "SirenRed", -0.3));
    police["children"].push_back(light("Blue Light", "SirenBlue", 0.3));
    police["children"].push_back({{"name", "Red Mark"}, {"active", false}, {"position", Json::array({0, 4, 0})}});
    police["children"].push_back({{"name", "Blue Mark"}, {"active", false}, {"position", Json::array({0, 4, 0})}});
    police["children"].push_back({{"name", "Siren"},
                                  {"components", Json::array({Component("AudioSource", {{"Loop", true}, {"SpatialBlend", 1}})})}});
    police["components"].push_back(Component("PoliceSiren", {{"RedLight", root + "/Red Light"},
                                                              {"BlueLight", root + "/Blue Light"},
                                                              {"RedMark", root + "/Red Mark"},
                                                              {"BlueMark", root + "/Blue Mark"},
                                                              {"SirenAudioSource", root + "/Siren"},
                                                              {"SirenSound", {{"name", "Siren"}, {"length", 2.4}}}}));
    return police;
}

}  // namespace

Json TrafficTemplates() {
    Json templates = Json::array();
    for (const TrafficCarKind& kind : kCars) templates.push_back(TrafficCar(kind));
    Json police = PoliceCar();
    PoliceCarTuning(police);
    templates.push_back(std::move(police));
    // The driver's sensor reaches ahead of the car, stretched with the speed as it drives.
    templates.push_back({{"name", "Traffic Driver"},
                         {"active", false},
                         {"layer", "CollisionSensor"},
                         {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({2.4, 1, 2})}}),
                                                     Component("TrafficDriver", {{"ignore4RoadBlock", ~kRoadBlockers}})})}});
    templates.push_back(SeatedDriverModel());
    templates.push_back({{"name", "Driver Hit Box"},
                         {"active", false},
                         {"layer", "Character"},
                         {"components", Json::array({Component("BoxCollider", {{"Size", Json::array({0.45, 0.9, 0.45})}}),
                                                     Component("DriverStatus")})}});
    templates.push_back({{"name", "Seated Driver"},
                         {"active", false},
                         {"components", Json::array({Component("DummyDriver", {{"DriverModel", TrafficTemplatePath("Seated Driver Model")},
                                                                               {"DriverNPC", TrafficTemplatePath("Walker")},
                                                                               {"DriverVehStatusPrefab", TrafficTemplatePath("Driver Hit Box")}})})}});
    templates.push_back({{"name", "Drivers"},
                         {"components", Json::array({Component("VehicleDriversWeight", {{"DefaultDriver", TrafficTemplatePath("Seated Driver")}})})}});
    for (const char* name : {"Walker", "Jogger", "Shopper"}) templates.push_back(PedestrianKind(name));
    return Group(kTrafficTemplates, std::move(templates));
}

Json CivilianMarkers(const CityPlan& plan) {
    // Four districts: the blocks nearest the corners of the city, each with its own crowd.
    const Json mixes[] = {
        Json::array({Chance("Walker", 3), Chance("Shopper", 1)}),
        Json::array({Chance("Jogger", 2), Chance("Walker", 1)}),
        Json::array({Chance("Shopper", 3), Chance("Jogger", 1)}),
        Json::array({Chance("Walker", 1), Chance("Jogger", 1), Chance("Shopper", 1)}),
    };
    Json markers = Json::array();
    if (plan.blocks.empty()) return Group(kMarkers, std::move(markers));
    const size_t picks[] = {0, plan.blocks.size() / 3, 2 * plan.blocks.size() / 3, plan.blocks.size() - 1};
    for (size_t i = 0; i < 4; ++i) {
        const Block& b = plan.blocks[picks[i]];
        markers.push_back({{"name", "Crowd " + b.name},
                           {"position", Json::array({b.rect.CentreX(), 0, b.rect.CentreZ()})},
                           {"components", Json::array({Component("CivilianWeightObject", {{"Distribution", {{"Chances", mixes[i]}}}})})}});
    }
    return Group(kMarkers, std::move(markers));
}

void AddTrafficFields(Json& manager) {
    Json& fields = manager["components"][0]["fields"];
    // Places are taken by cars and by people.
    fields["CollisionDetectionLayes"] = (1u << 18) | (1u << 9);
    fields["TrafficDriverPrefab"] = TrafficTemplatePath("Traffic Driver");
    Json cars = Json::array();
    for (const TrafficCarKind& kind : kCars) cars.push_back(TrafficTemplatePath(kind.name));
    fields["VehiclesPrefab"] = std::move(cars);
    fields["CopVehiclesPrefab"] = Json::array({TrafficTemplatePath(kPoliceCar.name)});
    fields["VehicleDriversWeight"] = TrafficTemplatePath("Drivers");
    fields["CiviliansWeightPoints"] = kMarkers;
}

}  // namespace citygen

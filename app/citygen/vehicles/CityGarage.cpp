#include "citygen/vehicles/CityGarage.h"

#include <cmath>
#include <numbers>
#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json GarageCar(const char* name, const Vec& size, double mass, const char* paint) {
    const std::string root = name;
    Json car = OnFourWheels(Vehicle(name, "DrivableCar", "Car Controller", "Car Specific", Place{name, {}, 0}, size, mass, root), root, size);
    car["position"] = Json::array({0, 0, 0});
    car["rotation"] = Json::array({0, 0, 0});
    for (Json& child : car["children"])
        if (child["name"] == "Model")
            for (Json& box : child["children"])
                if (box["name"] != "Windows") box["components"][1]["fields"]["Materials"] = Json::array({paint});
    car["children"].push_back(Group("Parts", Json::array({ControllerPart("Car Controller", "Car", "CarController"),
                                                          SpecificPart("Car Specific", "CarSpecific", true, size, {-0.4, 0.3, 0.2})})));
    car["children"].back()["active"] = false;
    // Every reference to the scene's shared parts points at the car's own.
    std::string text = car.dump();
    const std::string from = "Vehicle Parts/", to = root + "/Parts/";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return Json::parse(text);
}

std::vector<TemplateFile> GarageTemplates() {
    return {{"Vehicles/GarageCar", GarageCar("GarageCar", {2, 1.5, 4.5}, 1200, "Concrete")},
            {"Vehicles/GarageSedan", GarageCar("GarageSedan", {2, 1.45, 4.8}, 1300, "Wood")}};
}

Json Garage(const Place& spawn) {
    // Twenty metres behind the hero on the kerbside of the road, facing as the parked car does.
    const double yaw = spawn.yaw * std::numbers::pi / 180.0;
    const double back = 20, right = 3.3;
    const Vec at{spawn.position.x - back * std::sin(yaw) + right * std::cos(yaw), 0,
                 spawn.position.z - back * std::cos(yaw) - right * std::sin(yaw)};
    Json sensor = {{"name", "Sensor"},
                   {"position", Json::array({at.x, 1, at.z})},
                   {"rotation", Json::array({0, spawn.yaw - 180, 0})},
                   {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({3, 2, 6})}}),
                                               Component("GarageSensor", {{"GarageRespawner", "Garage/Bay"}})})}};
    // The bay's vehicle is the player's own: no video to get in. (The sensor stands beside the
    // spot: a spot clears its children, the editor's placeholder, when it first comes on.)
    Json bay = {{"name", "Bay"},
                {"position", V(at)},
                {"rotation", Json::array({0, spawn.yaw - 180, 0})},
                {"components", Json::array({Component("ControlableObjectRespawner", {{"ObjectPrefab", "Vehicles/GarageCar"},
                                                                                     {"ObjectType", "Entity"},
                                                                                     {"homeVehicle", true}})})}};
    return {{"name", "Garage"},
            {"components", Json::array({Component("GarageManager", {{"MainRespawner", "Garage/Bay"}, {"GarageSensor", "Garage/Sensor"}})})},
            {"children", Json::array({bay, sensor})}};
}

}  // namespace citygen

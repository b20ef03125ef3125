// The game scene's on-screen controls and the vehicles to try beside the hero's spawn.
//
// The control panels: the character panel with its walking and flying sub-panels (held
// buttons pressing the named virtual buttons the phone preset reads: "Jump", "Sprint", "Fly",
// "ShootRope", "SuperKick"), the car and motorcycle panels the driving controllers switch to,
// and the get-in and get-out buttons of the entry manager, which stand outside the panels so
// that they stay whatever panel is open.

#include <string>

#include "citygen/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kControls = "Interface/Game/Controls";

std::string ControlPath(const std::string& rest) { return std::string(kControls) + "/" + rest; }

// A round button in the bottom-right corner that holds the virtual button `name` while it
// is pressed.
Json HeldButton(const char* objectName, const char* name, const std::string& path, double x, double y) {
    auto call = [&](const char* method) {
        return Json::array({{{"Target", path}, {"Component", "ButtonHandler"}, {"Method", method}}});
    };
    Json b = Element(objectName,
                     Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, 0.6})}}),
                                  Component("ButtonOnDown", {{"OnDownEvents", call("SetDownState")}}),
                                  Component("ButtonOnUp", {{"OnUpEvents", call("SetUpState")}}),
                                  Component("ButtonHandler", {{"Name", name}})}),
                     Json::array({1, 0, 1, 0}), Json::array({120, 120}), Json::array({x, y}));
    Json caption = Label("Caption", name, Json::array({0, 0}), 24);
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    b["children"] = Json::array({caption});
    return b;
}

// The super kick's button: the hero's kick shows it only while a target is in reach.
Json KickButton() {
    Json b = HeldButton("SuperKick", "SuperKick", ControlPath("Character/Walk/SuperKick"), -380, 100);
    b["active"] = false;
    return b;
}

// A vehicle button that calls the entry manager; hidden until the manager shows it.
Json VehicleButton(const char* objectName, const char* method, double x, Json children = Json::array()) {
    Json b = Element(objectName,
                     Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.5, 0.9, 0.9})}}),
                                  Component("UI.Button", {{"OnClick", Json::array({{{"Target", "PlayerInteractionsManager"},
                                                                                    {"Component", "PlayerInteractionsManager"},
                                                                                    {"Method", method}}})}})}),
                     Json::array({1, 0, 1, 0}), Json::array({140, 140}), Json::array({x, 420}));
    b["active"] = false;
    b["children"] = std::move(children);
    return b;
}

Json Panel(const char* name, Json components, Json children = Json::array(), bool active = false) {
    Json p = Element(name, std::move(components));
    if (!active) p["active"] = false;
    p["children"] = std::move(children);
    return p;
}

// An inactive copy-source the entry copies from the pool: a driving controller of a kind.
Json ControllerPart(const char* name, const char* kind, const char* type = "VehicleController") {
    return {{"name", name}, {"active", false}, {"components", Json::array({Component(type, {{"VehicleType", kind}})})}};
}

// The parked car made to drive: a dynamic body on four wheel colliders (the front pair
// steered), its hull box on the health object a little above the ground, the model over it.
// The body's origin rests at the ground once the springs carry the car.
Json OnFourWheels(Json car, const std::string& root, const Vec& size) {
    const double hullHeight = size.y - 0.4, hullCentre = 0.4 + hullHeight / 2;
    Json& components = car["components"];
    components[0]["fields"]["IsKinematic"] = false;
    components.erase(1);  // the root box: the hull on the health object takes its place
    Json hull = Component("BoxCollider", {{"Size", Json::array({size.x, hullHeight, size.z})}});
    for (Json& child : car["children"]) {
        if (child["name"] == "Health") {
            child["position"] = Json::array({0, hullCentre, 0});
            child["components"].push_back(hull);
        } else if (child["name"] == "Model") {
            child["position"] = Json::array({0, hullCentre, 0});
            child["scale"] = Json::array({size.x, hullHeight, size.z});
        }
    }
    const double x = size.x / 2 - 0.15, z = size.z / 2 - 0.85;
    auto wheel = [&](const char* name, double wx, double wz) {
        Json tyre = {{"name", "Tyre"},
                     {"children", Json::array({{{"name", "Mesh"},
                                                {"rotation", Json::array({0, 0, 90})},
                                                {"scale", Json::array({0.7, 0.12, 0.7})},
                                                {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                            Component("MeshRenderer", {{"Materials", {"Asphalt"}}})})}}})}};
        return Json{{"name", name},
                    {"position", Json::array({wx, 0.42, wz})},
                    {"components", Json::array({Component("WheelCollider", {{"Radius", 0.35}, {"SuspensionDistance", 0.3}}),
                                                Component("SimpleWheelController", {{"WheelModel", root + "/" + name + "/Tyre"}})})},
                    {"children", Json::array({tyre})}};
    };
    for (Json w : {wheel("Wheel FL", -x, z), wheel("Wheel FR", x, z), wheel("Wheel RL", -x, -z), wheel("Wheel RR", x, -z)})
        car["children"].push_back(std::move(w));
    components.push_back(Component("SteeringWheels", {{"Wheels", Json::array({root + "/Wheel FL", root + "/Wheel FR"})}}));
    return car;
}

// An inactive model-data part with the hero's seat rig (the bones the hero's rig is bent into).
Json SpecificPart(const char* name, const char* type, bool hasRadio, const Vec& size, const Vec& seat) {
    const std::string path = std::string("Vehicle Parts/") + name + "/Player Seat";
    Json hips = {{"name", "mixamorig:Hips"}, {"position", Json::array({0, 0.5, 0})}};
    Json rig = {{"name", "metarig"}, {"children", Json::array({hips})}};
    Json seatObject = {{"name", "Player Seat"}, {"position", V(seat)}, {"children", Json::array({rig})}};
    return {{"name", name},
            {"active", false},
            {"components", Json::array({Component(type, {{"PlayerOnlySkeleton", path},
                                                         {"PlayerDriverStatusPosition", Json::array({seat.x, seat.y + 0.5, seat.z})},
                                                         {"MaxLength", size.z},
                                                         {"MaxHeight", size.y},
                                                         {"MaxWidth", size.x},
                                                         {"HasRadio", hasRadio}})})},
            {"children", Json::array({seatObject})}};
}

// A parked vehicle of `kind` at a place: its body and box, the trigger box the hero's
// sensor finds it by, its health, the doors 1.5 beyond its sides and a jump-out point.
Json Vehicle(const char* name, const char* kind, const char* controller, const char* specific, const Place& at, const Vec& size,
             double mass) {
    const std::string root = std::string("Vehicles/") + name;
    const double side = size.x / 2 + 0.7;
    auto point = [](const char* pointName, double x, double y) {
        return Json{{"name", pointName}, {"position", Json::array({x, y, 0})}};
    };
    Json box = Component("BoxCollider", {{"Size", V(size)}, {"Center", Json::array({0, size.y / 2, 0})}});
    Json model = {{"name", "Model"},
                  {"layer", "Vehicle"},
                  {"position", Json::array({0, size.y / 2, 0})},
                  {"scale", V(size)},
                  {"components", Cube("Concrete")}};
    Json source = {{"name", "Source"},
                   {"layer", "Vehicle"},
                   {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                         {"Size", V(size)},
                                                                         {"Center", Json::array({0, size.y / 2, 0})}}),
                                               Component("VehicleSource")})}};
    Json health = {{"name", "Health"}, {"components", Json::array({Component("VehicleStatus")})}};
    Json fields = {{"carName", name},
                   {"VehicleControllerPrefab", std::string("Vehicle Parts/") + controller},
                   {"VehicleSpecificPrefab", std::string("Vehicle Parts/") + specific},
                   {"VehiclePoints", {{"EnterFromPositions", Json::array({root + "/Enter Left", root + "/Enter Right"})},
                                      {"JumpOutPosition", root + "/Jump Out"}}},
                   {"ExitRightMinDistance", 2},
                   {"ExitLeftMinDistance", 2}};
    return {{"name", name},
            {"layer", "Vehicle"},
            {"position", V(at.position)},
            {"rotation", Json::array({0, at.yaw, 0})},
            {"components", Json::array({Component("Body", {{"Mass", mass}, {"IsKinematic", true}}), box, Component(kind, fields)})},
            {"children", Json::array({model, source, health, point("Enter Left", -side, 0), point("Enter Right", side, 0),
                                      point("Jump Out", -side - 2, 0)})}};
}

}  // namespace

Json ControlPanels() {
    Json walk = Panel("Walk", Json::array({Component("SubCharacterPanel", {{"ControlsType", "Character"}})}),
                      Json::array({HeldButton("Jump", "Jump", ControlPath("Character/Walk/Jump"), -100, 100),
                                   HeldButton("Sprint", "Sprint", ControlPath("Character/Walk/Sprint"), -240, 100),
                                   HeldButton("Fly", "Fly", ControlPath("Character/Walk/Fly"), -100, 240),
                                   HeldButton("ShootRope", "ShootRope", ControlPath("Character/Walk/ShootRope"), -240, 240),
                                   KickButton()}),
                      true);
    Json fly = Panel("Fly", Json::array({Component("SubCharacterPanel", {{"ControlsType", "Character"}})}),
                     Json::array({HeldButton("Fly", "Fly", ControlPath("Character/Fly/Fly"), -100, 240),
                                  HeldButton("Sprint", "Sprint", ControlPath("Character/Fly/Sprint"), -240, 100)}));
    Json character = Panel("Character",
                           Json::array({Component("Animator"),
                                        Component("SubPanelsController", {{"ControlsType", "Character"},
                                                                          {"ControlPanels", Json::array({ControlPath("Character/Walk"),
                                                                                                         ControlPath("Character/Fly")})}})}),
                           Json::array({walk, fly}), true);
    Json car = Panel("Car", Json::array({Component("Animator"), Component("CarControlPanel", {{"ControlsType", "Car"}})}));
    Json moto = Panel("Moto", Json::array({Component("Animator"), Component("BikeControlPanel", {{"ControlsType", "Moto"}})}));
    Json badge = Label("Badge", "AD", Json::array({50, 50}), 20);
    badge["active"] = false;
    Json controls = Element("Controls", Json::array({Component("MenuPanelManager", {{"FirstOpen", ControlPath("Character")}}),
                                                     Component("ControlsPanelManager")}));
    controls["children"] = Json::array({character, car, moto, VehicleButton("GetIn", "GetIntoVehicle", -100, Json::array({badge})),
                                        VehicleButton("GetOut", "GetOutFromVehicleButton", -260)});
    return controls;
}

Json CameraInput() {
    return {{"name", "CameraInput"}, {"components", Json::array({Component("ThirdPersonInput"), Component("InputManager")})}};
}

Json VehiclesToTry(const StartArea& start) {
    const Vec carSize{2, 1.5, 4.5}, motoSize{0.8, 1.2, 2.2};
    Json parts = Group("Vehicle Parts", Json::array({ControllerPart("Car Controller", "Car", "CarController"),
                                                     ControllerPart("Moto Controller", "Motorbike"),
                                                     SpecificPart("Car Specific", "CarSpecific", true, carSize, {-0.4, 0.3, 0.2}),
                                                     SpecificPart("Moto Specific", "MotorcycleSpecific", false, motoSize, {0, 0.5, -0.2}),
                                                     {{"name", "Driver Proxy"},
                                                      {"active", false},
                                                      {"components", Json::array({Component("DriverStatus")})}}}));
    Json car = Vehicle("Test Car", "DrivableCar", "Car Controller", "Car Specific", start.car, carSize, 1200);
    Json vehicles = Group("Vehicles", Json::array({OnFourWheels(std::move(car), "Vehicles/Test Car", carSize),
                                                   Vehicle("Test Motorcycle", "DrivableMotorcycle", "Moto Controller", "Moto Specific",
                                                           start.motorcycle, motoSize, 200)}));
    Json entry = {{"name", "PlayerInteractionsManager"},
                  {"components", Json::array({Component("PlayerInteractionsManager", {{"GetInVehicleButton", ControlPath("GetIn")},
                                                                                      {"GetOutVehicleButton", ControlPath("GetOut")}})})}};
    return Json::array({entry, parts, vehicles});
}

}  // namespace citygen

// The two-wheelers to try by the hero's start: the motorcycle and, past it, the bicycle at the
// kerb ahead of him.
//
// The motorcycle stands on two wheel colliders (the front one steered) with its hull box on
// its health object above them; parked, it stands on its centre stand, which folds away (a
// collider shown only while nobody rides). Its model data carry the handlebar, turned with
// the front wheel, and the front wheel's point. A trigger box round the rider's chest throws
// him off when it runs into something. The motorcycle panel steers with a sideways stick,
// pitches the bike with the lean stick ("Lean") and drives "Vertical" with the pedals.
//
// The bicycle is built the same way, lighter and narrower; its own animator ("Bike") plays
// the rider's mounting and pedalling, whose driver skeleton (its `metarig`) the hero's bones
// are bent into from the seat point. Its panel adds the hop button ("Jump").

#include "citygen/vehicles/CityTwoWheelers.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr double kWheelY = 0.42, kWheelRadius = 0.33;

Json BikeBox(const char* name, const char* material, const Vec& at, const Vec& size) {
    return {{"name", name}, {"layer", "Vehicle"}, {"position", V(at)}, {"scale", V(size)}, {"components", Cube(material)}};
}

Json RidePoint(const char* name, const Vec& at) { return {{"name", name}, {"position", V(at)}}; }

// A wheel collider with its visible tyre; a bike's front tyre keeps to its point.
Json Wheel(const std::string& root, const char* name, double z, double radius, bool front) {
    const std::string path = root + "/" + name;
    Json tyre = {{"name", "Tyre"},
                 {"children", Json::array({{{"name", "Mesh"},
                                            {"rotation", Json::array({0, 0, 90})},
                                            {"scale", Json::array({radius * 2, 0.08, radius * 2})},
                                            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                        Component("MeshRenderer", {{"Materials", {"Asphalt"}}})})}}})}};
    return {{"name", name},
            {"position", Json::array({0, kWheelY, z})},
            {"components", Json::array({Component("WheelCollider", {{"Radius", radius}, {"SuspensionDistance", 0.25}}),
                                        Component("SimpleWheelController", {{"WheelModel", path + "/Tyre"}, {"IsBikeWheel", front}})})},
            {"children", Json::array({tyre})}};
}

// The parked vehicle made to ride: the root box gives way to a hull on the health object,
// the body is let go, two wheels carry it (the front one steered) and a trigger round the
// rider's chest throws him off when his body meets something (a low beam, the ground as the
// bike goes over), while the bike's nose may touch a wall at a walking pace.
void OnTwoWheels(Json& bike, const std::string& root, const Vec& hull, double hullCentre, double wheelZ, double radius) {
    Json& components = bike["components"];
    components[0]["fields"]["IsKinematic"] = false;
    components.erase(1);
    for (Json& child : bike["children"]) {
        if (child["name"] == "Health") {
            child["layer"] = "Vehicle";
            child["position"] = Json::array({0, hullCentre, 0});
            child["components"].push_back(Component("BoxCollider", {{"Size", V(hull)}}));
        } else if (child["name"] == "Model") {
            child.erase("scale");
            child["position"] = Json::array({0, 0, 0});
        }
    }
    bike["children"].push_back(Wheel(root, "Wheel Front", wheelZ, radius, true));
    bike["children"].push_back(Wheel(root, "Wheel Rear", -wheelZ, radius, false));
    bike["children"].push_back(RidePoint("Center Of Mass", {0, 0.45, 0}));
    bike["children"].push_back({{"name", "Bike Trigger"},
                                {"layer", "Vehicle"},
                                {"position", Json::array({0, 1.35, 0.05})},
                                {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({0.5, 0.7, 0.5})}}),
                                                            Component("BikeTrigger")})}});
    components.push_back(Component("SteeringWheels", {{"Wheels", Json::array({root + "/Wheel Front"})}}));
    Json& fields = components[1]["fields"];
    fields["VehiclePoints"]["CenterOfMass"] = root + "/Center Of Mass";
    fields["BikeTrigger"] = root + "/Bike Trigger";
}

// The centre stand: a wide foot under the frame that holds the bike upright while parked,
// folded away (with the riding set shown instead) while someone rides. Upright, the wheels'
// springs push straight up and nothing pushes the bike sideways.
void CentreStand(Json& bike, const std::string& root) {
    bike["children"].push_back({{"name", "Stand"},
                                {"layer", "Vehicle"},
                                {"position", Json::array({0, 0.15, -0.1})},
                                {"components", Json::array({Component("BoxCollider", {{"Size", Json::array({0.5, 0.3, 0.12})}})})}});
    bike["children"].push_back({{"name", "Riding"}, {"active", false}});
    Json& fields = bike["components"][1]["fields"];
    fields["VehicleSubstrateColider"] = root + "/Stand";
    fields["Wheels"] = root + "/Riding";
}

}  // namespace

Json TwoWheelerParts() {
    // The rear tyre grips up to about its load: more torque than that spins it, more brake
    // locks it and the bike slews round.
    Json moto = ControllerPart("Moto Controller", "Motorbike", "MotorcycleController");
    moto["components"][0]["fields"].update({{"EngineTorque", 400}, {"Brake", 900}});
    Json specific = SpecificPart("Moto Specific", "MotorcycleSpecific", false, {0.8, 1.2, 2.2}, {0, 0.5, -0.2});
    Json bars = {{"name", "Helm"},
                 {"position", Json::array({0, 1.0, 0.62})},
                 {"children", Json::array({BikeBox("Bars", "Asphalt", {0, 0, 0}, {0.7, 0.05, 0.05}), BikeBox("Fork", "Concrete", {0, -0.3, 0.08}, {0.06, 0.6, 0.06})})}};
    specific["children"].push_back(bars);
    specific["children"].push_back(RidePoint("Front Wheel Point", {0, kWheelY, 0.75}));
    Json& fields = specific["components"][0]["fields"];
    fields["Helm"] = "Vehicle Parts/Moto Specific/Helm";
    fields["FrontWheelPoint"] = "Vehicle Parts/Moto Specific/Front Wheel Point";
    fields["Name"] = "MotoCrosser";
    Json bike = ControllerPart("Bike Controller", "Bicycle", "BikeController");
    Json& bikeComponents = bike["components"];
    bikeComponents[0]["fields"].update({{"EngineTorque", 200}, {"Brake", 600}, {"cycleSound", "Vehicle Parts/Bike Controller"}});
    bikeComponents.push_back(Component("BikeAnimatorController", {{"TimeToSit", 0.6}}));
    bikeComponents.push_back(Component("AudioSource", {{"Loop", true}}));
    Json bikeSpecific = SpecificPart("Bike Specific", "VehicleSpecific", false, {0.6, 1.4, 1.8}, {0, 0.6, -0.2});
    bikeSpecific["components"][0]["fields"]["Name"] = "Bike";
    return Json::array({moto, specific, bike, bikeSpecific});
}

Json Motorcycle(const Place& at) {
    const Vec size{0.8, 1.2, 2.2};
    const std::string root = "Vehicles/Test Motorcycle";
    Json bike = Vehicle("Test Motorcycle", "DrivableMotorcycle", "Moto Controller", "Moto Specific", at, size, 500);
    OnTwoWheels(bike, root, {0.5, 0.55, 1.9}, 0.75, 0.75, kWheelRadius);
    CentreStand(bike, root);
    for (Json& child : bike["children"]) {
        if (child["name"] != "Model") continue;
        child["children"] = Json::array({BikeBox("Frame", "Concrete", {0, 0.62, 0}, {0.28, 0.36, 1.5}),
                                         BikeBox("Tank", "HeroSuit", {0, 0.86, 0.3}, {0.45, 0.24, 0.55}),
                                         BikeBox("Seat", "Asphalt", {0, 0.86, -0.35}, {0.38, 0.12, 0.7})});
    }
    Json& fields = bike["components"][1]["fields"];
    fields["MaxSpeed"] = 120;
    return bike;
}

Json Bicycle(const Place& at) {
    const Vec size{0.6, 1.4, 1.8};
    const std::string root = "Vehicles/Test Bicycle";
    Json bike = Vehicle("Test Bicycle", "DrivableBike", "Bike Controller", "Bike Specific", at, size, 500);
    OnTwoWheels(bike, root, {0.3, 0.4, 1.3}, 0.6, 0.55, 0.33);
    CentreStand(bike, root);
    for (Json& child : bike["children"]) {
        if (child["name"] != "Model") continue;
        child["children"] = Json::array({BikeBox("Top Tube", "CarPaint", {0, 0.85, 0.05}, {0.06, 0.06, 0.9}),
                                         BikeBox("Down Tube", "CarPaint", {0, 0.6, 0.2}, {0.06, 0.45, 0.06}),
                                         BikeBox("Saddle", "Asphalt", {0, 0.98, -0.3}, {0.16, 0.05, 0.25}),
                                         BikeBox("Bars", "Asphalt", {0, 1.08, 0.5}, {0.55, 0.04, 0.04})});
    }
    // The driver skeleton the rider's bones are bent into, and where his rig is held meanwhile.
    Json hips = {{"name", "mixamorig:Hips"}, {"position", Json::array({0, 0.5, 0})}};
    bike["children"].push_back({{"name", "Rider"},
                                {"position", Json::array({0, 0.5, -0.25})},
                                {"children", Json::array({{{"name", "metarig"}, {"children", Json::array({hips})}}})}});
    bike["children"].push_back(RidePoint("Sit Position", {0, 0.5, -0.25}));
    Json& components = bike["components"];
    components.push_back(Component("Animator", {{"Controller", "Bike"}}));
    Json& fields = components[1]["fields"];
    fields["metarig"] = root + "/Rider/metarig";
    fields["sitPos"] = root + "/Sit Position";
    fields["MaxSpeed"] = 35;
    return bike;
}

Json BikePanel() {
    const std::string panel = ControlPath("Bike");
    Json steer = Stick("Steer", panel + "/Steer", Json::array({0, 0, 0, 0}), Json::array({420, 300}), Json::array({230, 170}),
                       "OnlyHorizontal", "Horizontal", "Vertical");
    Json lean = Stick("Lean", panel + "/Lean", Json::array({0, 0, 0, 0}), Json::array({200, 300}), Json::array({230, 470}),
                      "OnlyVertical", "Horizontal", "Lean");
    return Panel("Bike",
                 Json::array({Component("Animator"), Component("BikeControlPanel", {{"ControlsType", "Bike"},
                                                                                    {"Joysticks", Json::array({panel + "/Steer", panel + "/Lean"})},
                                                                                    {"ButtonManager", panel + "/Pedals"}})}),
                 Json::array({steer, lean, Pedals(panel), HeldButton("Hop", "Jump", panel + "/Hop", -130, 330)}));
}

Json MotoPanel() {
    const std::string moto = ControlPath("Moto");
    Json steer = Stick("Steer", moto + "/Steer", Json::array({0, 0, 0, 0}), Json::array({420, 300}), Json::array({230, 170}),
                       "OnlyHorizontal", "Horizontal", "Vertical");
    Json lean = Stick("Lean", moto + "/Lean", Json::array({0, 0, 0, 0}), Json::array({200, 300}), Json::array({230, 470}),
                      "OnlyVertical", "Horizontal", "Lean");
    return Panel("Moto",
                 Json::array({Component("Animator"), Component("BikeControlPanel", {{"ControlsType", "Moto"},
                                                                                    {"Joysticks", Json::array({moto + "/Steer", moto + "/Lean"})},
                                                                                    {"ButtonManager", moto + "/Pedals"}})}),
                 Json::array({steer, lean, Pedals(moto)}));
}

}  // namespace citygen

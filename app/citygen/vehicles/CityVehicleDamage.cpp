/*
 * Builds the JSON for a car's health object and tyre triggers, and for the templates those two
 * name. CarHealth and TyreTrigger hold no objects, only paths: some into the car's own hierarchy,
 * others to templates such as "Vehicles/CarWreck" or "Vehicles/BurstTyre". VehicleDamageTemplates
 * returns templates under the same names, so a name changed on one side must change on the other.
 * The explosion is the exception: its template is not among those returned here.
 */
#include "citygen/vehicles/CityVehicleDamage.h"

#include <tuple>

namespace citygen {

Json CarHealth(const std::string& root) {
    // The level's kind is appended to this prefix, so "Light" gives "Vehicles/CarSmokeLight", a
    // key that VehicleDamageTemplates must also return.
    const std::string smokes = "Vehicles/CarSmoke";
    auto smoke = [&](const char* level, const char* kind) {
        return Json{{"SmokeState", level}, {"SmokeParticle", smokes + kind}};
    };
    // Placed in the scene rather than issued by the pool, the car starts with its health full.
    Json fields = {{"Health", {{"Max", 300}, {"Current", 300}}},
                   {"DestroyReplace", "Vehicles/CarWreck"},
                   {"DestroyOffset", Json::array({0, 0.5, 0})},
                   {"SmokePoint", root + "/Health/Smoke Point"},
                   {"CarSmokes", Json::array({smoke("Low", "Light"), smoke("Medium", "Thick"), smoke("Critical", "Black")})},
                   {"Explosion", "Combat/RocketExplosion"}};
    // The names "Health" and "Smoke Point" are spelled out in the SmokePoint path above, so this
    // object has to hang directly under `root` for that path to lead to its child.
    return {{"name", "Health"},
            {"components", Json::array({Component("VehicleStatus", fields)})},
            {"children", Json::array({{{"name", "Smoke Point"}, {"position", Json::array({0, 0.6, 1.6})}}})}};
}

namespace {

// A loose tyre: a rubber ring on a body of its own.
Json TyreBody(const char* name) {
    // The mesh is turned 90 degrees about z so that the cylinder's axis lies along x, the axle.
    // The collider sits on the unturned parent, which is why its thin side, 0.25, is given in x.
    return {{"name", name},
            {"layer", "SmallDynamic"},
            {"components", Json::array({Component("Body", {{"Mass", 15}}), Component("BoxCollider", {{"Size", Json::array({0.25, 0.7, 0.7})}})})},
            {"children", Json::array({{{"name", "Mesh"},
                                       {"rotation", Json::array({0, 0, 90})},
                                       {"scale", Json::array({0.7, 0.12, 0.7})},
                                       {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                   Component("MeshRenderer", {{"Materials", {"Asphalt"}}})})}}})}};
}

}  // namespace

// `side` only scales the x offset: -1 puts the centre at -0.2. With a radius of 0.2 the sphere
// then spans x from -0.4 to 0, and its lowest point is 0.1 below the trigger's origin.
Json TyreTrigger(const std::string& root, const std::string& wheelPath, int side) {
    Json fields = {{"Player", root},
                   {"TireMesh", wheelPath + "/Tyre"},
                   {"TireRigid", "Vehicles/BurstTyre"},
                   {"TheWheelCollider", wheelPath},
                   {"PopedTireSpawnPos", wheelPath},
                   {"TirePopSpeed", 45}};
    return {{"name", "Tyre Trigger"},
            {"layer", "Vehicle"},
            {"position", Json::array({0.2 * side, 0.1, 0})},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 0.2}}),
                                        Component("TireDamageScript", fields)})}};
}

std::vector<TemplateFile> VehicleDamageTemplates() {
    // The levels differ in rate and size alone. Particles live 2 seconds, so about 16, 40 and 80
    // are in the air at rates 8, 20 and 40. World space leaves them behind a moving car as a
    // trail.
    auto smoke = [](const char* name, double rate, double size) {
        return Json{{"name", name},
                    {"components", Json::array({Component("ParticleSystem", {{"Looping", true},
                                                                             {"Duration", 5},
                                                                             {"StartLifetime", 2},
                                                                             {"StartSize", size},
                                                                             {"RateOverTime", rate},
                                                                             {"PlayOnAwake", true},
                                                                             {"StartSpeed", 1.5},
                                                                             {"SimulationSpace", "World"}})})}};
    };
    // The burnt-out car: a dark hull on a free body, thrown up by the blast, its four wheels
    // flying off to the sides.
    Json wreckChildren = Json::array({{{"name", "Hull"}, {"scale", Json::array({2, 1.1, 4.5})}, {"components", Cube("Asphalt")}}});
    Json left = Json::array(), right = Json::array();
    // The sign of x chooses the list a wheel's path joins, and positive z is the front.
    for (const auto& [name, x, z] : {std::tuple{"Wheel FL", -1.15, 1.4}, std::tuple{"Wheel RL", -1.15, -1.4},
                                     std::tuple{"Wheel FR", 1.15, 1.4}, std::tuple{"Wheel RR", 1.15, -1.4}}) {
        Json wheel = TyreBody(name);
        // The hull's box ends at x = 1 and a tyre is 0.25 wide, so at 1.15 its inner face is at
        // 1.025, just clear of the hull; closer in, the two colliders would start overlapped.
        wheel["position"] = Json::array({x, -0.35, z});
        wreckChildren.push_back(wheel);
        (x < 0 ? left : right).push_back(std::string("CarWreck/") + name);
    }
    // The JSON copies the children and both path lists, so they must be filled by now. The paths
    // begin with "CarWreck", the name given here.
    Json wreck = {{"name", "CarWreck"},
                  {"layer", "Vehicle"},
                  {"components", Json::array({Component("Body", {{"Mass", 1000}}),
                                              Component("BoxCollider", {{"Size", Json::array({2, 1.1, 4.5})}}),
                                              Component("DestroyedCar", {{"LeftWheels", left}, {"RightWheels", right}, {"WheelPushStrength", 3000}})})},
                  {"children", wreckChildren}};
    return {{"Vehicles/BurstTyre", TyreBody("BurstTyre")},
            {"Vehicles/CarSmokeLight", smoke("CarSmokeLight", 8, 0.6)},
            {"Vehicles/CarSmokeThick", smoke("CarSmokeThick", 20, 1)},
            {"Vehicles/CarSmokeBlack", smoke("CarSmokeBlack", 40, 1.4)},
            {"Vehicles/CarWreck", wreck}};
}

}  // namespace citygen

/*
 * Builds the JSON for a car's health object and for the templates that object refers to. CarHealth
 * names the smoke and wreck templates by path only, and VehicleDamageTemplates supplies entries
 * under those same paths, so a name changed in one must change in the other. The explosion is the
 * one path used here that has no entry in that list.
 */
#include "citygen/CityVehicleDamage.h"

namespace citygen {

// `root` is the car's full scene path, put in front of the smoke point's path: "Vehicles/Test Car"
// gives "Vehicles/Test Car/Health/Smoke Point". The result therefore has to hang directly under
// that car.
Json CarHealth(const std::string& root) {
    const std::string smokes = "Vehicles/CarSmoke";
    // The kind is joined on without a separator, so "Light" gives "Vehicles/CarSmokeLight".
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
    // Both names are segments of the SmokePoint path above; renaming either breaks that reference.
    return {{"name", "Health"},
            {"components", Json::array({Component("VehicleStatus", fields)})},
            {"children", Json::array({{{"name", "Smoke Point"}, {"position", Json::array({0, 0.6, 1.6})}}})}};
}

// Each entry pairs a template's path with its root object.
std::vector<TemplateFile> VehicleDamageTemplates() {
    // Only rate and size differ between the levels. With a lifetime of 2, a steady rate of 8 keeps
    // about 16 particles alive, and 40 keeps about 80.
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
    // The burnt-out car: a dark hull on a free body, thrown up by the blast.
    Json wreck = {{"name", "CarWreck"},
                  {"layer", "Vehicle"},
                  {"components", Json::array({Component("Body", {{"Mass", 1000}}),
                                              Component("BoxCollider", {{"Size", Json::array({2, 1.1, 4.5})}})})},
                  {"children", Json::array({{{"name", "Hull"},
                                             {"scale", Json::array({2, 1.1, 4.5})},
                                             {"components", Cube("Asphalt")}}})}};
    // The last segment of each path repeats the object's own name.
    return {{"Vehicles/CarSmokeLight", smoke("CarSmokeLight", 8, 0.6)},
            {"Vehicles/CarSmokeThick", smoke("CarSmokeThick", 20, 1)},
            {"Vehicles/CarSmokeBlack", smoke("CarSmokeBlack", 40, 1.4)},
            {"Vehicles/CarWreck", wreck}};
}

}  // namespace citygen

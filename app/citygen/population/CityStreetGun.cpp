#include "citygen/population/CityStreetGun.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

Json Model(const char* name, const Vec& size) {
    return {{"name", name},
            {"position", Json::array({0, 0.15, 0})},
            {"children", Json::array({{{"name", "Mesh"}, {"scale", V(size)}, {"components", Cube("Asphalt")}}})}};
}

}  // namespace

Json StreetGun(const CityPlan& plan) {
    const Place* spawn = nullptr;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = &p;
    const Vec at = spawn ? Vec{spawn->position.x - 40, spawn->position.y, spawn->position.z} : Vec{};
    const std::string root = "Street Gun";
    // The wheel slots of the three: the additional (pistol), main (shotgun) and heavy (minigun).
    return {{"name", root},
            {"layer", "Pickup"},
            {"position", V(at)},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 0.8}, {"Center", Json::array({0, 0.5, 0})}}),
                                        Component("ActivateGun", {{"gunId", 0},
                                                                  {"randomGunIds", Json::array({1, 2, 3})},
                                                                  {"guns", Json::array({root + "/Pistol", root + "/Shotgun", root + "/Minigun"})}})})},
            {"children", Json::array({Model("Pistol", {0.08, 0.15, 0.3}), Model("Shotgun", {0.08, 0.12, 0.9}), Model("Minigun", {0.25, 0.25, 1.1})})}};
}

}  // namespace citygen

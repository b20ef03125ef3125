#include "citygen/population/CityStreetGun.h"

#include <string>

#include "citygen/population/CityAnimals.h"
#include "citygen/scene/CityScene.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

Json Model(const char* name, const Vec& size, bool shown) {
    return {{"name", name},
            {"active", shown},
            {"position", Json::array({0, 0.15, 0})},
            {"children", Json::array({{{"name", "Mesh"}, {"scale", V(size)}, {"components", Cube("Asphalt")}}})}};
}

}  // namespace

Json StreetGun(const CityPlan& plan) {
    // Off the ways the hero takes from his start: at the east end of the south pavement of the
    // park where the horse waits, past its ride.
    const Block* park = NearestPark(plan);
    const Vec at = park ? Vec{park->rect.maxX - 12, kCurbHeight, park->rect.minZ + kSidewalkWidth / 2} : Vec{};
    const std::string root = "Street Gun";
    // The wheel slots of the three: the additional (pistol), main (shotgun) and heavy (minigun).
    // The street's gun is the shotgun (a fixed slot keeps the models as placed), so that the
    // city's shared chances stay as they are without it.
    return {{"name", root},
            {"layer", "Pickup"},
            {"position", V(at)},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 0.8}, {"Center", Json::array({0, 0.5, 0})}}),
                                        Component("ActivateGun", {{"gunId", 2},
                                                                  {"randomGunIds", Json::array({1, 2, 3})},
                                                                  {"guns", Json::array({root + "/Pistol", root + "/Shotgun", root + "/Minigun"})}})})},
            {"children", Json::array({Model("Pistol", {0.08, 0.15, 0.3}, false), Model("Shotgun", {0.08, 0.12, 0.9}, true), Model("Minigun", {0.25, 0.25, 1.1}, false)})}};
}

}  // namespace citygen

#include "citygen/population/CityPickUps.h"

#include <cmath>
#include <numbers>
#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

struct PickUpKind {
    const char* name;  // the template is "City/<name>"
    const char* component;
    Json fields;
    const char* material;
    const char* mesh;
    Json scale;
};

std::vector<PickUpKind> Kinds() {
    return {
        {"MoneyPickup", "MoneyPickup", Json::object(), "PickUpMoney", "Cylinder", Json::array({0.5, 0.08, 0.5})},
        {"HealthPackSmall", "HealthPickup", {{"HealthPackType", "Small"}}, "PickUpHealth", "Cube", Json::array({0.3, 0.3, 0.3})},
        {"HealthPackMedium", "HealthPickup", {{"HealthPackType", "Medium"}}, "PickUpHealth", "Cube", Json::array({0.4, 0.4, 0.4})},
        {"HealthPackLarge", "HealthPickup", {{"HealthPackType", "Large"}}, "PickUpHealth", "Cube", Json::array({0.5, 0.5, 0.5})},
        {"EnergyPickup", "EnergyPickup", Json::object(), "PickUpEnergy", "Sphere", Json::array({0.4, 0.4, 0.4})},
        {"RoundsPickup", "BulletsPickup", {{"BulletType", "mm9"}}, "PickUpAmmo", "Cube", Json::array({0.4, 0.25, 0.25})},
        // The store's pistol.
        {"PistolPickup", "WeaponPickup", {{"GameItemWeaponId", 1002}}, "PickUpWeapon", "Cube", Json::array({0.15, 0.25, 0.55})},
    };
}

// A pick-up: a trigger the hero's sensor walks into, and a shape above it that spins.
Json PickUpTemplate(const PickUpKind& kind) {
    const std::string root = kind.name;
    Json fields = kind.fields;
    fields["RotateCenter"] = root + "/Spin";
    Json shape = {{"name", "Shape"},
                  {"layer", "Pickup"},
                  {"scale", kind.scale},
                  {"components", Json::array({Component("MeshFilter", {{"Mesh", kind.mesh}}),
                                              Component("MeshRenderer", {{"Materials", {kind.material}}})})}};
    // Standing coins face the hero as they spin.
    if (std::string(kind.mesh) == "Cylinder") shape["rotation"] = Json::array({90, 0, 0});
    return {{"name", root},
            {"layer", "Pickup"},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 0.6}, {"Center", Json::array({0, 0.6, 0})}}),
                                        Component(kind.component, std::move(fields))})},
            {"children", Json::array({{{"name", "Spin"}, {"position", Json::array({0, 0.6, 0})}, {"children", Json::array({shape})}}})}};
}

// The three sets' collectibles, which lie only at the city's collection spots.
std::vector<PickUpKind> CollectibleKinds() {
    return {
        {"Biceps", "CollectionPickup", {{"CollectionType", "Biceps"}, {"collectionPickupSound", true}}, "Collectible", "Sphere",
         Json::array({0.45, 0.3, 0.3})},
        {"Rope", "CollectionPickup", {{"CollectionType", "Rope"}, {"collectionPickupSound", true}}, "Collectible", "Cylinder",
         Json::array({0.35, 0.1, 0.35})},
        {"Hook", "CollectionPickup", {{"CollectionType", "Hook"}, {"collectionPickupSound", true}}, "Collectible", "Cube",
         Json::array({0.12, 0.45, 0.3})},
    };
}

std::string TemplateName(const PickUpKind& kind) { return std::string("City/") + kind.name; }

// A short clip of its own for each kind that has a sound.
Json Clip(const char* name, double length) { return {{"name", name}, {"length", length}}; }

}  // namespace

Json PickUpManagerComponent() {
    Json templates = Json::array();
    for (const PickUpKind& kind : Kinds()) templates.push_back(TemplateName(kind));
    return Component("PickUpManager", {{"Pickups", std::move(templates)},
                                       {"MoneyPickupSound", Clip("Coins", 0.4)},
                                       {"BulletsPickupSound", Clip("Ammo Box", 0.4)},
                                       {"HealthPackPickupSound", Clip("Health Pack", 0.5)},
                                       {"QuestItemPickupSound", Clip("Quest Item", 0.6)},
                                       {"WeaponItemPickupSound", Clip("Weapon Pick-up", 0.5)}});
}

std::vector<TemplateFile> PickUpTemplates() {
    std::vector<TemplateFile> files;
    for (const PickUpKind& kind : Kinds()) files.push_back({TemplateName(kind), PickUpTemplate(kind)});
    for (const PickUpKind& kind : CollectibleKinds()) files.push_back({TemplateName(kind), PickUpTemplate(kind)});
    return files;
}

Json PickUpSpots(const Place& spawn) {
    // Ahead of the hero on the building side of his pavement, after the coin, one of each kind
    // every four metres from 24 m; the large pack last. Out of reach of the sensor of a car
    // driven in the lane beside it, and of the walks to the vehicles by the spawn.
    const char* row[] = {"MoneyPickup", "EnergyPickup", "RoundsPickup", "PistolPickup", "HealthPackLarge"};
    const double yaw = spawn.yaw * std::numbers::pi / 180.0;
    Json spots = Json::array();
    const double left = 1.2;
    double ahead = 24;
    for (const char* name : row) {
        const Vec at{spawn.position.x + ahead * std::sin(yaw) - left * std::cos(yaw), spawn.position.y,
                     spawn.position.z + ahead * std::cos(yaw) + left * std::sin(yaw)};
        spots.push_back({{"name", std::string(name) + " Spot"},
                         {"position", V(at)},
                         {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", std::string("City/") + name},
                                                                                   {"ObjectType", "Pickup"}})})}});
        ahead += 4;
    }
    return Group("Pick-up Spots", std::move(spots));
}

Json CollectionSpots(const Place& spawn) {
    // Further along the same pavement: two biceps, a rope and a hook, six metres apart.
    const char* row[] = {"Biceps", "Rope", "Biceps", "Hook"};
    const double yaw = spawn.yaw * std::numbers::pi / 180.0;
    Json spots = Json::array();
    const double left = 1.2;
    double ahead = 48;
    int n = 0;
    for (const char* name : row) {
        const Vec at{spawn.position.x + ahead * std::sin(yaw) - left * std::cos(yaw), spawn.position.y,
                     spawn.position.z + ahead * std::cos(yaw) + left * std::sin(yaw)};
        spots.push_back({{"name", std::string(name) + " Spot " + std::to_string(++n)},
                         {"position", V(at)},
                         {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", std::string("City/") + name},
                                                                                   {"ObjectType", "CollectionItem"}})})}});
        ahead += 6;
    }
    return Group("Collections", std::move(spots));
}

}  // namespace citygen

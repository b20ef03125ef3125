// The object templates the game scene copies: the city's unit boxes, trees and crossings, the
// figures and shadows of people, the pooled spawns and controllers, and the vehicles' damage parts.

#include <string>
#include <utility>
#include <vector>

#include "citygen/interface/CityAdsSettings.h"
#include "citygen/population/CityFighters.h"
#include "citygen/population/CityFigures.h"
#include "citygen/vehicles/CityBoat.h"
#include "citygen/vehicles/CityFuel.h"
#include "citygen/vehicles/CityGarage.h"
#include "citygen/missions/CityRace.h"
#include "citygen/vehicles/CityRobotCars.h"
#include "citygen/population/CityNpcBodies.h"
#include "citygen/population/CityPedestrians.h"
#include "citygen/population/CityPickUps.h"
#include "citygen/population/CitySharks.h"
#include "citygen/interface/CityBoss.h"
#include "citygen/scene/CityScene.h"
#include "citygen/vehicles/CityVehicleDamage.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// A dark disc on the ground under a person, his shadow in a plain light.
Json Shadow() {
    // The disc is lifted 0.02 above its parent's origin so that it doesn't flicker against the
    // ground at the feet, and is flattened to 0.005 so that it reads as a shadow and not as a
    // solid.
    return {{"name", "Shadow"},
            {"position", Json::array({0, 0.02, 0})},
            {"scale", Json::array({0.9, 0.005, 0.9})},
            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}), Component("MeshRenderer", {{"Materials", {"Shadow"}}})})}};
}

}  // namespace

// Collects the templates in two steps: the shared shapes are written out here through small
// lambdas, then each subsystem's own list is appended. The scene refers to a template by its name
// string, so renaming one here means renaming it wherever it is used.
std::vector<TemplateFile> CityTemplates() {
    // No size is set, so the box keeps its unit size and whoever places a copy gives it its
    // dimensions by scale. The collider is added separately from the parts Cube supplies for the
    // look.
    auto unitBox = [](const char* name, const char* layer, const char* material) {
        Json components = Json::array({Component("BoxCollider")});
        for (const Json& c : Cube(material)) components.push_back(c);
        return Json{{"name", name}, {"layer", layer}, {"components", components}};
    };
    // Works on its own copy of the object and returns it, so the box passed in stays unmarked. The
    // object must already have a components array with a collider in it, because the navigation
    // shape is taken from the colliders.
    auto withArea = [](Json o, int area) {
        o["components"].push_back(Component("NavMeshSource", {{"Shape", "Colliders"}, {"Area", area}}));
        return o;
    };
    // The capsule, 4 high and centred at 2, spans heights 0 to 4, so the foot of the tree is at
    // the template's origin. Only the trunk blocks movement: the crown, centred at 5.5, is given
    // no collider.
    Json tree = {{"name", "Tree"},
                 {"layer", "SimpleStaticObject"},
                 {"components", Json::array({Component("CapsuleCollider", {{"Center", Json::array({0, 2, 0})}, {"Radius", 0.3}, {"Height", 4}})})},
                 {"children", Json::array({{{"name", "Trunk"},
                                            {"layer", "SimpleStaticObject"},
                                            {"position", Json::array({0, 2, 0})},
                                            {"scale", Json::array({0.5, 2, 0.5})},
                                            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                        Component("MeshRenderer", {{"Materials", {"Bark"}}})})}},
                                           {{"name", "Crown"},
                                            {"layer", "SimpleStaticObject"},
                                            {"position", Json::array({0, 5.5, 0})},
                                            {"scale", Json::array({5, 5, 5})},
                                            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Sphere"}}),
                                                                        Component("MeshRenderer", {{"Materials", {"Leaves"}}})})}}})}};
    // The figures of people, hung below a hips bone 1 m above the feet: the hero's (his
    // template carries it on his rig's hips; the second model repaints it) and the pedestrians'.
    // A painted crossing: the road's asphalt (the navigation's crosswalk area) with white
    // stripes on top, across the road's x or z side of the unit box.
    auto crosswalk = [&](bool overX) {
        // Only the asphalt box carries the collider and the navigation area; the stripes below are
        // added for looks alone.
        Json o = withArea(unitBox("Crosswalk", "Terrain", "Asphalt"), kAreaCrosswalk);
        constexpr int kStripes = 4;
        for (int i = 0; i < kStripes; ++i) {
            // Gives the centre of stripe i in the box's local range of -0.5 to 0.5. With four
            // stripes the centres are -0.375, -0.125, 0.125 and 0.375. Each stripe is 0.5 / 4 =
            // 0.125 wide, so paint and gaps are equal, and a changed kStripes keeps that balance.
            const double along = (i + 0.5) / kStripes - 0.5;
            // Positions and scales are fractions of the parent box, so the stripes stretch with
            // the crossing. Height 0.5 is the box's top face; a stripe 0.05 thick centred there
            // stands 0.025 proud of the asphalt, which keeps it visible. The 0.9 leaves a margin
            // of 0.05 at both ends.
            o["children"].push_back({{"name", "Stripe " + std::to_string(i)},
                                     {"layer", "Terrain"},
                                     {"position", overX ? Json::array({along, 0.5, 0}) : Json::array({0, 0.5, along})},
                                     {"scale", overX ? Json::array({0.5 / kStripes, 0.05, 0.9}) : Json::array({0.9, 0.05, 0.5 / kStripes})},
                                     {"components", Cube("Crosswalk")}});
        }
        return o;
    };
    // The three colours are, in order, those for the upper clothing, the trousers and the skin, as
    // the material names in the calls below show.
    auto figure = [](const char* name, const FigureColours& colours) { return Json{{"name", name}, {"children", FigureBones(colours)}}; };
    // Road and crosswalks are the only boxes here given an area of their own. The parked car keeps
    // its root unscaled: the collider's size and the body's scale both say 2 by 1.5 by 4.5 and
    // must be changed together, or the car will be hit where it isn't seen.
    std::vector<TemplateFile> templates = {
        {"City/HeroFigure", figure("HeroFigure", {"HeroSuit", "HeroTrousers", "Skin"})},
        {"City/PedestrianFigure", figure("PedestrianFigure", {"PedestrianCoat", "PedestrianTrousers", "Skin"})},
        {"City/Shadow", Shadow()},
        {"City/Ground", unitBox("Ground", "Terrain", "Ground")},
        {"City/Road", withArea(unitBox("Road", "Terrain", "Asphalt"), kAreaRoad)},
        {"City/CrosswalkOverX", crosswalk(true)},
        {"City/CrosswalkOverZ", crosswalk(false)},
        {"City/Pavement", unitBox("Pavement", "Terrain", "Pavement")},
        {"City/Building", unitBox("Building", "ComplexStaticObject", "Concrete")},
        {"City/Prop", unitBox("Prop", "SimpleStaticObject", "Concrete")},
        {"City/Tree", tree},
        // What the spawn spots and ambient zones put out, from the pool.
        {"City/Coin", {{"name", "Coin"},
                       {"layer", "Pickup"},
                       {"scale", Json::array({0.5, 0.5, 0.5})},
                       {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}}), Component("MeshFilter", {{"Mesh", "Sphere"}}),
                                                   Component("MeshRenderer", {{"Materials", {"Concrete"}}}), Component("MoneyPickup")})}}},
        {"City/ParkedCar", {{"name", "ParkedCar"},
                            {"layer", "Vehicle"},
                            {"components", Json::array({Component("BoxCollider", {{"Size", Json::array({2, 1.5, 4.5})}}),
                                                        Component("VehicleStatus")})},
                            {"children", Json::array({{{"name", "Body"},
                                                       {"layer", "Vehicle"},
                                                       {"scale", Json::array({2, 1.5, 4.5})},
                                                       {"components", Cube("Concrete")}}})}}},
        {"City/AmbientSound", {{"name", "AmbientSound"},
                               {"components", Json::array({Component("AudioSource", {{"PlayOnAwake", false}, {"Loop", true}, {"SpatialBlend", 1}})})}}},
    };
    // The returned list is a temporary that lives until its loop ends, so its documents can be
    // moved out instead of copied. The loops below do the same.
    for (TemplateFile& t : VehicleDamageTemplates()) templates.push_back(std::move(t));
    // The shadow is built afresh and handed in, so people made elsewhere get the same disc as
    // "City/Shadow".
    for (TemplateFile& t : PedestrianTemplates(Shadow())) {
        // Bosses are derived from the finished pedestrian document, so this must run before the
        // move below empties it. They therefore land in the list just ahead of the pedestrian. If
        // that template were renamed, no boss would be added and nothing would report it.
        if (t.name == "City/Pedestrian")
            for (TemplateFile& boss : BossTemplates(t.document)) templates.push_back(std::move(boss));
        templates.push_back(std::move(t));
    }
    for (TemplateFile& t : PickUpTemplates()) templates.push_back(std::move(t));
    for (TemplateFile& t : NpcBodyTemplates()) templates.push_back(std::move(t));
    // Fighters get the same shadow as pedestrians, from a second call, so neither list depends on
    // the other.
    for (TemplateFile& t : FighterTemplates(Shadow())) templates.push_back(std::move(t));
    for (TemplateFile& t : GarageTemplates()) templates.push_back(std::move(t));
    for (TemplateFile& t : RaceTemplates()) templates.push_back(std::move(t));
    for (TemplateFile& t : RobotCarTemplates()) templates.push_back(std::move(t));
    for (TemplateFile& t : BoatTemplates()) templates.push_back(std::move(t));
    for (TemplateFile& t : RampTemplates()) templates.push_back(std::move(t));
    // This one yields a single template and not a list, so it is pushed directly.
    templates.push_back(AdsSettingsTemplate());
    for (TemplateFile& t : SharkTemplates()) templates.push_back(std::move(t));
    return templates;
}

}  // namespace citygen

#include "citygen/vehicles/CityBoat.h"

#include <cmath>
#include <numbers>
#include <string>

#include "citygen/scene/SceneParts.h"
#include "citygen/vehicles/CityGarage.h"

namespace citygen {

namespace {

const Vec kBoatSize{2.4, 1.4, 5};
constexpr double kBoatMass = 900;
// The hull's floor stands 0.4 above the boat's origin (as a car's does); it rests 0.35 deep.
constexpr double kHullFloor = 0.4, kDraft = 0.35;
// The slipway: 8 m wide, from the quay's edge down to 2 m under the surface.
constexpr double kSlipwayWidth = 8, kSlipwayRun = 24, kSlipwayFoot = kWaterSurfaceY - 2, kSlipwayThickness = 0.5;

double Rounded(double v) { return std::round(v * 1000) / 1000; }

// The ramp's top face from the quay's edge at pavement height down to its foot in the basin.
Json Slipway(double x) {
    const double rise = kCurbHeight - kSlipwayFoot;
    const double slope = std::atan2(rise, kSlipwayRun), length = std::hypot(rise, kSlipwayRun);
    const double midZ = kQuayEdgeZ - kSlipwayRun / 2, midY = (kCurbHeight + kSlipwayFoot) / 2;
    // The face leans toward the basin (south): its normal has a southward part.
    const double ny = std::cos(slope), nz = -std::sin(slope);
    Json ramp = {{"template", "City/Ground"},
                 {"name", "Slipway"},
                 {"position", Json::array({x, Rounded(midY - ny * kSlipwayThickness / 2), Rounded(midZ - nz * kSlipwayThickness / 2)})},
                 {"rotation", Json::array({Rounded(-slope * 180 / std::numbers::pi), 0, 0})},
                 {"scale", Json::array({kSlipwayWidth, kSlipwayThickness, Rounded(length)})}};
    ramp["overrides"] = {{"MeshRenderer", {{"Materials", {"Concrete"}}}}};
    return ramp;
}

Json Boat() {
    const std::string root = "HarbourBoat";
    Json boat = GarageCar(root.c_str(), kBoatSize, kBoatMass, "CarPaint");
    Json& components = boat["components"];
    for (Json& c : components)
        if (c["type"] == "DrivableCar") {
            c["fields"]["carName"] = "Boat";
            c["fields"]["WaterSensor"] = root + "/Water Sensor";
            // The hull sits in the water up to its draft: only water over its deck drowns it.
            c["fields"]["MaxAcceptableWaterHigh"] = kBoatSize.y;
        }
    Json floats = Json::array();
    for (double fx : {-1.0, 1.0})
        for (double fz : {-2.0, 2.0}) floats.push_back(Json::array({fx, kHullFloor, fz}));
    components.push_back(Component("Boat", {{"waterSensor", root + "/Water Sensor"}}));
    components.push_back(Component("BoatFloat", {{"floatPoints", floats}, {"draft", kDraft}}));
    // Under the hull's floor: in the water while afloat, out of it on the slipway.
    boat["children"].push_back({{"name", "Water Sensor"},
                                {"position", Json::array({0, kHullFloor - 0.25, 0})},
                                {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({1.6, 0.3, 3.5})}}),
                                                            Component("WaterSensor"),
                                                            Component("BoatWaterSensor", {{"rb", root}})})}});
    return boat;
}

}  // namespace

std::vector<TemplateFile> BoatTemplates() { return {{"Vehicles/HarbourBoat", Boat()}}; }

Json HarbourBoat(const CityPlan& plan) {
    const Pier& pier = plan.piers.size() > 1 ? plan.piers[1] : plan.piers.front();
    // Just clear of the pier, so that the hero on it is near enough to board, facing the quay
    // near the pier's tip, afloat at rest; the slipway starts at the pier's side.
    const double x = pier.rect.maxX + 0.3 + kBoatSize.x / 2;
    Json spot = {{"name", "Boat Spot"},
                 {"position", Json::array({x, kWaterSurfaceY - kHullFloor - kDraft, pier.rect.minZ + 6})},
                 {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", "Vehicles/HarbourBoat"}, {"ObjectType", "Entity"}})})}};
    // The stash switches the boat's spot with its sector, so the boat is put out whenever the
    // harbour comes on.
    Json stash = {{"name", "StashManager"}, {"components", Json::array({Component("StashManager", {{"ObjectsToManage", Json::array({"Boat Spot"})}})})}};
    return Json::array({spot, Slipway(pier.rect.maxX + kSlipwayWidth / 2), stash});
}

}  // namespace citygen

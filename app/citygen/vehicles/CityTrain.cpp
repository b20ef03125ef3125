#include "citygen/vehicles/CityTrain.h"

#include <cmath>
#include <numbers>
#include <string>

#include "citygen/scene/CityPlan.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// The loop runs over the street centre lines x 0..200, z -100..100, clockwise seen from
// above: north along x = 0, east along z = 100, south along x = 200, west along z = -100.
constexpr double kWest = 0, kEast = 200, kSouth = -100, kNorth = 100;
constexpr double kRailY = 6;         // the deck's top, where the train's root runs
constexpr double kFloorY = kRailY + 1;  // the carriage floor, level with the platforms
constexpr double kCornerRadius = 10;
constexpr double kTrainLength = 14, kTrainWidth = 2.8;
// The stops: on the west side a little north of the first crossing, on the east side south
// of the middle one; the train waits at the first.
constexpr double kStop1Z = 32, kStop2Z = -28, kPlatformLength = 24;
constexpr double kStairRun = 16, kStairWidth = 1.4, kStairThickness = 0.3;

Json Position(double x, double y, double z) { return Json::array({x, y, z}); }

// The track's points from the first stop round the loop: the straights every 20 m or so,
// each corner a quarter circle.
Json TrackPoints() {
    Json points = Json::array();
    auto straight = [&](double x0, double z0, double x1, double z1) {
        const double length = std::hypot(x1 - x0, z1 - z0);
        const int steps = int(std::ceil(length / 20));
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps;
            points.push_back(Position(std::round((x0 + (x1 - x0) * t) * 100) / 100, kRailY, std::round((z0 + (z1 - z0) * t) * 100) / 100));
        }
    };
    auto corner = [&](double cx, double cz, double fromDegrees) {
        for (int i = 0; i < 4; ++i) {
            const double a = (fromDegrees - 22.5 * i) * std::numbers::pi / 180;
            points.push_back(Position(std::round((cx + kCornerRadius * std::cos(a)) * 100) / 100, kRailY,
                                   std::round((cz + kCornerRadius * std::sin(a)) * 100) / 100));
        }
    };
    const double r = kCornerRadius;
    straight(kWest, kStop1Z, kWest, kNorth - r);
    corner(kWest + r, kNorth - r, 180);
    straight(kWest + r, kNorth, kEast - r, kNorth);
    corner(kEast - r, kNorth - r, 90);
    straight(kEast, kNorth - r, kEast, kSouth + r);
    corner(kEast - r, kSouth + r, 0);
    straight(kEast - r, kSouth, kWest + r, kSouth);
    corner(kWest + r, kSouth + r, -90);
    straight(kWest, kSouth + r, kWest, kStop1Z);
    return points;
}

Json Slab(const std::string& name, const char* material, double x, double y, double z, double sx, double sy, double sz,
          double pitch = 0) {
    Json o = {{"template", "City/Prop"}, {"name", name}, {"position", Position(x, y, z)}, {"scale", Position(sx, sy, sz)}};
    if (pitch != 0) o["rotation"] = Position(pitch, 0, 0);
    o["overrides"] = {{"MeshRenderer", {{"Materials", {material}}}}};
    return o;
}

// The deck under the track: a slab along each straight and a square over each corner.
Json Deck() {
    Json slabs = Json::array();
    const double w = 4, t = 0.6, y = kRailY - t / 2, r = kCornerRadius;
    slabs.push_back(Slab("Deck West", "Concrete", kWest, y, 0, w, t, kNorth - kSouth - 2 * r));
    slabs.push_back(Slab("Deck East", "Concrete", kEast, y, 0, w, t, kNorth - kSouth - 2 * r));
    slabs.push_back(Slab("Deck North", "Concrete", (kWest + kEast) / 2, y, kNorth, kEast - kWest - 2 * r, t, w));
    slabs.push_back(Slab("Deck South", "Concrete", (kWest + kEast) / 2, y, kSouth, kEast - kWest - 2 * r, t, w));
    // Each corner's square reaches from the outer edge of the deck to where the straights end.
    int n = 1;
    for (double x : {kWest, kEast})
        for (double z : {kSouth, kNorth}) {
            const double cx = x == kWest ? x + (r - w / 2) / 2 : x - (r - w / 2) / 2;
            const double cz = z == kSouth ? z + (r - w / 2) / 2 : z - (r - w / 2) / 2;
            slabs.push_back(Slab("Deck Corner " + std::to_string(n++), "Concrete", cx, y, cz, r + w / 2, t, r + w / 2));
        }
    return Group("Deck", slabs);
}

// A stop: its platform beside the track on the train's right, over the kerb side of the
// pavement, and the stairs down along the kerb. `side` is +1 east of the track, -1 west of
// it; `down` +1 when the stairs run north from the platform, -1 south.
Json Stop(const char* name, double trackX, double z, double side, double down) {
    const double inner = trackX + side * (kTrainWidth / 2 + 0.2), outer = inner + side * 3.1;
    const double platformTop = kFloorY, thick = 0.4;
    Json platform = Slab("Platform", "Concrete", (inner + outer) / 2, platformTop - thick / 2, z, 3.1, thick, kPlatformLength);
    // The stairs' top face runs from the platform's end down to the pavement, along the kerb.
    const double rise = platformTop - kCurbHeight;
    const double slope = std::atan2(rise, kStairRun);
    const double length = std::hypot(rise, kStairRun);
    const double kerb = trackX + side * 3.5;
    const double x = kerb + side * kStairWidth / 2;
    const double endZ = z + down * kPlatformLength / 2;
    const double midZ = endZ + down * kStairRun / 2, midY = (platformTop + kCurbHeight) / 2;
    // Its face's normal leans toward the low end.
    const double ny = std::cos(slope), nz = down * std::sin(slope);
    const double pitch = std::round(down * slope * 180 / std::numbers::pi * 1000) / 1000;
    Json stairs = Slab("Stairs", "Concrete", x, std::round((midY - ny * kStairThickness / 2) * 1000) / 1000,
                       std::round((midZ - nz * kStairThickness / 2) * 1000) / 1000, kStairWidth, kStairThickness,
                       std::round(length * 1000) / 1000, pitch);
    return Group(name, Json::array({platform, stairs}));
}

// The train: a kinematic carriage the follower carries round the track, its cab at the
// front, the boarding zone the hero's sensor finds it by, the hero's points, the horn and the
// lights for the way it runs.
Json Train() {
    const double floor = kFloorY - kRailY;
    auto part = [&](const char* name, const char* material, double x, double y, double z, double sx, double sy, double sz) {
        return Json{{"name", name},
                    {"position", Position(x, y, z)},
                    {"scale", Position(sx, sy, sz)},
                    {"layer", "Vehicle"},
                    {"components", Json::array({Component("BoxCollider"), Component("MeshFilter", {{"Mesh", "Cube"}}),
                                                Component("MeshRenderer", {{"Materials", {material}}})})}};
    };
    auto lamp = [&](const char* name, const char* material, double z, bool active) {
        Json o = {{"name", name}, {"position", Position(0, floor + 1.8, z)}, {"scale", Position(kTrainWidth - 0.6, 0.3, 0.1)},
                  {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cube"}}),
                                              Component("MeshRenderer", {{"Materials", {material}}})})}};
        if (!active) o["active"] = false;
        return o;
    };
    auto spot = [](const char* name, double x, double y, double z) { return Json{{"name", name}, {"position", Position(x, y, z)}}; };
    const double front = kTrainLength / 2;
    Json zone = {{"name", "Boarding Zone"},
                 {"layer", "Trigger"},
                 {"position", Position(0, floor + 1.2, 0)},
                 {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Position(kTrainWidth + 5, 2.4, kTrainLength)}})})}};
    Json driver = spot("Driver", 0, floor, front - 3.2);
    driver["children"] = Json::array({spot("Hip", 0, 1, 0)});
    Json horn = {{"name", "Horn"},
                 {"components", Json::array({Component("AudioSource", {{"Clip", {{"name", "Train Horn"}, {"length", 1.5}}},
                                                                          {"PlayOnAwake", false},
                                                                          {"SpatialBlend", 1}})})}};
    Json children = Json::array({part("Carriage", "CarPaint", 0, floor / 2, 0, kTrainWidth, floor, kTrainLength),
                                 part("Cab", "Glass", 0, floor + 1.3, front - 1.2, kTrainWidth, 2.6, 2.4),
                                 part("Rear Rail", "Concrete", 0, floor + 0.5, -front + 0.1, kTrainWidth, 1, 0.2), zone,
                                 spot("Get In", 0, floor + 0.05, front - 3.2), spot("Get Out", kTrainWidth / 2 + 1.6, floor + 0.05, 0),
                                 driver, horn, lamp("Front Lights", "LampYellow", front + 0.01, true),
                                 lamp("Rear Lights", "LampRed", -front - 0.01, false)});
    return {{"name", "Train"},
            {"layer", "Vehicle"},
            {"position", Position(kWest, kRailY, kStop1Z)},
            {"components", Json::array({Component("Body", {{"Mass", 20000}, {"IsKinematic", true}}),
                                        Component("SplineFollower", {{"Spline", "Train Line/Track"}}),
                                        Component("TrainSpecific", {{"getInTrainPos", "Train/Get In"},
                                                                    {"getOutTrainPos", "Train/Get Out"},
                                                                    {"driver", "Train/Driver"},
                                                                    {"hip", "Train/Driver/Hip"},
                                                                    {"audioSource", "Train/Horn"}})})},
            {"children", children}};
}

const std::string kPanel = "UI/Canvas/Game/Train Panel";

}  // namespace

Json TrainLine() {
    Json track = {{"name", "Track"}, {"components", Json::array({Component("Spline", {{"Points", TrackPoints()}, {"Closed", true}})})}};
    Json line = Group("Train Line", Json::array({track, Deck(), Stop("Stop 1", kWest, kStop1Z, 1, 1), Stop("Stop 2", kEast, kStop2Z, -1, -1)}));
    return Json::array({line, Train()});
}

Json TrainHubFields() {
    return {{"trainComponent", {{"getInBtn", "UI/Canvas/Game/Train Button"},
                                {"trainComponents", Json::array({kPanel})},
                                {"trainSpecific", "Train"},
                                {"trainSpline", "Train"}}}};
}

Json TrainManagerComponent() {
    Json glows = Json::array();
    for (const char* b : {"Engine", "Gas", "Brake", "Reverse"}) glows.push_back(kPanel + "/" + b + "/Glow");
    return Component("TrainManager", {{"trainSpline", "Train"},
                                      {"forwarTrain", "Train/Front Lights"},
                                      {"backwardTrain", "Train/Rear Lights"},
                                      {"trainSpecific", "Train"},
                                      {"highlighters", glows}});
}

Json TrainControls() {
    auto button = [](const char* name, const char* caption, double y, const char* method, bool glow) {
        Json b = ClickingButton(name, caption, Json::array({-760, y}), ClickCall("GameManager", "TrainManager", method));
        b["components"][0]["fields"]["SizeDelta"] = Json::array({220, 80});
        if (glow) {
            Json g = Element("Glow", Json::array({Component("UI.Image", {{"Color", Json::array({1, 0.9, 0.3, 0.45})}, {"CatchesPointers", false}})}));
            g["active"] = false;
            b["children"].push_back(g);
        }
        return b;
    };
    Json panel = Element("Train Panel", Json::array());
    panel["active"] = false;
    panel["children"] = Json::array({button("Engine", "ENGINE", 260, "TrainEngine", true), button("Gas", "GO", 160, "TrainAccelerator", true),
                                     button("Brake", "BRAKE", 60, "TrainBrake", true), button("Reverse", "REVERSE", -40, "TrainReverse", true),
                                     button("Horn", "HORN", -140, "Horn", false)});
    Json getIn = ClickingButton("Train Button", "TRAIN", Json::array({-760, -260}), ClickCall("GameManager", "GameManager", "GetInTrain"));
    getIn["components"][0]["fields"]["SizeDelta"] = Json::array({220, 80});
    getIn["active"] = false;
    return Json::array({panel, getIn});
}

}  // namespace citygen

// The demo city's traffic lights. A group serves one street at a crossing: its three lamps on
// a post at the corner to the right of the northbound (or eastbound) approach, and the stop
// boxes across the lanes that come into the crossing, 5 m short of the other street's curb,
// beyond the painted crosswalk. The boxes are triggers on "TrafficPseudoObstacles", which the
// traffic drivers take for something standing in the way; they are on at red and at yellow,
// so that both streets stand still a moment while the lights change over. The north-south
// group starts red, the east-west one green: red and green 16 s, yellow 3 s.

#include "citygen/roads/CityTrafficLights.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr double kRedTime = 16, kYellowTime = 3, kGreenTime = 16;
constexpr double kStopShort = 5;     // from the other street's curb
constexpr double kBoxDepth = 1, kBoxHeight = 2;

bool FullCrossing(const Street& a, double at) { return a.from < at - 1 && a.to > at + 1; }

Json StopBox(const std::string& name, double x, double z, double sizeX, double sizeZ) {
    return {{"name", name},
            {"layer", "TrafficPseudoObstacles"},
            {"position", Json::array({x, kBoxHeight / 2, z})},
            {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({sizeX, kBoxHeight, sizeZ})}})})}};
}

Json Lamp(const char* name, const char* material, double height) {
    Json lamp = {{"name", name}, {"position", Json::array({0, height, 0})}, {"scale", Json::array({0.4, 0.4, 0.4})}};
    lamp["components"] = Cube(material);
    return lamp;
}

// One group: `path` is its place in the scene, `post` the corner of its lamps.
Json LightGroup(const std::string& name, const std::string& path, bool redFirst, const Vec& post, Json boxA, Json boxB) {
    const std::string boxes[] = {path + "/" + boxA["name"].get<std::string>(), path + "/" + boxB["name"].get<std::string>()};
    const std::string lamps = path + "/Post/";
    auto entry = [&](const char* color, double time, Json objects) {
        return Json{{"TrafficLight", color}, {"ActiveTime", time}, {"Objects", std::move(objects)}};
    };
    Json list = Json::array({entry("Red", kRedTime, Json::array({lamps + "Red", boxes[0], boxes[1]})),
                             entry("Yellow", kYellowTime, Json::array({lamps + "Yellow", boxes[0], boxes[1]})),
                             entry("Green", kGreenTime, Json::array({lamps + "Green"}))});
    Json lampPost = {{"name", "Post"},
                     {"position", V(post)},
                     {"children", Json::array({Lamp("Red", "LampRed", 4.8), Lamp("Yellow", "LampYellow", 4.3), Lamp("Green", "LampGreen", 3.8)})}};
    return {{"name", name},
            {"components", Json::array({Component("TrafficLight", {{"RedFirst", redFirst}, {"LightAndObjects", list}})})},
            {"children", Json::array({std::move(lampPost), std::move(boxA), std::move(boxB)})}};
}

}  // namespace

Json TrafficLightsObject(const CityPlan& plan) {
    const size_t lines = size_t(kStreetLines);
    Json crossings = Json::array();
    for (const Crossing& c : plan.crossings) {
        const Street& ns = plan.streets[size_t(c.northSouth)];
        const Street& ew = plan.streets[lines + size_t(c.eastWest)];
        if (ns.lanes < 4 && ew.lanes < 4) continue;
        if (!FullCrossing(ns, c.position.z) || !FullCrossing(ew, c.position.x)) continue;
        const double x = c.position.x, z = c.position.z, nsHalf = ns.Width() / 2, ewHalf = ew.Width() / 2;
        const std::string path = "Traffic Lights/" + c.id;
        // Northbound lanes lie east of the centre line, eastbound ones south of it.
        Json northSouth = LightGroup("North-South", path + "/North-South", true, {x + nsHalf + 1, kCurbHeight, z - ewHalf - 1},
                                StopBox("From South", x + nsHalf / 2, z - ewHalf - kStopShort, nsHalf, kBoxDepth),
                                StopBox("From North", x - nsHalf / 2, z + ewHalf + kStopShort, nsHalf, kBoxDepth));
        Json eastWest = LightGroup("East-West", path + "/East-West", false, {x - nsHalf - 1, kCurbHeight, z - ewHalf - 1},
                              StopBox("From West", x - nsHalf - kStopShort, z - ewHalf / 2, kBoxDepth, ewHalf),
                              StopBox("From East", x + nsHalf + kStopShort, z + ewHalf / 2, kBoxDepth, ewHalf));
        crossings.push_back({{"name", c.id}, {"children", Json::array({std::move(northSouth), std::move(eastWest)})}});
    }
    return {{"name", "Traffic Lights"}, {"children", std::move(crossings)}};
}

}  // namespace citygen

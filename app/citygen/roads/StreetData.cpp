/*
 * Turns a finished plan into the three street documents, as Json values that the caller formats.
 * Each function only reads the plan and draws no random numbers, so they can be called in any
 * order. Streets and crossings name each other by id here, while the plan links them by index.
 */
#include "citygen/roads/StreetData.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json StreetsFile(const CityPlan& plan) {
    Json streets = Json::array();
    for (const Street& s : plan.streets) {
        const bool ns = s.axis == StreetAxis::NorthSouth;
        // `line` is the fixed coordinate, x for a north-south street and z for an east-west one;
        // the range runs along the other axis.
        const Vec from = ns ? Vec{s.line, 0, s.from} : Vec{s.from, 0, s.line};
        const Vec to = ns ? Vec{s.line, 0, s.to} : Vec{s.to, 0, s.line};
        // Lanes by their offset to the right of the centre line (looking from "from" to "to");
        // the right half drives towards "to".
        Json lanes = Json::array();
        for (int k = 0; k < s.lanes; ++k) {
            // Lanes lie evenly about the centre: four give -1.5, -0.5, 0.5 and 1.5 lane widths,
            // two give -0.5 and 0.5. The plan uses just these even counts, so no lane falls on
            // offset 0, which would count as driving towards "from".
            const double offset = (k - (s.lanes - 1) / 2.0) * kLaneWidth;
            lanes.push_back({{"offset", offset}, {"direction", offset > 0 ? 1 : -1}});
        }
        Json crossings = Json::array();
        // The plan holds the north-south streets first, so an east-west index is shifted by
        // kStreetLines: crossing X2-3 joins streets[2] and streets[kStreetLines + 3].
        for (const Crossing& c : plan.crossings)
            if ((ns && plan.streets[size_t(c.northSouth)].id == s.id) ||
                (!ns && plan.streets[size_t(kStreetLines + c.eastWest)].id == s.id))
                crossings.push_back(c.id);
        streets.push_back({{"id", s.id}, {"from", V(from)}, {"to", V(to)}, {"width", s.Width()}, {"lanes", lanes},
                           {"crossings", crossings}});
    }
    Json crossings = Json::array();
    for (const Crossing& c : plan.crossings)
        crossings.push_back({{"id", c.id},
                             {"position", V(c.position)},
                             {"streets", Json::array({plan.streets[size_t(c.northSouth)].id,
                                                      plan.streets[size_t(kStreetLines + c.eastWest)].id})}});
    return {{"seed", plan.seed}, {"streets", streets}, {"crossings", crossings}};
}

Json SidewalksFile(const CityPlan& plan) {
    Json loops = Json::array();
    for (const Block& b : plan.blocks) {
        Json points = Json::array();
        // Four corners with the first not repeated, so a reader has to close the loop itself.
        for (const Vec& p : SidewalkLoop(b)) points.push_back(V(p));
        loops.push_back({{"block", b.name}, {"points", points}});
    }
    Json crosswalks = Json::array();
    for (const Crosswalk& c : plan.crosswalks) crosswalks.push_back({{"from", V(c.from)}, {"to", V(c.to)}});
    return {{"seed", plan.seed}, {"loops", loops}, {"crosswalks", crosswalks}};
}

Json PlacesFile(const CityPlan& plan) {
    Json places = Json::array();
    for (const Place& p : plan.places) places.push_back({{"name", p.name}, {"position", V(p.position)}, {"yaw", p.yaw}});
    // A park, the plaza and the quay have no buildings and so add no doors.
    Json doors = Json::array();
    for (const Block& b : plan.blocks)
        for (const Building& bd : b.buildings) doors.push_back({{"building", bd.name}, {"position", V(bd.door)}});
    return {{"seed", plan.seed}, {"places", places}, {"doors", doors}};
}

}  // namespace citygen

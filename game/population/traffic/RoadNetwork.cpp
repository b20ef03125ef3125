/*
 * Turns a parsed road map into a network that lists its points in the array's order and by sector.
 * FromText hands each parsed point to AddPoint, which files it in both lists, and InSector then
 * finds one sector's list by hash lookup.
 */
#include "game/population/traffic/RoadNetwork.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/runtime/sectors/SectorGrid.h"

namespace game {

RoadNetwork RoadNetwork::FromText(std::string_view text, std::string_view resourceName, const SectorGrid& grid) {
    RoadMapContent content = ReadRoadMap(text);
    RoadNetwork network;
    if (!content.error.empty()) {
        engine::Log::Error("Traffic: the road map " + std::string(resourceName) + " cannot be read (" + content.error +
                           "); nothing moves on it");
        return network;
    }
    // Moving the deque hands over its blocks, so the addresses in content.points still lead to the
    // same points.
    network.storage = std::move(content.storage);
    network.points.reserve(content.points.size());
    for (RoadPoint* p : content.points) network.AddPoint(p, grid);
    return network;
}

void RoadNetwork::AddPoint(RoadPoint* point, const SectorGrid& grid) {
    points.push_back(point);
    // Beyond the grid GetSector logs and answers -1, the grid's number for outside.
    sectorToPoints[grid.GetSector(point->Point)].push_back(point);
}

const std::vector<RoadPoint*>* RoadNetwork::InSector(int32_t sector) const {
    auto it = sectorToPoints.find(sector);
    return it == sectorToPoints.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace game

#pragma once
// The road points of one network (the lanes of the traffic, or the pavements of the
// pedestrians) as the traffic manager keeps them: every point in the order of its road map,
// and the same points sorted by the sector they lie in, for spawning in active sectors and for
// the nearest pavement point. A network read from a road map owns its points; one made of
// points placed by hand only lists them.

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/population/traffic/RoadPoint.h"

namespace game {

struct SectorGrid;

class RoadNetwork {
public:
    using SectorPoints = std::unordered_map<int32_t, std::vector<RoadPoint*>>;

    // Sector of points outside the grid.
    static constexpr int32_t OutsideSector = -1;

    RoadNetwork() = default;
    RoadNetwork(RoadNetwork&&) = default;
    RoadNetwork& operator=(RoadNetwork&&) = default;
    RoadNetwork(const RoadNetwork&) = delete;
    RoadNetwork& operator=(const RoadNetwork&) = delete;

    // The network of a road map's text, its points sorted into the grid's sectors. A text that
    // is no road map is logged as an error naming `resourceName` and gives an empty network:
    // the game goes on without traffic on it.
    static RoadNetwork FromText(std::string_view text, std::string_view resourceName, const SectorGrid& grid);

    // Appends a point to the list and to the list of its sector (made on first use); the
    // network does not own it.
    void AddPoint(RoadPoint* point, const SectorGrid& grid);

    const std::vector<RoadPoint*>& Points() const { return points; }
    const SectorPoints& BySector() const { return sectorToPoints; }
    // The points of a sector, or null when it has none.
    const std::vector<RoadPoint*>* InSector(int32_t sector) const;
    bool Empty() const { return points.empty(); }

private:
    std::deque<RoadPoint> storage;  // the points read from a road map (stable addresses)
    std::vector<RoadPoint*> points;
    SectorPoints sectorToPoints;
};

}  // namespace game
